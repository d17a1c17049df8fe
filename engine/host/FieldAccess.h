#pragma once
/// Reading, writing and comparing a component's declared fields from script text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/host/ObjectFinder.h"

namespace engine {

/// Comparisons of `expect field`.
enum class CompareOp : std::uint8_t { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

/// The operator spelled "==", "!=", "<", "<=", ">" or ">=", or nullopt.
std::optional<CompareOp> ParseCompareOp(std::string_view text);

/// True when two floats differ by at most 1e-4, or 1e-5 of the larger magnitude: equal for a
/// script that wrote the value in decimal.
bool NearlyEqual(float a, float b);

/// `found OP wanted` for two values of one kind: ints and floats take every operator (floats
/// compare as NearlyEqual for equality); other kinds take only == and !=.
bool CompareValues(const FieldValue& found, CompareOp op, const FieldValue& wanted);

/// The field of `component` declared as `name`, or an error listing the declared fields.
Result<const FieldInfo*> FindField(const Component& component, std::string_view name);

/// Parses `text` for the field's kind and stores it, or says why it cannot.
Result<void> SetField(Component& component, const FieldInfo& field, std::string_view text);

/// What comparing a field with script text found.
struct FieldComparison {
  /// The comparison held.
  bool held = false;
  /// The field's value as text.
  std::string found;
};

/// Compares the field with `text` as CompareValues does, reference kinds comparing their toText
/// form with `text` as written. Fails when the comparison cannot be made (a value the field
/// cannot hold, an ordering of a kind that has none).
Result<FieldComparison> CompareField(const Component& component, const FieldInfo& field,
                                     CompareOp op, std::string_view text);

}  // namespace engine
