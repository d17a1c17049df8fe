#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine),
      backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

void Audio::RegisterClip(const std::string& name, double lengthSeconds) {
  TG_ASSERT(!name.empty(), "an audio clip needs a name");
  TG_ASSERT(std::isfinite(lengthSeconds) && lengthSeconds >= 0.0,
            "an audio clip's length is finite and >= 0 seconds");
  clips_[name] = AudioClip{name, lengthSeconds, nullptr};
}

void Audio::RegisterClip(const std::string& name, std::shared_ptr<const SoundData> sound) {
  TG_ASSERT(!name.empty(), "an audio clip needs a name");
  TG_ASSERT(sound != nullptr, "an audio clip needs its sound");
  const double length = sound->Seconds();
  clips_[name] = AudioClip{name, length, std::move(sound)};
}

const AudioClip* Audio::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

void Audio::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused_ || suspended_);
}

void Audio::SetSuspended(bool suspended) {
  suspended_ = suspended;
  backend_->SetPaused(paused_ || suspended_);
}

void Audio::SetMasterVolume(float volume) {
  // NaN reads as silence rather than slipping through the clamp.
  masterVolume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
  backend_->SetMasterVolume(masterVolume_);
}

VoiceId Audio::StartVoice(const std::string& clipName, const VoiceSettings& settings,
                          const std::string& who) {
  const AudioClip* clip = FindClip(clipName);
  if (!clip) {
    // A missing clip is a content slip, not a reason to flood the log every click.
    if (warnedClips_.insert(clipName).second) {
      engine_.GetLog().Warning("Audio clip '" + clipName + "' is not registered (played by " + who +
                               "); nothing plays");
    }
    return {};
  }
  startedClips_.insert(clipName);
  return backend_->StartVoice(*clip, settings);
}

void Audio::RunPhase(Phase, const GameTime& time) {
  // Before any game code of the frame runs, so a voice started during the previous frame is
  // moved on by exactly the time that passed since then.
  backend_->Advance(time.UnscaledDeltaTime());
}

}  // namespace engine
