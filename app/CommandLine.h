#pragma once
/// The `tallgrass` command line:
///
///   tallgrass [--headless] [--size WxH] [--gles] [--screenshot FILE] [--stats] [--step SECONDS]
///             [--seed N] [--data-dir DIR] [--log FILE] [--seconds S] [--script FILE]
///             [--scene NAME] [--assets DIR] [--ads house|off]
///   tallgrass [--data-dir DIR] prefs list | get KEY | set int|float|text KEY VALUE
///                                  | delete KEY | reset

#include <filesystem>
#include <ostream>

#include "engine/host/HeadlessHost.h"

namespace app {

/// Exit status of a command line that does not parse or holds a bad value.
inline constexpr int kBadCommandLine = 2;

/// Runs the command line `argv` (argv[0] is the program). Without --headless the game runs in
/// a window (RunWindowed; played until the window closes unless --seconds is given); with no
/// display the first line printed says so and the run is headless. The save
/// folder defaults to KeyValueStore::DefaultFolder(kSaveFolderName), the packaged data to
/// `dataFolder`; --scene opens that scene instead of the game's first one. A bad value prints one
/// error line to `err` and returns kBadCommandLine; otherwise returns what RunWindowed,
/// RunHeadless or RunPrefs returns.
int RunCommandLine(int argc, const char* const* argv, const engine::Game& game,
                   const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& err);

}  // namespace app
