// tallgrass: picks the host (only the headless one exists so far) and runs the game's scenes.

#include <iostream>

#include "engine/host/CommandLine.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  const engine::Game game{scenes::RegisterAll, scenes::FirstScene()};
  return engine::RunCommandLine(argc, argv, game, TALLGRASS_DATA_DIR, std::cout, std::cerr);
}
