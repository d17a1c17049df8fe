/*
 * Hands the object's world position and rotation to the audio backend as the listener's pose, on
 * being enabled and on each Update.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void AudioListener::OnEnable() { PlaceEars(); }

void AudioListener::Update() { PlaceEars(); }

void AudioListener::PlaceEars() const {
  const Transform& transform = GetTransform();
  GetEngine().Get<Audio>().Backend().SetListener({transform.Position(), transform.Rotation()});
}

}  // namespace engine
