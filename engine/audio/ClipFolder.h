#pragma once
/// Sounds are data: every WAV file of a data folder becomes a clip named after its file.

#include <cstddef>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class Assets;
class Audio;

/// Registers each ".wav" file directly inside the data folder `folder` ("sounds"; none when it
/// does not exist) as the clip named after the file less ".wav" ("sounds/ButtonClick.wav" plays
/// as "ButtonClick"). Returns how many were registered; an unreadable or malformed file fails
/// the load with a line naming it, leaving the clips read before it registered.
Result<std::size_t> LoadClipFolder(Audio& audio, const Assets& assets, std::string_view folder);

}  // namespace engine
