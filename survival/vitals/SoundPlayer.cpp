/*
 * Picks a clip index by the selection method, plays that clip with random pitch and volume, and
 * stores the index in m_LastSoundPlayed, where the next in-sequence or exclude-last choice starts.
 */
#include "survival/vitals/SoundPlayer.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace Thornvale {

void SoundPlayer::Play(ItemSelectionMethod selectionMethod, engine::AudioSource* audioSource,
                       float volumeFactor) {
  if (!audioSource || m_Sounds.empty()) {
    return;
  }
  engine::Random& random = audioSource->GetEngine().GetRandom();
  const int count = static_cast<int>(m_Sounds.size());
  int index = 0;
  // A lone sound takes this branch because excluding it would leave nothing to pick.
  if (selectionMethod == ItemSelectionMethod::Randomly || count == 1) {
    index = random.Range(0, count);
  } else if (selectionMethod == ItemSelectionMethod::InSequence) {
    index = (m_LastSoundPlayed + 1) % count;
  } else {
    // The modulo keeps the index valid after the list shrinks: last 4 with 3 sounds gives 1.
    std::swap(m_Sounds[static_cast<std::size_t>(m_LastSoundPlayed % count)], m_Sounds[0]);
    index = random.Range(1, count);
  }
  audioSource->pitch = random.Range(m_PitchRange.x, m_PitchRange.y);
  audioSource->PlayOneShot(m_Sounds[static_cast<std::size_t>(index)],
                           random.Range(m_VolumeRange.x, m_VolumeRange.y) * volumeFactor);
  m_LastSoundPlayed = index;
}

}  // namespace Thornvale
