// soundgen: makes the game's sounds (data/sounds/*.wav).
//   soundgen --write data/sounds   regenerate the files
//   soundgen --check data/sounds   are they up to date?

#include "tools/common/GeneratedFiles.h"
#include "tools/soundgen/Catalogue.h"
#include "tools/soundgen/Wav.h"

int main(int argc, char** argv) {
  return tools::RunGenerator("soundgen", argc, argv, soundgen::MakeAllSounds,
                             [](const tools::Bytes& bytes) {
                               return soundgen::WavSoftware(bytes) == soundgen::kSoftware;
                             });
}
