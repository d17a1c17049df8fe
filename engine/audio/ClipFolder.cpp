/*
 * Goes through the listed WAV names, decodes those directly inside the folder and registers each
 * with the Audio module, stopping at the first failure.
 */
#include "engine/audio/ClipFolder.h"

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/WavReader.h"
#include "engine/services/Assets.h"

namespace engine {

Result<std::size_t> LoadClipFolder(Audio& audio, const Assets& assets, std::string_view folder) {
  constexpr std::string_view kExtension = ".wav";
  const std::string prefix = std::string(folder) + "/";
  std::size_t registered = 0;
  for (const std::string& name : assets.List(kExtension)) {
    // For "sounds", "sounds/Hit.wav" passes; "sounds/ui/Hit.wav" has a further slash and
    // "music/Hit.wav" another prefix.
    const bool inFolder = name.starts_with(prefix) && name.find('/', prefix.size()) == name.npos;
    // The size check skips a file called just ".wav", whose clip name would be empty.
    if (!inFolder || name.size() == prefix.size() + kExtension.size()) {
      continue;
    }
    Result<std::string> bytes = assets.LoadText(name);
    if (!bytes) {
      return Failure{bytes.Error()};
    }
    Result<SoundData> sound = ReadWav(*bytes, "Sound '" + name + "'");
    if (!sound) {
      return Failure{sound.Error()};
    }
    const std::string clip =
        name.substr(prefix.size(), name.size() - prefix.size() - kExtension.size());
    audio.RegisterClip(clip, std::make_shared<const SoundData>(std::move(*sound)));
    ++registered;
  }
  return registered;
}

}  // namespace engine
