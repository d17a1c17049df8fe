/*
 * Prints the active scene as an indented tree, reading fields through each component's type
 * information, so it needs no code per component type. An inactive object hides its whole subtree,
 * while a disabled component is still listed and marked.
 */
#include "engine/host/SceneDump.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

void DumpObject(const Object& object, int depth, std::ostream& out) {
  if (!object.ActiveInHierarchy()) {
    return;
  }
  // At depth 2 the name is indented four spaces and its component lines six, level with its
  // children's names.
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out << indent << object.Name() << '\n';
  for (const auto& component : object.Components()) {
    const TypeInfo& type = component->Type();
    out << indent << "  - " << type.name;
    if (!component->Enabled()) {
      out << " (disabled)";
    }
    for (const FieldInfo& field : type.fields) {
      out << ' ' << field.name << '=' << field.toText(*component);
    }
    out << '\n';
  }
  for (const Object* child : object.Children()) {
    DumpObject(*child, depth + 1, out);
  }
}

}  // namespace

void DumpScene(const Engine& engine, std::ostream& out) {
  out << "scene " << engine.ActiveScene() << '\n';
  for (const Object* root : engine.RootObjects()) {
    DumpObject(*root, 0, out);
  }
}

}  // namespace engine
