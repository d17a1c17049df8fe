#pragma once
/// Who the program is: the names and numbers that make the engine's host this game's program.

#include "engine/store/KeyValueStore.h"

namespace app {

/// The program's name, in its help and in front of its error lines.
inline constexpr const char* kProgramName = "tallgrass";
/// One line about the program, at the top of its help.
inline constexpr const char* kDescription = "Tallgrass, a first-person hunting game";
/// The save folder's name inside the user's data folder.
inline constexpr const char* kSaveFolderName = "tallgrass";

/// What the save store knows of the game: its application id ("TGPR" in the file header, so that
/// a file of another program is never taken for a save) and its name in messages.
inline engine::StoreOptions StoreOptions() { return {0x54475052, "Tallgrass"}; }

}  // namespace app
