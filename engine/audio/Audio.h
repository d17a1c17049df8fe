#pragma once
/// The audio module: the clip registry, the sound backend and the global pause.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Module.h"

namespace engine {

class Engine;

/// Plays in real time: the time scale does not touch sound, only the global pause holds it.
/// The engine passed in must outlive the module (it does when the module is added to it).
class Audio final : public Module {
 public:
  /// `backend` null: the silent backend.
  explicit Audio(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);

  /// Makes a clip of silence playable by name; registering a name again replaces the clip.
  /// `name` non-empty, `lengthSeconds` finite and >= 0.
  void RegisterClip(const std::string& name, double lengthSeconds);
  /// Makes `sound` playable by name (see ClipFolder.h for loading a folder of files);
  /// registering a name again replaces the clip. `name` non-empty, `sound` not null.
  void RegisterClip(const std::string& name, std::shared_ptr<const SoundData> sound);
  /// The registered clip, or null.
  const AudioClip* FindClip(const std::string& name) const;

  /// Holds every voice (true) or resumes them (false); voices started while paused wait too.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  /// The application left (true) or came back to (false) the foreground: every voice holds
  /// while suspended, and coming back leaves the global pause as it was. Engine suspend sets it.
  void SetSuspended(bool suspended);
  /// Holds every voice until SetSuspended(false).
  void OnSuspend() override { SetSuspended(true); }

  /// Scales every voice, 0 (silent) to 1 (clamped).
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }

  /// Starts a voice of the clip named `clipName`. An unknown name plays nothing and returns an
  /// empty id; it is logged as a warning the first time only. `who` names the player in the log.
  VoiceId StartVoice(const std::string& clipName, const VoiceSettings& settings,
                     const std::string& who);
  /// Names of the registered clips started since the module began, each once.
  const std::set<std::string>& StartedClips() const { return startedClips_; }
  /// The sound device voices run on.
  AudioBackend& Backend() { return *backend_; }

  PhaseSet Phases() const override { return {Phase::Audio}; }
  /// Moves the backend on by the frame's unscaled duration.
  void RunPhase(Phase phase, const GameTime& time) override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, AudioClip> clips_;
  std::set<std::string> warnedClips_;
  std::set<std::string> startedClips_;
  bool paused_ = false;
  bool suspended_ = false;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
