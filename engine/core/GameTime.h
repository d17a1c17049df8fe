#pragma once
/// Game time: unscaled frame time from the host, scaled by the time scale for the game.

#include <cstdint>

namespace engine {

class GameTime {
 public:
  /// Scaled duration of the last frame, seconds (unscaled × time scale).
  float DeltaTime() const { return static_cast<float>(delta_); }
  /// Unscaled duration of the last frame, seconds.
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  /// Game seconds since the engine started (stands still at time scale 0).
  double Now() const { return now_; }
  /// Unscaled seconds since the engine started.
  double UnscaledNow() const { return unscaledNow_; }
  /// Frames stepped so far.
  std::uint64_t FrameCount() const { return frames_; }

  /// 1 in play, 0 frozen; negative values are stored as 0.
  float TimeScale() const { return scale_; }
  void SetTimeScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }

  /// Advances by one frame of `unscaledSeconds` (negative counts as 0). Called by the engine.
  void Advance(double unscaledSeconds) {
    if (unscaledSeconds < 0.0) {
      unscaledSeconds = 0.0;
    }
    unscaledDelta_ = unscaledSeconds;
    delta_ = unscaledSeconds * scale_;
    unscaledNow_ += unscaledSeconds;
    now_ += delta_;
    ++frames_;
  }

 private:
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  double now_ = 0.0;
  double unscaledNow_ = 0.0;
  std::uint64_t frames_ = 0;
  float scale_ = 1.0f;
};

}  // namespace engine
