#pragma once
/// Reads the game's sound files: RIFF WAVE, 16-bit PCM, mono.

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

namespace engine {

/// The samples of the WAV file held in `bytes`, or an error line that begins with `what` (the
/// file's name) and names the chunk or field at fault.
Result<SoundData> ReadWav(std::string_view bytes, std::string_view what);

}  // namespace engine
