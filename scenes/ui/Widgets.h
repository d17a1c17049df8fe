#pragma once
/// Small builders for the screens' widgets, so each scene builder reads as its layout.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Engine;
class Object;
class Button;
class Image;
class Text;
}  // namespace engine

namespace scenes::ui {

/// Where a widget sits: its size in pixels, the point of its parent's rect (0..1 per axis, the
/// screen when it has none) its pivot goes to, and an offset in pixels from there.
struct Placement {
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 offset{0.0f, 0.0f};
};

/// Covers the whole parent (or screen).
inline constexpr Placement kFill{{1280.0f, 720.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}};

/// Colours of the game's screens.
namespace colours {
inline constexpr glm::vec3 kPanel{0.08f, 0.12f, 0.08f};
inline constexpr glm::vec3 kButton{0.85f, 0.62f, 0.18f};
inline constexpr glm::vec3 kLocked{0.35f, 0.35f, 0.35f};
inline constexpr glm::vec3 kCaption{1.0f, 1.0f, 1.0f};
inline constexpr glm::vec3 kDark{0.05f, 0.05f, 0.05f};
}  // namespace colours

/// An empty rect that groups widgets (switched on and off as one panel).
engine::Object& AddGroup(engine::Engine& engine, std::string name, engine::Object* parent,
                         const Placement& placement);
/// A panel with a background of `colour` at `alpha` that catches pointers.
engine::Image& AddPanel(engine::Engine& engine, std::string name, engine::Object* parent,
                        const Placement& placement, glm::vec3 colour, float alpha);
/// A text label that lets pointers through.
engine::Text& AddLabel(engine::Engine& engine, std::string name, engine::Object* parent,
                       const Placement& placement, std::string text, int fontSize = 28);
/// A button with a caption that runs `onClick` when clicked.
engine::Button& AddButton(engine::Engine& engine, std::string name, engine::Object* parent,
                          const Placement& placement, std::string caption,
                          std::function<void()> onClick);

}  // namespace scenes::ui
