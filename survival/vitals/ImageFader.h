#pragma once
/// Fades an interface image in quickly to a peak, holds it, and fades it out slowly.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace Thornvale::GUISystem {

struct ImageFader {
  /// A fade cycle is running.
  bool Fading = false;
  engine::Ref<engine::Image> m_Image;
  /// Lowest peak alpha of a cycle.
  float m_MinAlpha = 0.4f;
  /// Interpolation rates towards the peak and back to transparent, per second.
  float m_FadeInSpeed = 25.0f;
  float m_FadeOutSpeed = 0.3f;
  /// Seconds of game time held at the peak.
  float m_FadeOutPause = 0.5f;

  /// Starts a cycle towards clamp(max(|targetAlpha|, m_MinAlpha), 0, 1) as a timed step of
  /// `parent`, cutting short a cycle that is still running; from the image's current alpha.
  void DoFadeCycle(engine::Component& parent, float targetAlpha);

 private:
  engine::Routine FadeCycle(engine::Component& parent, float peak);

  // The running cycle belongs to this fader only: a copy (Instantiate) starts idle.
  struct Handler {
    Handler() = default;
    Handler(const Handler&) {}
    Handler& operator=(const Handler&) = delete;
    engine::RoutineId id;
    engine::Ref<engine::Component> owner;
  };
  Handler m_FadeHandler;
};

}  // namespace Thornvale::GUISystem
