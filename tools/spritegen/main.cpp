// spritegen: makes the game's sprites (data/sprites/*.png).
//   spritegen --write data/sprites   regenerate the files
//   spritegen --check data/sprites   are they up to date?

#include <exception>
#include <iostream>
#include <string>

#include "tools/spritegen/Catalogue.h"
#include "tools/spritegen/PngFile.h"

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "--write" && mode != "--check") {
    std::cerr << "usage: spritegen (--write|--check) FOLDER\n";
    return 2;
  }
  try {
    const auto files = spritegen::MakeAllSprites();
    const auto madeByUs = [](const tools::Bytes& bytes) {
      return spritegen::PngSoftware(bytes) == spritegen::kSoftware;
    };
    const bool ok = mode == "--write" ? tools::WriteGenerated(argv[2], files, madeByUs, std::cout)
                                      : tools::CheckGenerated(argv[2], files, madeByUs, std::cerr);
    if (!ok && mode == "--check") {
      std::cerr << "regenerate with: cmake --build <build folder> --target regenerate-assets\n";
    }
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "spritegen: " << error.what() << "\n";
    return 1;
  }
}
