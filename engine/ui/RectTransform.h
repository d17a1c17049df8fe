#pragma once
/// Screen-space placement of a widget: the object's position is the pivot's screen pixel.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class Engine;
}  // namespace engine

namespace engine {

/// A widget's rectangle on screen. The object's world position (x, y) is where the pivot sits,
/// in pixels from the bottom-left corner of the screen, y up; z is ignored.
///
/// An anchored rect is laid out by the layout pass (EventSystem::LayOut) when it is first
/// anchored and again whenever its parent's rect (the nearest ancestor's RectTransform, else the
/// screen's safe frame), the UI scale or its anchoring changes, as when the window changes size:
/// its lower-left corner sits `offsetMin` reference pixels (times the UI scale) from the point
/// `anchorMin` of the parent's rect and its upper-right corner `offsetMax` from the point
/// `anchorMax`, so it keeps to its side of any window, or stretches with it.
///
/// A position the game sets on a laid-out rect (a dragged control, a restored stored place, the
/// damage indicator) pins it: layout passes leave it there, in its pixels, until
/// ReturnToAnchors. A rect that is not anchored always keeps the position and size it is given.
class RectTransform : public Behaviour<RectTransform> {
 public:
  /// Width and height in pixels (>= 0) before scale; z unused.
  glm::vec3 size{100.0f, 100.0f, 0.0f};
  /// The pivot's place within the rect, 0..1 per axis from the bottom-left corner; z unused.
  glm::vec3 pivot{0.5f, 0.5f, 0.0f};
  /// Laid out from the anchors and offsets below on every layout pass.
  bool anchored = false;
  /// Points of the parent's rect, 0..1 per axis from its bottom-left corner; z unused.
  glm::vec3 anchorMin{0.5f, 0.5f, 0.0f};
  glm::vec3 anchorMax{0.5f, 0.5f, 0.0f};
  /// Reference pixels (see kReferenceScreenSize) from anchorMin to the rect's lower-left
  /// corner, and from anchorMax to its upper-right corner; z unused.
  glm::vec3 offsetMin{-50.0f, -50.0f, 0.0f};
  glm::vec3 offsetMax{50.0f, 50.0f, 0.0f};

  static void Describe(TypeBuilder<RectTransform>& type) {
    type.Name("RectTransform")
        .Field("size", &RectTransform::size)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchored", &RectTransform::anchored)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("offsetMin", &RectTransform::offsetMin)
        .Field("offsetMax", &RectTransform::offsetMax);
  }

  /// Anchors the rect (see the class) and lays it out at once against the current parent rect
  /// or screen.
  void SetAnchors(glm::vec2 min, glm::vec2 max, glm::vec2 lowerLeftOffset,
                  glm::vec2 upperRightOffset);
  /// Lays an anchored rect out against `frame`, its parent's rect in screen pixels, at UI scale
  /// `uiScale`, unless it is pinned or nothing it is laid out from changed; nothing for one
  /// that is not anchored.
  void LayOut(const Rect& frame, float uiScale);
  /// Joins the event system's layout pass while switched on.
  void OnEnable() override;
  void OnDisable() override;
  /// True while a position the game set keeps the rect off its anchored place.
  bool IsPinned() const { return pinned_; }
  /// Unpins the rect and lays it out at its anchored place at once.
  void ReturnToAnchors();
  /// The rect of the nearest ancestor's RectTransform, or the screen's safe frame when there is
  /// none.
  Rect ParentFrame() const;

  /// The rect in screen pixels: size times the absolute lossy scale, placed so that the pivot
  /// sits at the object's position. Rotation is ignored.
  Rect ScreenRect() const;
  /// True when `point` (screen pixels) is inside ScreenRect (see Rect::Contains for edges).
  bool Contains(glm::vec2 point) const;
  /// The middle of ScreenRect, in screen pixels.
  glm::vec2 Centre() const;

 private:
  // What the last layout placed the rect from, and the local position it gave it.
  struct LaidOut {
    Rect frame;
    float uiScale;
    glm::vec3 anchorMin, anchorMax, offsetMin, offsetMax, pivot;
    glm::vec3 localPosition;
  };
  bool SameInputs(const Rect& frame, float uiScale) const;
  /// Lays out against the parent's frame at the current UI scale.
  void LayOutNow();

  std::optional<LaidOut> laidOut_;
  bool pinned_ = false;
};

}  // namespace engine
