/*
 * Drives an image's alpha through a cycle that runs as a routine on the parent component.
 * DoFadeCycle picks the peak and replaces the running cycle, whose id and owner are kept in
 * m_FadeHandler.
 */
#include "survival/vitals/ImageFader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "survival/events/FrameworkLog.h"

namespace Thornvale::GUISystem {

namespace {
constexpr float kCloseEnough = 0.01f;
}  // namespace

void ImageFader::DoFadeCycle(engine::Component& parent, float targetAlpha) {
  if (!m_Image) {
    LogError(parent.GetEngine().GetLog(), "ImageFader", "The image to fade is not assigned!");
    return;
  }
  // At a minimum of 0.4, a target of -0.2 gives 0.4 and one of -0.75 gives 0.75.
  const float peak = std::clamp(std::max(std::abs(targetAlpha), m_MinAlpha), 0.0f, 1.0f);
  // Two cycles at once would pull the same alpha towards different values.
  if (m_FadeHandler.owner) {
    m_FadeHandler.owner->StopRoutine(m_FadeHandler.id);
  }
  m_FadeHandler.owner = &parent;
  m_FadeHandler.id = parent.StartRoutine(FadeCycle(parent, peak));
}

engine::Routine ImageFader::FadeCycle(engine::Component& parent, float peak) {
  const engine::GameTime& time = parent.GetEngine().Time();
  Fading = true;
  while (m_Image && std::abs(m_Image->alpha - peak) > kCloseEnough) {
    const float t = std::clamp(m_FadeInSpeed * time.DeltaTime(), 0.0f, 1.0f);
    // Closes a share of the gap per frame: rate 25 at 0.02 seconds halves it. The approach slows
    // near the peak, hence the tolerance and the final snap.
    m_Image->alpha += (peak - m_Image->alpha) * t;
    co_await engine::NextFrame();
  }
  if (m_Image) {
    m_Image->alpha = peak;
  }
  if (m_FadeOutPause > 0.0f) {
    co_await engine::Seconds(m_FadeOutPause);
  }
  while (m_Image && m_Image->alpha > kCloseEnough) {
    const float t = std::clamp(m_FadeOutSpeed * time.DeltaTime(), 0.0f, 1.0f);
    m_Image->alpha -= m_Image->alpha * t;
    co_await engine::NextFrame();
  }
  if (m_Image) {
    m_Image->alpha = 0.0f;
  }
  Fading = false;
}

}  // namespace Thornvale::GUISystem
