/*
 * Turns a JSON object of field names and values into typed assignments on a component. For each
 * entry the component's type info supplies the field, the field's kind decides which JSON values
 * are accepted and which C++ type they become, and the field's setter stores the result. The first
 * entry that cannot be used ends the run with a message.
 */
#include "engine/services/FieldOverrides.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {
namespace {

std::optional<FieldValue> ValueFromJson(FieldKind kind, const nlohmann::json& value) {
  switch (kind) {
    case FieldKind::Int:
      // Unsigned numbers beyond the signed 64-bit range would wrap on the way to int64.
      if (value.is_number_unsigned()) {
        // Compared as uint64, so 2147483647 passes and 2147483648 ends in nullopt. Parsed JSON
        // holds non-negative integers as unsigned, so negative ones take the branch below.
        if (value.get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
          return FieldValue(static_cast<std::int32_t>(value.get<std::uint64_t>()));
        }
      } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
          return FieldValue(static_cast<std::int32_t>(number));
        }
      }
      // A number written as 3.0 also ends here: it is neither integer kind, so it is refused
      // rather than truncated.
      return std::nullopt;
    case FieldKind::Float:
      // The range is tested as a double because converting a value too large for float is
      // undefined; 1e39 is refused. Integers such as 2 are accepted too.
      if (value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
        return FieldValue(value.get<float>());
      }
      return std::nullopt;
    case FieldKind::Bool:
      if (value.is_boolean()) {
        return FieldValue(value.get<bool>());
      }
      return std::nullopt;
    case FieldKind::Text:
      if (value.is_string()) {
        return FieldValue(value.get<std::string>());
      }
      return std::nullopt;
    case FieldKind::Vector:
      // The size test must come first, as indexing a const array past its end is undefined.
      if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
          value[2].is_number()) {
        return FieldValue(
            glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>()));
      }
      return std::nullopt;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::ObjectList:
      return std::nullopt;
  }
  return std::nullopt;
}

std::string Expected(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "a whole number in the 32-bit range";
    case FieldKind::Float:
      return "a number within the 32-bit float range";
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::Text:
      return "a string";
    case FieldKind::Vector:
      return "an array of three numbers";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::ObjectList:
      break;
  }
  return "a value";
}

}  // namespace

std::string ApplyFieldOverrides(Component& component, const nlohmann::json& fields) {
  const TypeInfo& type = component.Type();
  if (!fields.is_object()) {
    return type.name + ": tunables must be an object of field names and values";
  }
  // The default nlohmann object iterates in key order, not file order: if both "b" and "a" are
  // bad, the error names "a".
  for (const auto& [name, value] : fields.items()) {
    const FieldInfo* field = type.FindField(name);
    if (!field) {
      return type.name + "." + name + ": no such field (fields: " + type.FieldNames() + ")";
    }
    // Tested before the conversion, so that a reference gets its own message instead of a
    // complaint about the value.
    if (!field->IsValue()) {
      return type.name + "." + name + ": a reference (" + std::string(FieldKindName(field->kind)) +
             ") is set by the scene, not by data";
    }
    std::optional<FieldValue> parsed = ValueFromJson(field->kind, value);
    if (!parsed) {
      return type.name + "." + name + ": must be " + Expected(field->kind) + ", found " +
             value.dump();
    }
    field->set(component, *parsed);
  }
  return {};
}

}  // namespace engine
