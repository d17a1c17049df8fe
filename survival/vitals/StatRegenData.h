#pragma once
/// Regeneration settings and state of one statistic: whether it regenerates, how fast, and the
/// pause after damage.

#include "engine/core/GameTime.h"

namespace Thornvale {

struct StatRegenData {
  /// Regeneration allowed at all.
  bool m_Enabled = true;
  /// Seconds of game time after damage before regeneration resumes, >= 0.
  float m_Pause = 2.0f;
  /// Units per second.
  float m_Speed = 10.0f;
  /// Earliest game time at which regeneration may run.
  double m_NextRegenTime = 0.0;

  bool Enabled() const { return m_Enabled; }
  bool CanRegenerate(const engine::GameTime& time) const {
    return m_Enabled && time.Now() >= m_NextRegenTime;
  }
  bool IsPaused(const engine::GameTime& time) const { return time.Now() < m_NextRegenTime; }
  /// What one frame regenerates: speed × the frame's duration.
  float RegenDelta(const engine::GameTime& time) const { return m_Speed * time.DeltaTime(); }
  /// Holds regeneration back for `m_Pause` seconds from now.
  void Pause(const engine::GameTime& time) { m_NextRegenTime = time.Now() + m_Pause; }
};

}  // namespace Thornvale
