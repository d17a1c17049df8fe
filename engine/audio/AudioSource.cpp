/*
 * Turns the component's fields into voice settings and keeps the ids of the voices started from
 * them. Play and PlayOneShot start voices through the Audio module, Update compares the fields
 * with the values last sent and calls the backend only on a difference, and Stop, which OnDisable
 * also runs, ends them all. The id of a finished voice may linger until Update or PlayOneShot
 * drops it; the backend ignores such ids.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

bool AudioSource::CanPlay(const char* what) const {
  if (IsActiveAndEnabled()) {
    return true;
  }
  GetEngine().GetLog().Warning(std::string(what) + " refused: AudioSource on " +
                               GetObject().Path() + " is disabled or inactive");
  return false;
}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

float AudioSource::EffectivePitch() const {
  // Also turns NaN into the low end: comparisons with NaN fail, so clamp would pass it through.
  return pitch >= kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;
}

// Volume and looping come from the caller because one-shots scale the one and never use the other;
// pitch and place are worked out alike for both kinds of voice.
VoiceSettings AudioSource::SettingsFor(float volume, bool loops) const {
  VoiceSettings settings{volume, EffectivePitch(), loops, std::nullopt};
  if (spatial) {
    // Also turns NaN distances into the smallest sensible ones.
    const float nearest = minDistance >= 0.01f ? minDistance : 0.01f;
    // A far distance that is not beyond the near one is replaced: minDistance 5 with maxDistance 2
    // gives 5 and 5.01.
    const float farthest = maxDistance > nearest ? maxDistance : nearest + 0.01f;
    settings.spatial = SpatialSettings{GetTransform().Position(), nearest, farthest};
  }
  return settings;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) {
    return;
  }
  Audio& audio = GetEngine().Get<Audio>();
  // The old main voice has to be stopped before its id is overwritten below, or nothing could
  // reach it any more.
  audio.Backend().StopVoice(voices_.main);
  const VoiceSettings settings = SettingsFor(EffectiveVolume(), loop);
  voices_.sentVolume = settings.volume;
  voices_.sentPitch = settings.pitch;
  voices_.sentPosition = GetTransform().Position();
  voices_.main = audio.StartVoice(clip, settings, GetObject().Path());
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (!CanPlay("PlayOneShot")) {
    return;
  }
  DropFinishedOneShots();
  // The scale is kept with the voice so that Update can apply it again: volume 0.8 at scale 0.5
  // starts at 0.4, and lowering volume to 0.6 later sends 0.3.
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  const VoiceId voice = GetEngine().Get<Audio>().StartVoice(
      clipName, SettingsFor(EffectiveVolume() * scale, false), GetObject().Path());
  // An empty id means that no voice started, so there is nothing to follow.
  if (voice) {
    voices_.oneShots.push_back({voice, scale});
  }
}

void AudioSource::Stop() {
  if (!HasVoices()) {
    return;
  }
  AudioBackend& backend = GetEngine().Get<Audio>().Backend();
  backend.StopVoice(voices_.main);
  voices_.main = {};
  for (const OneShot& shot : voices_.oneShots) {
    backend.StopVoice(shot.voice);
  }
  voices_.oneShots.clear();
}

bool AudioSource::IsPlaying() const {
  if (!HasVoices()) {
    return false;
  }
  // The backend is asked because a stored id can outlast its voice until the next clean-up.
  const AudioBackend& backend = GetEngine().Get<Audio>().Backend();
  if (backend.IsVoicePlaying(voices_.main)) {
    return true;
  }
  return std::any_of(
      voices_.oneShots.begin(), voices_.oneShots.end(),
      [&backend](const OneShot& shot) { return backend.IsVoicePlaying(shot.voice); });
}

void AudioSource::OnEnable() {
  if (playOnAwake) {
    Play();
  }
}

void AudioSource::Update() {
  if (!HasVoices()) {
    return;
  }
  DropFinishedOneShots();
  AudioBackend& backend = GetEngine().Get<Audio>().Backend();
  if (spatial) {
    const glm::vec3 position = GetTransform().Position();
    if (position != voices_.sentPosition) {
      // A voice started while the source was not spatial keeps playing in both ears alike.
      backend.SetVoicePosition(voices_.main, position);
      for (const OneShot& shot : voices_.oneShots) {
        backend.SetVoicePosition(shot.voice, position);
      }
      voices_.sentPosition = position;
    }
  }
  const float newVolume = EffectiveVolume();
  const float newPitch = EffectivePitch();
  // The clamped values are compared, so raising volume from 1 to 2 sends nothing.
  if (newVolume == voices_.sentVolume && newPitch == voices_.sentPitch) {
    return;
  }
  backend.SetVoiceVolume(voices_.main, newVolume);
  backend.SetVoicePitch(voices_.main, newPitch);
  for (const OneShot& shot : voices_.oneShots) {
    backend.SetVoiceVolume(shot.voice, newVolume * shot.volumeScale);
    backend.SetVoicePitch(shot.voice, newPitch);
  }
  voices_.sentVolume = newVolume;
  voices_.sentPitch = newPitch;
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::HasVoices() const {
  // Lets a silent source come and go without touching the Audio module.
  return voices_.main || !voices_.oneShots.empty();
}

// Forgets the ids of voices that are over. Once none is left, HasVoices is false and Update
// returns at its first check.
void AudioSource::DropFinishedOneShots() {
  const AudioBackend& backend = GetEngine().Get<Audio>().Backend();
  std::erase_if(voices_.oneShots,
                [&backend](const OneShot& shot) { return !backend.IsVoicePlaying(shot.voice); });
  if (!backend.IsVoicePlaying(voices_.main)) {
    voices_.main = {};
  }
}

}  // namespace engine
