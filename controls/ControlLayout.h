#pragma once
/// Where the player put each movable control of the gameplay screen, as stored: a text flag
/// that reads "true" once the control has been moved, and its x, y, z in screen pixels.

#include <cstddef>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "game/StoreKeys.h"

namespace engine {
class KeyValueStore;
}

namespace controls {

/// The stored position of `button`, or nothing when the player has not moved it (its flag
/// holds anything but exactly "true"; the position keys are not read then).
std::optional<glm::vec3> StoredPosition(const engine::KeyValueStore& store,
                                        const game::keys::ControlButtonKeys& button);
/// Marks `button` as moved and stores `position` under its three position keys.
void StorePosition(engine::KeyValueStore& store, const game::keys::ControlButtonKeys& button,
                   glm::vec3 position);
/// Deletes the flag and position keys of all eleven controls: each goes back to its place in
/// the screen's layout.
void ResetStoredLayout(engine::KeyValueStore& store);
/// The position key of `button` for `axis` ('X', 'Y' or 'Z'): "FireX".
std::string PositionKey(const game::keys::ControlButtonKeys& button, char axis);

}  // namespace controls
