// tallgrass: picks the host (only the headless one exists so far) and runs the game's scenes.

#include <csignal>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Product.h"
#include "kit/PlayerCommands.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  // Under a file-size limit (ulimit -f) an over-large write would kill the game with SIGXFSZ;
  // ignored, it fails with EFBIG and takes the save's and the navigation cache's own "could not
  // write" paths.
  std::signal(SIGXFSZ, SIG_IGN);
  const engine::Game game{app::kProgramName, app::StoreOptions(), scenes::RegisterAll,
                          scenes::FirstScene(), kit::PlayerCommands()};
  return app::RunCommandLine(argc, argv, game, TALLGRASS_DATA_DIR, std::cout, std::cerr);
}
