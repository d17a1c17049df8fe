#pragma once
/// What the audio module asks of a sound device: voices that play clips, and a global pause.

#include <cstdint>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Spatial.h"

namespace engine {

/// Identifies a started voice; ids are never reused, so a stale id is harmless. 0: no voice.
struct VoiceId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(VoiceId, VoiceId) = default;
};

/// How a voice plays.
struct VoiceSettings {
  /// Loudness, 0 (silent) to 1 (as recorded).
  float volume = 1.0f;
  /// Playback rate, > 0: 2 plays twice as fast (and an octave higher).
  float pitch = 1.0f;
  /// Starts over at the end instead of finishing.
  bool loop = false;
  /// Where the sound is in the world; none: it plays in both ears alike, as menus and music do.
  std::optional<SpatialSettings> spatial;
};

/// A sound device. The silent backend only keeps time; the SDL backend mixes the clips'
/// samples. Every call comes from the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts playing `clip` from its beginning; while paused it starts held at the beginning.
  virtual VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings) = 0;
  /// Stops a voice; finished or stale ids are ignored.
  virtual void StopVoice(VoiceId voice) = 0;
  /// True until a non-looping voice reaches its clip's end or is stopped (also while paused).
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  /// Changes a playing voice's volume, 0 to 1.
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  /// Changes a playing voice's rate, > 0.
  virtual void SetVoicePitch(VoiceId voice, float pitch) = 0;
  /// Moves a playing spatial voice to `position` (world, metres); a voice started without a
  /// place is left as it is.
  virtual void SetVoicePosition(VoiceId voice, glm::vec3 position) = 0;
  /// Places the ears that spatial voices are heard from.
  virtual void SetListener(const ListenerPose& listener) = 0;
  /// Scales every voice, 0 (silent) to 1.
  virtual void SetMasterVolume(float volume) = 0;
  /// Holds (true) or resumes (false) every voice.
  virtual void SetPaused(bool paused) = 0;
  /// Once per frame, with the real (unscaled) seconds since the last frame, >= 0.
  virtual void Advance(double unscaledSeconds) = 0;
};

}  // namespace engine
