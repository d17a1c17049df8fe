/*
 * Connects script text with a component's declared fields. A field is looked up by name; SetField
 * then parses the text for the field's kind and stores it, while CompareField parses it and
 * compares it with the current value. Text that does not fit comes back as a Failure naming the
 * type and field, whereas CompareValues asserts that both values are of one kind, so its callers
 * must see to that first. Reference fields cannot be set, and are compared through their text
 * form.
 */
#include "engine/host/FieldAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"

namespace engine {
namespace {

// ParseCompareOp matches the whole text, so "<" may stand before "<=" without hiding it.
constexpr std::array<std::pair<std::string_view, CompareOp>, 6> kOps = {{
    {"==", CompareOp::Equal},
    {"!=", CompareOp::NotEqual},
    {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual},
    {">", CompareOp::Greater},
    {">=", CompareOp::GreaterEqual},
}};

std::string FieldLabel(const Component& component, const FieldInfo& field) {
  return component.Type().name + "." + field.name;
}

template <class T>
bool Ordered(const T& found, CompareOp op, const T& wanted, bool equal) {
  switch (op) {
    case CompareOp::Equal:
      return equal;
    case CompareOp::NotEqual:
      return !equal;
    case CompareOp::Less:
      return found < wanted && !equal;
    case CompareOp::LessEqual:
      return found < wanted || equal;
    case CompareOp::Greater:
      return found > wanted && !equal;
    case CompareOp::GreaterEqual:
      return found > wanted || equal;
  }
  return false;
}

// Both variants must hold the same alternative, or std::get throws. Vectors are compared axis by
// axis with the float tolerance; kinds other than float and vec3 must match exactly.
bool ValuesEqual(const FieldValue& found, const FieldValue& wanted) {
  if (const auto* a = std::get_if<float>(&found)) {
    return NearlyEqual(*a, std::get<float>(wanted));
  }
  if (const auto* a = std::get_if<glm::vec3>(&found)) {
    const glm::vec3& b = std::get<glm::vec3>(wanted);
    return NearlyEqual(a->x, b.x) && NearlyEqual(a->y, b.y) && NearlyEqual(a->z, b.z);
  }
  return found == wanted;
}

}  // namespace

std::optional<CompareOp> ParseCompareOp(std::string_view text) {
  for (const auto& [name, op] : kOps) {
    if (name == text) {
      return op;
    }
  }
  return std::nullopt;
}

bool NearlyEqual(float a, float b) {
  const float difference = std::fabs(a - b);
  // The absolute limit governs small values and the relative one takes over above a magnitude of
  // 10: at 1000 a difference of about 0.01 still passes. NaN fails both tests, so it equals
  // nothing.
  return difference <= 1e-4f || difference <= 1e-5f * std::max(std::fabs(a), std::fabs(b));
}

bool CompareValues(const FieldValue& found, CompareOp op, const FieldValue& wanted) {
  TG_ASSERT(found.index() == wanted.index(), "values of one kind are compared");
  const bool equal = ValuesEqual(found, wanted);
  if (const auto* i = std::get_if<std::int32_t>(&found)) {
    return Ordered(*i, op, std::get<std::int32_t>(wanted), equal);
  }
  if (const auto* f = std::get_if<float>(&found)) {
    return Ordered(*f, op, std::get<float>(wanted), equal);
  }
  TG_ASSERT(op == CompareOp::Equal || op == CompareOp::NotEqual, "only numbers are ordered");
  return op == CompareOp::Equal ? equal : !equal;
}

Result<const FieldInfo*> FindField(const Component& component, std::string_view name) {
  const TypeInfo& type = component.Type();
  if (const FieldInfo* field = type.FindField(name)) {
    return field;
  }
  // The list of names lets a script writer spot a misspelt field from the message alone.
  return Failure{type.name + " has no field '" + std::string(name) +
                 "'; its fields: " + type.FieldNames()};
}

Result<void> SetField(Component& component, const FieldInfo& field, std::string_view text) {
  if (!field.IsValue()) {
    return Failure{FieldLabel(component, field) + " is a reference (" +
                   std::string(FieldKindName(field.kind)) + ") and cannot be set from a script"};
  }
  // Parsing finishes before the setter is called, so rejected text leaves the field as it was.
  const std::optional<FieldValue> value = ParseFieldValue(field.kind, text);
  if (!value) {
    return Failure{FieldLabel(component, field) + " (" + std::string(FieldKindName(field.kind)) +
                   ") cannot hold '" + std::string(text) + "'"};
  }
  field.set(component, *value);
  return {};
}

Result<FieldComparison> CompareField(const Component& component, const FieldInfo& field,
                                     CompareOp op, std::string_view text) {
  // A comparison that does not hold is still a successful Result, with `held` false and `found`
  // showing the value; a Failure means that no comparison was made.
  FieldComparison result;
  result.found = field.toText(component);
  const bool ordering = op != CompareOp::Equal && op != CompareOp::NotEqual;
  // Turned down here as a script error, before CompareValues would assert on an ordering of such a
  // kind.
  if (ordering && field.kind != FieldKind::Int && field.kind != FieldKind::Float) {
    return Failure{"only == and != compare " + std::string(FieldKindName(field.kind)) +
                   " fields like " + FieldLabel(component, field)};
  }
  if (!field.IsValue()) {
    // References have no value to parse, so the match is exact, down to case and spaces.
    const bool equal = result.found == text;
    result.held = op == CompareOp::Equal ? equal : !equal;
    return result;
  }
  const std::optional<FieldValue> wanted = ParseFieldValue(field.kind, text);
  if (!wanted) {
    return Failure{FieldLabel(component, field) + " (" + std::string(FieldKindName(field.kind)) +
                   ") cannot hold '" + std::string(text) + "'"};
  }
  // The text was parsed with the field's own kind to meet the demand of CompareValues for two
  // values of one kind.
  result.held = CompareValues(field.get(component), op, *wanted);
  return result;
}

}  // namespace engine
