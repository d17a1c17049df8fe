#pragma once
/// What each level's group holds besides its tally: its animals, its wave spawners with their
/// templates and spawn points, and the props that move on their own.

#include "scenes/AnimalTemplates.h"
#include "scenes/LevelData.h"
#include "scenes/world/World.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace scenes {

/// Fills `group` (the level's switched-off group) with the level's animals (named after their
/// tags: "Level1/Stag") and spawners (whose animals are named after the tag with a running
/// number: "Level9/Elephant2"), placed on the ground around the level's clearing.
void BuildLevelAnimals(engine::Engine& engine, const world::World& world,
                       const AnimatorGraphs& graphs, const LevelData& level, engine::Object& group);

/// The props of the outdoor scene: the ranger's jeep with its turning wheels and rear camera,
/// the lookout camera, the rock ledge whose climb collider a trigger switches on, and a stray
/// dog that runs at the player without navigation; placed in the clearing of `level`.
void BuildProps(engine::Engine& engine, const world::World& world, const LevelData& level,
                engine::Object& group, engine::Object& player);

}  // namespace scenes
