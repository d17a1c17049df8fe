#pragma once
/// The on-screen movement stick: a finger that goes down on it steers by how far it is from the
/// stick's centre, and keeps steering wherever it moves until it lifts.

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"

namespace engine {
class Object;
}

namespace engine::touch {

/// On a widget whose rect is a raycast target. Full deflection is a finger at the rect's edge
/// (half its smaller side from the centre) or beyond.
class TouchStick : public Behaviour<TouchStick, DragHandler> {
 public:
  /// Shown under the finger, kept inside the stick's rect (optional); anchored to the stick's
  /// centre, where the layout keeps it while the stick is at rest.
  Ref<Object> knob;
  /// Deflections shorter than this (0..1) read as none, so a resting thumb stands still.
  float deadZone = 0.1f;

  static void Describe(TypeBuilder<TouchStick>& type) {
    type.Name("TouchStick")
        .Field("knob", &TouchStick::knob)
        .Field("deadZone", &TouchStick::deadZone);
  }

  /// The deflection, x right and y up, each -1..1 and no longer than 1; zero while untouched.
  glm::vec2 Value() const;
  /// True while a finger holds the stick.
  bool Held() const { return finger_.has_value(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override { (void)event; }
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override { (void)event; }
  /// A stick switched off mid-press lets go.
  void OnDisable() override;

 private:
  void Follow(glm::vec2 point);
  void PlaceKnob();

  // Only the finger that went down first steers; another one on the stick is ignored.
  std::optional<std::int32_t> finger_;
  glm::vec2 value_{0.0f};
};

}  // namespace engine::touch
