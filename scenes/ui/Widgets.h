#pragma once
/// Small builders for the screens' widgets, so each scene builder reads as its layout.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "scenes/ui/Theme.h"

namespace engine {
class Engine;
class Object;
class Button;
class Image;
class Text;
}  // namespace engine

namespace scenes::ui {

/// Where a widget sits: its size in pixels, the point of its parent's rect (0..1 per axis, the
/// screen when it has none) its centre goes to, and an offset in pixels from there. The widget
/// stays anchored to that point when the window changes size; a filling one stretches with
/// its parent instead.
struct Placement {
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 offset{0.0f, 0.0f};
  /// Covers the whole parent at any size (size, anchor and offset unused).
  bool fill = false;
};

/// Covers the whole parent (or screen).
inline constexpr Placement kFill{{0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, true};

/// An empty rect that groups widgets (switched on and off as one panel).
engine::Object& AddGroup(engine::Engine& engine, std::string name, engine::Object* parent,
                         const Placement& placement);
/// A panel drawn with the theme's `look` that catches pointers.
engine::Image& AddPanel(engine::Engine& engine, std::string name, engine::Object* parent,
                        const Placement& placement, Look look);
/// A text label in the theme's size for `type`, that lets pointers through.
engine::Text& AddLabel(engine::Engine& engine, std::string name, engine::Object* parent,
                       const Placement& placement, std::string text, Type type = Type::Body);
/// The sprite `sprite` in its own colours, letting pointers through.
engine::Image& AddIcon(engine::Engine& engine, std::string name, engine::Object* parent,
                       const Placement& placement, std::string sprite);
/// The theme the builders draw with.
const Theme& ThemeOf(engine::Engine& engine);
/// Puts the sprite `sprite`, `size` pixels, at the left of `button`'s face and moves its
/// caption over to make room.
void AddButtonIcon(engine::Button& button, std::string sprite, glm::vec2 size);
/// Draws `image` as `surface`.
void Paint(engine::Image& image, const Surface& surface);
/// Gives `button` the theme's tab look, marked while `page` is shown.
void MakeTab(engine::Button& button, engine::Object& page);

namespace detail {
/// A button with a caption that runs `onClick` when clicked.
engine::Button& AddButton(engine::Engine& engine, std::string name, engine::Object* parent,
                          const Placement& placement, std::string caption,
                          std::function<void()> onClick);
/// The name `operation` was declared with; a broken check when `typeName` declares none.
std::string DeclaredName(const engine::OperationInfo* operation, const std::string& typeName);
}  // namespace detail

/// A button with a caption whose click calls `target`'s `handler`, named after the operation
/// `handler` is declared as in the component's `Describe`, so that scripts reach it by that
/// name. The click holds `target` weakly: once the component is gone it does nothing.
template <class T>
engine::Button& AddButton(engine::Engine& engine, engine::Object* parent,
                          const Placement& placement, std::string caption, T& target,
                          void (T::*handler)()) {
  const engine::TypeInfo& type = target.Type();
  return detail::AddButton(
      engine, detail::DeclaredName(engine::FindOperationOf(type, handler), type.name), parent,
      placement, std::move(caption), [live = engine::Ref<T>(target), handler] {
        if (T* component = live.Get()) {
          (component->*handler)();
        }
      });
}

/// A button for a handler that takes one number (a level, a price): named after the declared
/// operation followed by the number ("btnSelectLevel3"), its click calls the handler with it.
template <class T>
engine::Button& AddButton(engine::Engine& engine, engine::Object* parent,
                          const Placement& placement, std::string caption, T& target,
                          void (T::*handler)(std::int32_t), std::int32_t argument) {
  const engine::TypeInfo& type = target.Type();
  return detail::AddButton(engine,
                           detail::DeclaredName(engine::FindOperationOf(type, handler), type.name) +
                               std::to_string(argument),
                           parent, placement, std::move(caption),
                           [live = engine::Ref<T>(target), handler, argument] {
                             if (T* component = live.Get()) {
                               (component->*handler)(argument);
                             }
                           });
}

}  // namespace scenes::ui
