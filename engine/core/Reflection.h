#pragma once
/// Declared fields and operations of component types: what scripts, `dump` and level-data
/// overrides can read, write and call by name.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Object;

/// Kinds of declared fields.
enum class FieldKind : std::uint8_t {
  Int,
  Float,
  Bool,
  Text,
  Vector,
  ObjectRef,
  ComponentRef,
  ObjectList
};

/// Name of a field kind as scripts and `dump` spell it ("int", "float", "bool", ...).
std::string_view FieldKindName(FieldKind kind);

/// A plain value of a value-kind field (Int, Float, Bool, Text, Vector).
using FieldValue = std::variant<std::int32_t, float, bool, std::string, glm::vec3>;

/// Maps an object of a template tree to its copy (null when outside the tree); used by clones.
using ObjectRemap = std::function<Object*(Object*)>;
/// Maps a component of a template tree to its copy (null when outside the tree).
using ComponentRemap = std::function<Component*(Component*)>;

/// One declared field.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  /// The value as text: numbers in decimal, vectors as "x y z", references as object paths.
  std::function<std::string(const Component&)> toText;
  /// Value kinds only: the current value.
  std::function<FieldValue(const Component&)> get;
  /// Value kinds only: stores a value of this field's kind.
  std::function<void(Component&, const FieldValue&)> set;
  /// Reference kinds only: points references into a copied tree at the copies.
  std::function<void(Component&, const ObjectRemap&, const ComponentRemap&)> remap;

  bool IsValue() const { return static_cast<bool>(get); }
};

/// One declared operation (a handler without arguments or with one integer).
struct OperationInfo {
  std::string name;
  bool takesInt = false;
  std::function<void(Component&, std::int32_t)> invoke;
  /// The declared member function (`void (C::*)()`, `void (C::*)(std::int32_t)` or
  /// `void (C::*)(bool)`), so that the operation can be found from its handler.
  std::any method;
};

/// Everything declared about one component type.
struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  /// Comma-separated field names, for error messages.
  std::string FieldNames() const;
  /// Comma-separated operation names, for error messages.
  std::string OperationNames() const;
};

/// The operation of `info` declared with `method`, or null when none was.
template <class C, class Method>
const OperationInfo* FindOperationOf(const TypeInfo& info, Method C::*method);

/// Parses `text` as a value of a value kind; nullopt when it does not parse.
std::optional<FieldValue> ParseFieldValue(FieldKind kind, std::string_view text);
/// Formats a value the way FieldInfo::toText does.
std::string FormatFieldValue(const FieldValue& value);

/// Full path of an object ("Root/Child/Leaf"), or "null".
std::string ObjectPathOrNull(const Object* object);

/// Collects the declarations of component type `C`; used from `C::Describe`.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Name(std::string name) {
    info_.name = std::move(name);
    return *this;
  }

  template <class M>
  TypeBuilder& Field(std::string name, M C::*member);

  TypeBuilder& Operation(std::string name, void (C::*method)()) {
    info_.operations.push_back({std::move(name), false,
                                [method](Component& c, std::int32_t) { (Self(c).*method)(); },
                                method});
    return *this;
  }
  TypeBuilder& Operation(std::string name, void (C::*method)(std::int32_t)) {
    info_.operations.push_back(
        {std::move(name), true,
         [method](Component& c, std::int32_t arg) { (Self(c).*method)(arg); }, method});
    return *this;
  }
  /// A switch handler: its integer argument is the switch (0 off, anything else on).
  TypeBuilder& Operation(std::string name, void (C::*method)(bool)) {
    info_.operations.push_back(
        {std::move(name), true,
         [method](Component& c, std::int32_t arg) { (Self(c).*method)(arg != 0); }, method});
    return *this;
  }

  /// Adds what base component type `B` declares in its own Describe (fields, then operations,
  /// in its order; not its name), so a family of components sharing `B` declares them once.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>, "B is a base of C");
    TypeInfo base;
    TypeBuilder<B> builder(base);
    B::Describe(builder);
    for (FieldInfo& field : base.fields) {
      info_.fields.push_back(std::move(field));
    }
    for (OperationInfo& operation : base.operations) {
      info_.operations.push_back(std::move(operation));
    }
    return *this;
  }

 private:
  static C& Self(Component& c) { return static_cast<C&>(c); }
  static const C& Self(const Component& c) { return static_cast<const C&>(c); }

  template <class V, FieldKind K>
  void ValueField(std::string name, V C::*member);
  template <class E>
  void EnumField(std::string name, E C::*member);

  TypeInfo& info_;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
std::string ObjectListText(const std::vector<Ref<Object>>& list);
std::string ComponentRefText(const Component* component);
}  // namespace detail

template <class C>
template <class V, FieldKind K>
void TypeBuilder<C>::ValueField(std::string name, V C::*member) {
  FieldInfo field;
  field.name = std::move(name);
  field.kind = K;
  field.get = [member](const Component& c) { return FieldValue(Self(c).*member); };
  field.set = [member](Component& c, const FieldValue& v) { Self(c).*member = std::get<V>(v); };
  field.toText = [member](const Component& c) {
    return FormatFieldValue(FieldValue(Self(c).*member));
  };
  info_.fields.push_back(std::move(field));
}

// An enumeration reads and takes the whole number of its value.
template <class C>
template <class E>
void TypeBuilder<C>::EnumField(std::string name, E C::*member) {
  static_assert(sizeof(E) <= sizeof(std::int32_t), "enumerations fit a 32-bit int");
  FieldInfo field;
  field.name = std::move(name);
  field.kind = FieldKind::Int;
  field.get = [member](const Component& c) {
    return FieldValue(static_cast<std::int32_t>(Self(c).*member));
  };
  field.set = [member](Component& c, const FieldValue& v) {
    Self(c).*member = static_cast<E>(std::get<std::int32_t>(v));
  };
  field.toText = [member](const Component& c) {
    return std::to_string(static_cast<std::int32_t>(Self(c).*member));
  };
  info_.fields.push_back(std::move(field));
}

template <class C>
template <class M>
TypeBuilder<C>& TypeBuilder<C>::Field(std::string name, M C::*member) {
  if constexpr (std::is_same_v<M, std::int32_t>) {
    ValueField<M, FieldKind::Int>(std::move(name), member);
  } else if constexpr (std::is_same_v<M, float>) {
    ValueField<M, FieldKind::Float>(std::move(name), member);
  } else if constexpr (std::is_same_v<M, bool>) {
    ValueField<M, FieldKind::Bool>(std::move(name), member);
  } else if constexpr (std::is_same_v<M, std::string>) {
    ValueField<M, FieldKind::Text>(std::move(name), member);
  } else if constexpr (std::is_same_v<M, glm::vec3>) {
    ValueField<M, FieldKind::Vector>(std::move(name), member);
  } else if constexpr (std::is_enum_v<M>) {
    EnumField(std::move(name), member);
  } else if constexpr (std::is_same_v<M, Ref<Object>>) {
    FieldInfo field;
    field.name = std::move(name);
    field.kind = FieldKind::ObjectRef;
    field.toText = [member](const Component& c) {
      return ObjectPathOrNull((Self(c).*member).Get());
    };
    field.remap = [member](Component& c, const ObjectRemap& objects, const ComponentRemap&) {
      if (Object* copy = objects((Self(c).*member).Get())) {
        Self(c).*member = Ref<Object>(copy);
      }
    };
    info_.fields.push_back(std::move(field));
  } else if constexpr (std::is_same_v<M, std::vector<Ref<Object>>>) {
    FieldInfo field;
    field.name = std::move(name);
    field.kind = FieldKind::ObjectList;
    field.toText = [member](const Component& c) { return detail::ObjectListText(Self(c).*member); };
    field.remap = [member](Component& c, const ObjectRemap& objects, const ComponentRemap&) {
      for (auto& entry : Self(c).*member) {
        if (Object* copy = objects(entry.Get())) {
          entry = Ref<Object>(copy);
        }
      }
    };
    info_.fields.push_back(std::move(field));
  } else if constexpr (detail::IsRef<M>::value) {
    using Target = typename detail::IsRef<M>::Target;
    static_assert(std::is_base_of_v<Component, Target>, "Ref fields name objects or components");
    FieldInfo field;
    field.name = std::move(name);
    field.kind = FieldKind::ComponentRef;
    field.toText = [member](const Component& c) {
      return detail::ComponentRefText((Self(c).*member).Get());
    };
    field.remap = [member](Component& c, const ObjectRemap&, const ComponentRemap& components) {
      if (Component* copy = components((Self(c).*member).Get())) {
        Self(c).*member = Ref<Target>(static_cast<Target*>(copy));
      }
    };
    info_.fields.push_back(std::move(field));
  } else {
    static_assert(sizeof(M) == 0, "unsupported field type");
  }
  return *this;
}

template <class C, class Method>
const OperationInfo* FindOperationOf(const TypeInfo& info, Method C::*method) {
  for (const OperationInfo& operation : info.operations) {
    const auto* declared = std::any_cast<Method C::*>(&operation.method);
    if (declared && *declared == method) {
      return &operation;
    }
  }
  return nullptr;
}

}  // namespace engine
