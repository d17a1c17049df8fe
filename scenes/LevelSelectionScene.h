#pragma once
/// The "LevelSelection" scene: one button per level, locked beyond the highest unlocked level,
/// the mission start dialog, the timed-hunt button and the way back to the menu.

#include <cstddef>

namespace engine {
class Engine;
}

namespace scenes {

/// Builds the scene with `levelCount` level buttons.
void BuildLevelSelection(engine::Engine& engine, std::size_t levelCount);

}  // namespace scenes
