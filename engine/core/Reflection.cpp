/*
 * Looks up declared fields and operations by name and converts field values to and from text.
 * Parsing is strict: the whole text must fit the field's kind, or the result is empty and the
 * caller has nothing to store. Formatting goes the other way for plain values, while object and
 * component references are written as paths and cannot be parsed back here.
 */
#include "engine/core/Reflection.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

// A value outside the enumerators passes through the switch and is reported as "int".
std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Text:
      return "text";
    case FieldKind::Vector:
      return "vector";
    case FieldKind::ObjectRef:
      return "object";
    case FieldKind::ComponentRef:
      return "component";
    case FieldKind::ObjectList:
      return "object list";
  }
  return "int";
}

// The first match wins when names repeat. The pointer leads into the vector, so it holds only
// until the list of fields changes.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const auto& field : fields) {
    if (field.name == fieldName) {
      return &field;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  for (const auto& operation : operations) {
    if (operation.name == operationName) {
      return &operation;
    }
  }
  return nullptr;
}

namespace {

template <class Items>
std::string JoinNames(const Items& items) {
  std::string joined;
  for (const auto& item : items) {
    if (!joined.empty()) {
      joined += ", ";
    }
    joined += item.name;
  }
  return joined.empty() ? "(none)" : joined;
}

// Accepts the text only when the number uses all of it, so "1.5x", " 1.5" and an empty text fail.
// from_chars ignores the locale, so the decimal point is the same everywhere.
std::optional<float> ParseFloat(std::string_view text) {
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "nan" and "inf" parse too, but no tunable of the game means them.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string FormatFloat(float value) {
  // Shortest text that reads back as the same float.
  char buffer[32];
  // The shortest form of a float is far below 32 characters, so the error needs no check.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  (void)error;
  return std::string(buffer, end);
}

}  // namespace

std::string TypeInfo::FieldNames() const { return JoinNames(fields); }
std::string TypeInfo::OperationNames() const { return JoinNames(operations); }

// The variant returned holds the type that belongs to the kind. FieldInfo::set relies on this,
// since std::get throws when the variant holds another type.
std::optional<FieldValue> ParseFieldValue(FieldKind kind, std::string_view text) {
  switch (kind) {
    case FieldKind::Int: {
      std::int32_t value = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // "12abc" stops before the end and "3000000000" does not fit 32 bits; both are refused
      // rather than cut short.
      if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
      }
      return FieldValue(value);
    }
    case FieldKind::Float: {
      auto value = ParseFloat(text);
      return value ? std::optional<FieldValue>(FieldValue(*value)) : std::nullopt;
    }
    case FieldKind::Bool:
      if (text == "true" || text == "1") {
        return FieldValue(true);
      }
      if (text == "false" || text == "0") {
        return FieldValue(false);
      }
      return std::nullopt;
    case FieldKind::Text:
      // Text is taken as it is, spaces included, so this kind cannot fail.
      return FieldValue(std::string(text));
    case FieldKind::Vector: {
      std::istringstream in{std::string(text)};
      std::string part;
      float parts[3];
      // Parts may be split by any run of whitespace, and each must be a full number: "1 2" and "1
      // 2 x" fail.
      for (float& p : parts) {
        if (!(in >> part)) {
          return std::nullopt;
        }
        auto value = ParseFloat(part);
        if (!value) {
          return std::nullopt;
        }
        p = *value;
      }
      // A fourth part means the text is not a vector, so "1 2 3 4" is refused.
      if (in >> part) {
        return std::nullopt;
      }
      return FieldValue(glm::vec3(parts[0], parts[1], parts[2]));
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::ObjectList:
      return std::nullopt;
  }
  return std::nullopt;
}

// For finite numbers the result parses back to the same value under the same kind: 0.5 gives
// "0.5", and a vector gives its three parts with single spaces between.
std::string FormatFieldValue(const FieldValue& value) {
  struct Visitor {
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return FormatFloat(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const glm::vec3& v) const {
      return FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z);
    }
  };
  return std::visit(Visitor{}, value);
}

std::string ObjectPathOrNull(const Object* object) { return object ? object->Path() : "null"; }

namespace detail {

// Unset or destroyed entries stay in place as "null", so positions in the text match the list, as
// in "[Root/A, null]".
std::string ObjectListText(const std::vector<Ref<Object>>& list) {
  std::string text = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) {
      text += ", ";
    }
    text += ObjectPathOrNull(list[i].Get());
  }
  return text + "]";
}

// The type name after the colon tells apart components of different types on one object.
std::string ComponentRefText(const Component* component) {
  if (!component) {
    return "null";
  }
  return component->GetObject().Path() + ":" + component->Type().name;
}

}  // namespace detail

}  // namespace engine
