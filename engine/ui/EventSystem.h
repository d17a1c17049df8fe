#pragma once
/// Routes queued pointer input (mouse and touches) to the widgets under it, once per frame.

#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Module.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine {

class Button;
class Component;
class DragHandler;
class PointerHandler;
class RectTransform;

/// Screen size until the host sets one, in pixels.
inline constexpr glm::vec2 kDefaultScreenSize{1280.0f, 720.0f};
/// The screen the UI is laid out for at scale 1: offsets and font sizes are in its pixels.
inline constexpr glm::vec2 kReferenceScreenSize{1280.0f, 720.0f};
/// Pointer id of the mouse; touches are numbered from 1.
inline constexpr std::int32_t kMousePointer = 0;

/// Pixels at each edge of the screen that the UI keeps clear (a phone's notch, rounded corners,
/// its gesture bar); each >= 0.
struct SafeAreaInsets {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
};

/// The UI scale of a screen of `size` pixels: how many of its pixels one pixel of the reference
/// screen is, so the reference screen's layout fits inside it whatever its aspect.
float UiScaleFor(glm::vec2 size);

/// Whether a click at a button's centre would press it, and if not, why.
enum class ClickReach : std::uint8_t {
  Reaches,          ///< the click would run the button's handlers
  Inactive,         ///< the button is disabled or its object inactive
  OffScreen,        ///< its centre lies outside the screen, where no pointer can go
  NoTarget,         ///< nothing catches a pointer at its centre (no rect or raycast target)
  Covered,          ///< another widget catches the pointer first (see ClickProbe::cover)
  NotInteractable,  ///< the click reaches the button but it is not interactable
};

/// Answer of EventSystem::ProbeClick; valid for the frame it was taken in.
struct ClickProbe {
  ClickReach reach = ClickReach::Reaches;
  /// Covered only: the topmost raycast target at the button's centre.
  Object* cover = nullptr;
};

/// The UI input module. The host (or a test) queues pointer input at any time on the main
/// thread; the input phase delivers it in order. Pointers hit what is drawn: the hit test walks
/// the same UiDrawList the renderer paints, from the front.
class EventSystem : public Module, public PressedQuery {
 public:
  explicit EventSystem(Engine& engine);

  /// Screen width and height in pixels.
  glm::vec2 ScreenSize() const { return screenSize_; }
  /// Sets the screen size; both sides > 0 pixels.
  void SetScreenSize(glm::vec2 size);
  /// Sets the insets the UI keeps clear; negative ones count as 0.
  void SetSafeArea(SafeAreaInsets insets);
  /// The screen less its safe-area insets: the rect the screens' canvases fill, in pixels.
  Rect SafeFrame() const;
  /// UiScaleFor the screen size: anchored offsets and font sizes are multiplied by it.
  float UiScale() const { return UiScaleFor(screenSize_); }
  /// The layout pass: lays out every anchored rect that is switched on, parents before
  /// children, the topmost ones against SafeFrame, at UiScale.
  void LayOut() const;
  /// A RectTransform joins the layout pass while it is enabled and on an active object, and
  /// leaves it again: the pass walks the UI alone, not the whole scene.
  void AddRect(RectTransform& rect);
  void RemoveRect(RectTransform& rect);

  /// Queues a press of pointer `pointerId` at `position` (screen pixels). A pointer that is
  /// already down first loses its old press: drags end, nothing is clicked.
  void PointerDown(std::int32_t pointerId, glm::vec2 position);
  /// Queues a move; drags the pointer's press along, if any.
  void PointerMove(std::int32_t pointerId, glm::vec2 position);
  /// Queues a release; clicks when it ends a press on the same button. Ignored if not down.
  void PointerUp(std::int32_t pointerId, glm::vec2 position);

  /// Position of the last delivered pointer event, any pointer, z = 0 (screen centre at first).
  glm::vec3 PointerPosition() const { return pointerPosition_; }

  /// Lays the UI out for this frame's screen and lists it in draw order; the renderer paints
  /// this list. Valid until the widgets change.
  const UiDrawList& BuildDrawList();
  /// The list the last BuildDrawList made (empty before the first).
  const UiDrawList& DrawList() const { return drawList_; }

  /// The object of the topmost raycast target (an active, enabled Image or Text with
  /// raycastTarget, on an active object with a RectTransform) under `point` in screen pixels,
  /// as the widgets stand now, or null.
  Object* HitTest(glm::vec2 point) const;
  /// True while a pointer that went down on `button` is still down (drawn pressed).
  bool IsPressed(const Button& button) const override;
  /// Whether a click at the centre of `button` would press it; for scripts that press by name.
  ClickProbe ProbeClick(const Button& button) const;

  PhaseSet Phases() const override { return {Phase::Input}; }
  /// Delivers the queued input. Input queued by handlers meanwhile waits for the next frame.
  /// A handler that throws is met by Engine::ComponentFailed; the rest is still delivered.
  void RunPhase(Phase phase, const GameTime& time) override;

 private:
  enum class InputKind : std::uint8_t { Down, Move, Up };

  struct Input {
    InputKind kind;
    std::int32_t pointerId;
    glm::vec2 position;
  };

  struct Pointer {
    bool down = false;
    bool dragging = false;
    glm::vec3 position{0.0f};
    glm::vec3 pressPosition{0.0f};
    Ref<Button> pressButton;
    Ref<PointerHandler> pressHandler;
    Ref<DragHandler> dragHandler;
  };

  void Deliver(const Input& input);
  template <class Call>
  void Guarded(Component& handler, std::string_view where, Call&& call);
  void Press(std::int32_t pointerId, Pointer& pointer, glm::vec3 delta);
  void Drag(std::int32_t pointerId, Pointer& pointer, glm::vec3 delta);
  void Release(std::int32_t pointerId, Pointer& pointer, glm::vec3 delta, bool mayClick);
  void LayOutTree(const Object& top, const Rect& frame, float uiScale) const;
  bool UnderAnotherRect(const Object& object) const;

  Engine& engine_;
  glm::vec2 screenSize_ = kDefaultScreenSize;
  SafeAreaInsets safeArea_;
  glm::vec3 pointerPosition_{kDefaultScreenSize * 0.5f, 0.0f};
  std::vector<Input> queue_;
  std::map<std::int32_t, Pointer> pointers_;
  UiDrawList drawList_;
  // The joined rects by object: the first one an object brings (as GetComponent finds it).
  std::unordered_map<const Object*, RectTransform*> rects_;
};

}  // namespace engine
