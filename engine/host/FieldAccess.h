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

/// The field of `component` declared as `name`, or an error listing the declared fields.
Lookup<const FieldInfo> FindField(const Component& component, std::string_view name);

/// Parses `text` for the field's kind and stores it; an empty string on success, else why not.
std::string SetField(Component& component, const FieldInfo& field, std::string_view text);

/// The outcome of comparing a field with script text.
struct FieldComparison {
  /// Set when the comparison could not be made (bad value, operator not for this kind).
  std::string error;
  /// The comparison held.
  bool held = false;
  /// The field's value as text.
  std::string found;
};

/// Compares the field with `text`. Int and float fields take every operator (floats compare
/// as NearlyEqual for equality); other kinds take == and !=, reference kinds comparing their
/// toText form with `text` as written.
FieldComparison CompareField(const Component& component, const FieldInfo& field, CompareOp op,
                             std::string_view text);

}  // namespace engine
