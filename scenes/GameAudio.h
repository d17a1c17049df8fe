#pragma once
/// The game's sounds: every file of data/sounds is a clip named after it; these are the ones the
/// scenes play themselves.

#include "engine/core/Result.h"

namespace engine {
class Engine;
}

namespace scenes {

/// The menus' button click.
inline constexpr const char* kButtonClick = "ButtonClick";
/// The quiet wind and birds under the menus and the hunt, played looping.
inline constexpr const char* kAmbientLoop = "AmbientLoop";

/// Reads every sound of data/sounds into the engine's audio module (when it has one); a file
/// it cannot read is the one-line error naming it.
engine::Result<void> RegisterGameAudio(engine::Engine& engine);

}  // namespace scenes
