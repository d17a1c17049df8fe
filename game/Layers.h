#pragma once
/// The layers the game puts its objects on, and how they meet in the physics world.

namespace engine {
class Engine;
}

namespace game {

/// The player's object.
inline constexpr int kPlayerLayer = 11;
/// Every animal's body.
inline constexpr int kAnimalLayer = 20;

/// Names the game's layers ("Player", "Animal") on `engine` and, when it has physics, keeps the
/// animals' kinematic bodies out of static geometry: they walk on the terrain by navigation,
/// never need to touch it, and the terrain's bounds would pair it with every one of them.
void SetUpLayers(engine::Engine& engine);

}  // namespace game
