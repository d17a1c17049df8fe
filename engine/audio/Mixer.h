#pragma once
/// The arithmetic of the sound device: voices resampled to the output rate, placed between the
/// ears, scaled and summed into stereo frames.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Spatial.h"

namespace engine {

/// Voices in a fixed table. Not thread-safe: the SDL backend calls it under the device's lock.
/// Mix neither allocates nor frees, so it may run in the device's callback.
class Mixer {
 public:
  /// Most voices that play at once; a voice started beyond that takes the place of the oldest
  /// voice that does not loop.
  static constexpr std::size_t kVoiceCapacity = 64;

  /// `outputRate`: frames per second of the output, > 0.
  explicit Mixer(int outputRate);
  /// Frames per second of the output.
  int OutputRate() const { return outputRate_; }

  /// Starts `clip` from its beginning (held while paused); an empty id when every voice loops.
  VoiceId Start(const AudioClip& clip, const VoiceSettings& settings);
  /// Stops a voice; finished or stale ids are ignored.
  void Stop(VoiceId voice);
  /// True until a non-looping voice has played its last frame or is stopped.
  bool IsPlaying(VoiceId voice) const;
  /// Loudness of a voice, 0 to 1.
  void SetVolume(VoiceId voice, float volume);
  /// Rate of a voice, > 0.
  void SetPitch(VoiceId voice, float pitch);
  /// Moves a spatial voice (world, metres); others are left as they are.
  void SetPosition(VoiceId voice, glm::vec3 position);
  /// Places the ears.
  void SetListener(const ListenerPose& listener) { listener_ = listener; }
  /// Scales every voice, 0 to 1.
  void SetMasterVolume(float volume) { masterVolume_ = volume; }
  /// Holds every voice where it is (true) and writes silence, or lets them go on (false).
  void SetPaused(bool paused) { paused_ = paused; }

  /// Writes `frames` stereo frames, left then right, each -1 to 1, moving the voices on. A gain
  /// that changed since the last call is ramped across the frames, so moves make no clicks.
  void Mix(float* stereo, std::size_t frames);
  /// Lets go of the samples of finished voices (called outside the device's callback).
  void ReleaseFinished();

 private:
  struct Voice {
    std::uint64_t id = 0;  // 0: the slot is free
    std::shared_ptr<const SoundData> sound;
    const float* samples = nullptr;  // null: silence of the clip's length
    std::size_t frameCount = 0;      // in the clip's own frames
    double step = 1.0;               // clip frames per output frame at pitch 1
    double position = 0.0;           // in clip frames
    VoiceSettings settings;
    bool finished = false;
    bool heard = false;  // gains were applied before, so a change ramps from them
    StereoGains gains;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  Voice* FreeSlot();
  StereoGains TargetGains(const Voice& voice) const;
  void MixVoice(Voice& voice, float* stereo, std::size_t frames);

  int outputRate_;
  std::array<Voice, kVoiceCapacity> voices_;
  std::uint64_t nextId_ = 1;
  ListenerPose listener_;
  float masterVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
