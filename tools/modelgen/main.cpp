// modelgen: makes the game's models (data/models/*.glb).
//   modelgen --animators data/animators.json --write data/models   regenerate the files
//   modelgen --animators data/animators.json --check data/models   are they up to date?

#include <exception>
#include <iostream>
#include <string>

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/Glb.h"

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] and argv[3] are read only when they exist. Wrong usage
  // returns 2, which keeps it apart from the 1 of a failed run.
  if (argc != 5 || std::string(argv[1]) != "--animators" ||
      (std::string(argv[3]) != "--write" && std::string(argv[3]) != "--check")) {
    std::cerr << "usage: modelgen --animators FILE (--write|--check) FOLDER\n";
    return 2;
  }
  try {
    const auto files = modelgen::MakeAllModels(modelgen::ReadClips(argv[2]));
    // Tells the folder functions which existing files carry this tool's own generator mark, judged
    // from their bytes.
    const auto madeByUs = [](const tools::Bytes& bytes) {
      return modelgen::GlbGenerator(bytes) == modelgen::kGenerator;
    };
    const bool ok = std::string(argv[3]) == "--write"
                        ? tools::WriteGenerated(argv[4], files, madeByUs, std::cout)
                        : tools::CheckGenerated(argv[4], files, madeByUs, std::cerr);
    // The hint belongs to --check alone, since a failed --write would not be helped by writing
    // again.
    if (!ok && std::string(argv[3]) == "--check") {
      std::cerr << "regenerate with: cmake --build <build folder> --target regenerate-assets\n";
    }
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "modelgen: " << error.what() << "\n";
    return 1;
  }
}
