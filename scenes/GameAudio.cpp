/*
 * Loads the sound files into the audio module and hands a loading failure on to the caller.
 */
#include "scenes/GameAudio.h"

#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/Assets.h"

namespace scenes {

engine::Result<void> RegisterGameAudio(engine::Engine& engine) {
  auto* audio = engine.Find<engine::Audio>();
  // An engine without audio counts as success, and the folder is not read.
  if (!audio) {
    return {};
  }
  engine::Result<std::size_t> loaded =
      engine::LoadClipFolder(*audio, engine.Get<engine::Assets>(), "sounds");
  if (!loaded) {
    return std::move(loaded).TakeFailure();
  }
  return {};
}

}  // namespace scenes
