#pragma once
/// The minimap's ground for a generated world: its own colours seen from above, with the tree
/// cover, the rocks and the rim beyond where the hunter may roam.

#include "game/hud/MinimapGround.h"

namespace scenes {

namespace world {
struct World;
}

/// Metres between the map's colour samples.
inline constexpr float kMinimapMetresPerSample = 2.0f;

/// Made once per world: the ground coloured as it is drawn (by height and slope), darker green
/// under the trees' crowns, grey on rocks, and darkened beyond the playable square.
game::MinimapGround MinimapGroundOf(const world::World& world);

}  // namespace scenes
