#pragma once
/// The sound device of the windowed game: SDL2's audio output, mixed in SDL's callback.

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"

namespace engine {

class Log;
class Mixer;

/// Plays voices through the default output device. Voices move with the device's clock, not
/// with Advance, which only lets go of finished voices. Needs SDL's audio subsystem only.
class SdlAudioBackend final : public AudioBackend {
 public:
  /// Opens the default output device (stereo, at the device's own rate), or says why not.
  static Result<std::unique_ptr<SdlAudioBackend>> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  /// Frames per second the device plays.
  int OutputRate() const;
  /// The SDL driver in use ("pulseaudio", "alsa", "disk" ...).
  const char* DriverName() const;

  VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetVoicePitch(VoiceId voice, float pitch) override;
  void SetVoicePosition(VoiceId voice, glm::vec3 position) override;
  void SetListener(const ListenerPose& listener) override;
  void SetMasterVolume(float volume) override;
  void SetPaused(bool paused) override;
  void Advance(double unscaledSeconds) override;

 private:
  struct Device;
  SdlAudioBackend(std::unique_ptr<Device> device, Mixer& mixer);

  std::unique_ptr<Device> device_;
  Mixer& mixer_;  // the device's mixer, which lives as long as the device
};

/// The SDL backend when an output device opens; otherwise the silent backend, after one log
/// line saying why (machines without sound, such as CI, run silent).
std::unique_ptr<AudioBackend> OpenSoundDevice(Log& log);

}  // namespace engine
