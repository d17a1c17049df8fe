#pragma once
/// Puts a generated world into an engine scene as objects with colliders.

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace scenes::world {

struct World;

/// Creates "World" with "Terrain" (a TerrainCollider), "Boundary" (a BoxCollider per wall),
/// "Trees" (a CapsuleCollider trunk per tree) and "Rocks" (a SphereCollider per rock), all
/// static, on the default layer. Returns the "World" object.
engine::Object& BuildWorld(engine::Engine& engine, const World& world);

}  // namespace scenes::world
