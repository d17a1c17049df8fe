#pragma once
/// The audio backend of the headless host and of tests: no sound, only voices keeping time.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Voices with a playhead moved by Advance (real seconds × pitch), standing still while paused.
class SilentAudioBackend final : public AudioBackend {
 public:
  VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetVoicePitch(VoiceId voice, float pitch) override;
  void SetVoicePosition(VoiceId voice, glm::vec3 position) override;
  void SetListener(const ListenerPose& listener) override { listener_ = listener; }
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  void SetPaused(bool paused) override;
  void Advance(double unscaledSeconds) override;

  /// Seconds into the clip of a playing voice (wrapped for loops), or nullopt.
  std::optional<double> Playhead(VoiceId voice) const;
  /// The current settings of a playing voice, or nullopt.
  std::optional<VoiceSettings> Settings(VoiceId voice) const;
  /// Voices playing now, oldest first.
  std::vector<VoiceId> VoiceIds() const;
  /// The ears as last placed.
  const ListenerPose& Listener() const { return listener_; }
  /// The master volume as last set.
  float MasterVolume() const { return masterVolume_; }

 private:
  struct Voice {
    double lengthSeconds = 0.0;
    double playhead = 0.0;  // seconds into the clip
    VoiceSettings settings;
  };

  std::map<std::uint64_t, Voice> voices_;  // by id, so oldest first
  std::uint64_t nextId_ = 1;
  bool paused_ = false;
  ListenerPose listener_;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
