#include "scenes/GameAudio.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace scenes {

void RegisterGameAudio(engine::Engine& engine) {
  if (auto* audio = engine.Find<engine::Audio>()) {
    audio->RegisterClip(kButtonClick, 0.15);
    audio->RegisterClip(kMenuMusic, 96.0);
    audio->RegisterClip(kGamePlayMusic, 142.0);
    audio->RegisterClip(kPainBig, 0.8);
  }
}

}  // namespace scenes
