#pragma once
/// A component that plays clips of the audio module: one main voice plus overlapping one-shots.

#include <string>

#include <glm/vec3.hpp>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class Audio;

/// Plays while its object is active: switching the object off (or destroying it) stops every
/// voice, switching it on starts `clip` again when `playOnAwake` is set. Needs the engine's
/// Audio module. Volume, pitch, mute and (for spatial sources) the object's position reach
/// playing voices in the next Update. A shot, say: `source.spatial = true; source.clip =
/// "ShotPistol"; source.Play();` (clip names are the files of data/sounds, less ".wav").
class AudioSource : public Behaviour<AudioSource> {
 public:
  /// Lowest and highest playback rate; `pitch` is clamped into this range when used.
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 3.0f;

  /// Name of the registered clip Play starts.
  std::string clip;
  /// Loudness, 0 to 1 (clamped when used).
  float volume = 1.0f;
  /// Playback rate, kMinPitch to kMaxPitch; a clip lasts its length / pitch.
  float pitch = 1.0f;
  /// The main voice starts over at the clip's end.
  bool loop = false;
  /// Play when enabled (on creation and each time the object is switched back on).
  bool playOnAwake = false;
  /// Plays at volume 0 (time still runs).
  bool mute = false;
  /// Heard from the object's world position, fading with distance and panned between the ears
  /// of the AudioListener; off, the sound plays in both ears alike (menus, music).
  bool spatial = false;
  /// Metres within which a spatial sound plays at full volume, > 0 (raised to 0.01 when used).
  float minDistance = 1.0f;
  /// Metres from which a spatial sound is silent, > minDistance (raised above it when used).
  float maxDistance = 80.0f;

  static void Describe(TypeBuilder<AudioSource>& type) {
    type.Name("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatial", &AudioSource::spatial)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
  }

  /// Starts `clip` from the beginning, replacing the main voice (one-shots keep playing).
  /// Refused with a warning while the source is disabled or its object inactive.
  void Play();
  /// Plays `clipName` once on top of whatever plays, at volume × `volumeScale` (0 to 1),
  /// without looping; same refusals as Play.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  /// Stops the main voice and every one-shot.
  void Stop();
  /// True while the main voice or any one-shot plays (also while audio is globally paused).
  bool IsPlaying() const;

  /// Plays `clip` when `playOnAwake` is set.
  void OnEnable() override;
  /// Passes volume, pitch, mute and position changes on to the playing voices.
  void Update() override;
  /// Stops every voice.
  void OnDisable() override;

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale = 1.0f;
  };
  // Voices belong to this instance only: a copy made by Instantiate starts silent.
  struct Voices {
    Voices() = default;
    Voices(const Voices&) {}
    Voices& operator=(const Voices&) = delete;

    VoiceId main;
    std::vector<OneShot> oneShots;
    float sentVolume = 1.0f;  // what the backend was last told, for the main voice
    float sentPitch = 1.0f;
    glm::vec3 sentPosition{0.0f};
  };

  bool CanPlay(const char* what) const;
  bool HasVoices() const;
  float EffectiveVolume() const;
  float EffectivePitch() const;
  VoiceSettings SettingsFor(float volume, bool loops) const;
  void DropFinishedOneShots();

  Voices voices_;
};

}  // namespace engine
