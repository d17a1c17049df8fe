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

  /// Makes a clip playable by name; registering a name again replaces its length.
  /// `name` non-empty, `lengthSeconds` finite and >= 0.
  void RegisterClip(const std::string& name, double lengthSeconds);
  /// The registered clip, or null.
  const AudioClip* FindClip(const std::string& name) const;

  /// Holds every voice (true) or resumes them (false); voices started while paused wait too.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

  /// Starts a voice of the clip named `clipName`. An unknown name plays nothing and returns an
  /// empty id; it is logged as a warning the first time only. `who` names the player in the log.
  VoiceId StartVoice(const std::string& clipName, const VoiceSettings& settings,
                     const std::string& who);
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
  bool paused_ = false;
};

}  // namespace engine
