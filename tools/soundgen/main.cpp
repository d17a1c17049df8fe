// soundgen: makes the game's sounds (data/sounds/*.wav).
//   soundgen --write data/sounds   regenerate the files
//   soundgen --check data/sounds   are they up to date?

#include <exception>
#include <iostream>
#include <string>

#include "tools/soundgen/Catalogue.h"
#include "tools/soundgen/Wav.h"

// Builds the sounds in memory, then hands the same set to the writer or the checker; exits with 0
// on success, 1 on a failed result or exception, 2 on bad usage.
int main(int argc, char** argv) {
  // A wrong argument count leaves this empty, so the usage test also guards argv[2].
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "--write" && mode != "--check") {
    std::cerr << "usage: soundgen (--write|--check) FOLDER\n";
    return 2;
  }
  try {
    const auto files = soundgen::MakeAllSounds();
    // Ownership is judged by the software name read from the file's bytes, not by its file name.
    const auto madeByUs = [](const tools::Bytes& bytes) {
      return soundgen::WavSoftware(bytes) == soundgen::kSoftware;
    };
    const bool ok = mode == "--write" ? tools::WriteGenerated(argv[2], files, madeByUs, std::cout)
                                      : tools::CheckGenerated(argv[2], files, madeByUs, std::cerr);
    if (!ok && mode == "--check") {
      std::cerr << "regenerate with: cmake --build <build folder> --target regenerate-assets\n";
    }
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "soundgen: " << error.what() << "\n";
    return 1;
  }
}
