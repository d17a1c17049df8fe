#pragma once
/// What the player sees of the generated world: the ground coloured by height and slope,
/// trees and rocks in instanced batches, the sky with its haze, and the sun.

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

}  // namespace scenes::world
