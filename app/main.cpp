// tallgrass: picks the host (only the headless one exists so far) and runs the game's scenes.

#include <iostream>

#include "app/CommandLine.h"
#include "app/Product.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  const engine::Game game{
      app::kProgramName, app::StoreOptions(), scenes::RegisterAll, scenes::FirstScene(), {}};
  return app::RunCommandLine(argc, argv, game, TALLGRASS_DATA_DIR, std::cout, std::cerr);
}
