/*
 * Keeps a playhead for each voice and makes no sound, so clips still end after their playing time.
 * StartVoice adds an entry under a new id, and Advance moves the playheads and erases each
 * one-shot that reaches its end. Being in the map is what counts as playing, so calls with the id
 * of an erased voice find nothing and change nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

namespace engine {

// No voice is ever displaced to make room: the map grows with each start.
VoiceId SilentAudioBackend::StartVoice(const AudioClip& clip, const VoiceSettings& settings) {
  const VoiceId id{nextId_++};
  voices_[id.value] = Voice{clip.lengthSeconds, 0.0, settings};
  return id;
}

void SilentAudioBackend::StopVoice(VoiceId voice) { voices_.erase(voice.value); }

bool SilentAudioBackend::IsVoicePlaying(VoiceId voice) const {
  return voices_.count(voice.value) != 0;
}

void SilentAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice.value); it != voices_.end()) {
    it->second.settings.volume = volume;
  }
}

void SilentAudioBackend::SetVoicePitch(VoiceId voice, float pitch) {
  if (auto it = voices_.find(voice.value); it != voices_.end()) {
    it->second.settings.pitch = pitch;
  }
}

void SilentAudioBackend::SetVoicePosition(VoiceId voice, glm::vec3 position) {
  if (auto it = voices_.find(voice.value); it != voices_.end()) {
    if (auto& spatial = it->second.settings.spatial) {
      spatial->position = position;
    }
  }
}

void SilentAudioBackend::SetPaused(bool paused) { paused_ = paused; }

void SilentAudioBackend::Advance(double unscaledSeconds) {
  if (paused_ || unscaledSeconds <= 0.0) {
    return;
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    // Pitch scales the elapsed time: 0.5 s at pitch 2 moves the playhead by 1 s, so a 3 s clip
    // lasts 1.5 s.
    voice.playhead += unscaledSeconds * voice.settings.pitch;
    if (voice.playhead >= voice.lengthSeconds && !voice.settings.loop) {
      // erase returns the following entry, so the increment at the loop's end must be skipped.
      it = voices_.erase(it);
      continue;
    }
    // A loop keeps its overshoot: a playhead of 2.5 s in a 2 s clip wraps to 0.5 s.
    if (voice.playhead >= voice.lengthSeconds) {
      // A looping clip of no length has nothing to wrap; it simply keeps playing.
      voice.playhead =
          voice.lengthSeconds > 0.0 ? std::fmod(voice.playhead, voice.lengthSeconds) : 0.0;
    }
    ++it;
  }
}

// For a loop this is the place within the clip, not the total time played.
std::optional<double> SilentAudioBackend::Playhead(VoiceId voice) const {
  auto it = voices_.find(voice.value);
  return it == voices_.end() ? std::nullopt : std::optional<double>(it->second.playhead);
}

std::optional<VoiceSettings> SilentAudioBackend::Settings(VoiceId voice) const {
  auto it = voices_.find(voice.value);
  return it == voices_.end() ? std::nullopt : std::optional<VoiceSettings>(it->second.settings);
}

std::vector<VoiceId> SilentAudioBackend::VoiceIds() const {
  std::vector<VoiceId> ids;
  ids.reserve(voices_.size());
  for (const auto& [id, voice] : voices_) {
    ids.push_back(VoiceId{id});
  }
  return ids;
}

}  // namespace engine
