#pragma once
/// A small list of sounds played one at a time on an audio source, with random volume and pitch.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class AudioSource;
}

namespace Thornvale {

/// How the next sound of a list is chosen.
enum class ItemSelectionMethod : int { Randomly = 0, RandomlyButExcludeLast = 1, InSequence = 2 };

struct SoundPlayer {
  /// Names of registered clips.
  std::vector<std::string> m_Sounds;
  /// Volume drawn from (min, max), then scaled by the caller's factor.
  glm::vec2 m_VolumeRange{0.5f, 0.75f};
  /// Pitch drawn from (min, max).
  glm::vec2 m_PitchRange{0.9f, 1.1f};
  /// Index of the clip played last.
  int m_LastSoundPlayed = 0;

  /// Plays one clip once on `audioSource`, over whatever it plays; nothing without a source or
  /// sounds. RandomlyButExcludeLast reorders the list: the last clip moves to the front and the
  /// pick comes from the others.
  void Play(ItemSelectionMethod selectionMethod, engine::AudioSource* audioSource,
            float volumeFactor);
};

}  // namespace Thornvale
