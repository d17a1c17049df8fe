#pragma once
/// What the player sees of the generated world: the ground coloured by height and slope,
/// trees and rocks in instanced batches, the sky with its haze, and the sun.

#include <glm/vec3.hpp>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace scenes::world {

struct World;

/// Adds to `root` (the "World" object): a MeshRenderer on its "Terrain" child, "TreeBatches"
/// and "RockBatches" with one InstancedBatch per model kind, "Sky" with the sky and "Sun"
/// with the light. Tree and rock kinds are picked from the obstacle's position, so the same
/// world always looks the same. A model that cannot be read is logged (ModelLibrary) and its
/// obstacles are left undrawn.
void AddWorldVisuals(engine::Engine& engine, engine::Object& root, const World& world);

/// The ground's colour at `height` metres, on a slope of `steepness` (0 flat, 1 a wall; one
/// minus the squared up part of the ground's normal), lightened or darkened by `variation`
/// (0..1, 0.5 leaves it as it is).
glm::vec3 GroundColour(float height, float steepness, float variation);

}  // namespace scenes::world
