#pragma once
/// The frame's UI as one ordered list of drawn widgets: what the renderer paints, front last,
/// and what the hit test walks, front first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;
class ColourGrid;
class Engine;
class Object;

/// One drawn widget: an Image's quad, a ColourGrid's cell or a Text's block, in screen pixels
/// (origin bottom-left).
struct UiDrawItem {
  enum class Kind : std::uint8_t { Image, Text };

  Kind kind = Kind::Image;
  /// The widget's object; null once it is gone.
  Ref<Object> object;
  /// The widget's rect before rotation.
  Rect rect;
  /// The screen point the rect turns about (its pivot).
  glm::vec2 pivot{0.0f};
  /// Degrees counter-clockwise about `pivot`.
  float rotation = 0.0f;
  /// Colour and opacity, each 0..1, as the widget asks (the painter adds pressed/disabled looks).
  glm::vec4 colour{1.0f};
  /// Image: sprite name, empty for the plain colour, and the drawn share from the left, 0..1.
  std::string sprite;
  float fill = 1.0f;
  /// Image: the sprite's 9-slice border in sprite pixels (0 stretches it whole) and the screen
  /// pixels a border pixel takes, the UI scale included.
  float border = 0.0f;
  float borderScale = 1.0f;
  /// Text: what is shown, glyph height in screen pixels and where it sits in `rect`.
  std::string text;
  std::int32_t fontSize = 0;
  TextAlignment alignment = TextAlignment::MiddleCentre;
  /// Text: opacity of the black drop shadow under the glyphs, 0..1.
  float shadow = 0.0f;
  /// Catches pointers (so covers what lies below it).
  bool raycastTarget = false;
  /// Held down by a pointer: the item is its button's own graphic and the button is pressed.
  bool pressed = false;
  /// Belongs to a button that is not interactable.
  bool disabled = false;

  /// True when `point` lies in `rect` turned by `rotation` about `pivot` (edges as Rect).
  bool Contains(glm::vec2 point) const;
};

/// Answers whether a button is held down, for the pressed look.
class PressedQuery {
 public:
  virtual bool IsPressed(const Button& button) const = 0;

 protected:
  PressedQuery() = default;
  PressedQuery(const PressedQuery&) = default;
  PressedQuery& operator=(const PressedQuery&) = default;
  ~PressedQuery() = default;
};

/// The widgets of every active UI tree in draw order. Roots come in creation order, except that
/// roots which survive scene loads (an advert's view) come after the loaded scene's; each
/// object's Image comes before its ColourGrid's cells and its Text, and all before its children,
/// in sibling order. Later
/// items are drawn over earlier ones and catch pointers first.
class UiDrawList {
 public:
  /// Lists the widgets as they stand now; `pressed` marks held buttons (none when null), and
  /// font sizes and frame borders are multiplied by `uiScale`.
  static UiDrawList Build(const Engine& engine, const PressedQuery* pressed, float uiScale);

  const std::vector<UiDrawItem>& Items() const { return items_; }
  /// How many items, from the front of Items(), belong to the loaded scene; the rest are the
  /// roots that survive scene loads. A scene's overlays (the busy indicator) go between.
  std::size_t SceneItemCount() const { return sceneItems_; }
  /// The topmost item that catches pointers at `point` and whose widget is still live
  /// (active, enabled, not being destroyed), or null.
  const UiDrawItem* HitTest(glm::vec2 point) const;

 private:
  void Add(Object& object, const PressedQuery* pressed, float uiScale);
  void AddCells(const ColourGrid& grid, const UiDrawItem& whole);

  std::vector<UiDrawItem> items_;
  std::size_t sceneItems_ = 0;
};

/// The roots in draw order: the scene's in creation order, then those that survive scene loads.
std::vector<Object*> RootsInDrawOrder(const Engine& engine);

}  // namespace engine
