// spritegen: makes the game's sprites (data/sprites/*.png).
//   spritegen --write data/sprites   regenerate the files
//   spritegen --check data/sprites   are they up to date?

#include "tools/common/GeneratedFiles.h"
#include "tools/spritegen/Catalogue.h"
#include "tools/spritegen/PngFile.h"

int main(int argc, char** argv) {
  return tools::RunGenerator("spritegen", argc, argv, spritegen::MakeAllSprites,
                             [](const tools::Bytes& bytes) {
                               return spritegen::PngSoftware(bytes) == spritegen::kSoftware;
                             });
}
