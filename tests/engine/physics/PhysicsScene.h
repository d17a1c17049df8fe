#pragma once
// Small headless scenes for the physics tests: an engine with the physics module, helpers that
// place colliders, and a component that records trigger enters.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace physicstest {

/// Writes the name of every object that enters its object's trigger.
class TriggerLog : public engine::Behaviour<TriggerLog> {
 public:
  static void Describe(engine::TypeBuilder<TriggerLog>& type) { type.Name("TriggerLog"); }
  void OnTriggerEnter(engine::Object& other) override {
    entered.push_back(other.Name());
    if (onEnter) {
      onEnter(other);
    }
  }
  std::vector<std::string> entered;
  std::function<void(engine::Object&)> onEnter;
};

/// A heightfield of `cells` × `cells` cells of `cellSize` metres whose height is `height(x, z)`
/// at each sample (x and z in metres from the grid's corner).
inline engine::Heightfield MakeGrid(int cells, float cellSize,
                                    const std::function<float(float, float)>& height) {
  engine::Heightfield grid;
  grid.columns = cells + 1;
  grid.rows = cells + 1;
  grid.cellSize = cellSize;
  for (int z = 0; z < grid.rows; ++z) {
    for (int x = 0; x < grid.columns; ++x) {
      grid.heights.push_back(
          height(static_cast<float>(x) * cellSize, static_cast<float>(z) * cellSize));
    }
  }
  return grid;
}

/// Layers the tests put walkers and herd animals on. The scene keeps the herd's kinematic
/// bodies apart from static geometry, as a game with a herd on the terrain does.
inline constexpr int kPlayerLayer = 11;
inline constexpr int kAnimalLayer = 20;

class PhysicsScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  PhysicsScene() : physics(engine.AddModule(std::make_unique<engine::Physics>(engine))) {
    engine::LayerCollisionMatrix layers;
    layers.SetKinematicApartFromStatic(kAnimalLayer, true);
    physics.SetLayerCollisions(layers);
  }

  engine::Object& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1),
                      bool trigger = false, int layer = engine::kDefaultLayer) {
    engine::Object& object = engine.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.SetLayer(layer);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return object;
  }

  engine::Object& Sphere(const std::string& name, glm::vec3 position, float radius,
                         int layer = engine::kDefaultLayer) {
    engine::Object& object = engine.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.SetLayer(layer);
    object.AddComponent<engine::SphereCollider>().radius = radius;
    return object;
  }

  /// A square ground of `cells` cells of 1 m centred on the origin, at height `height(x, z)`
  /// for world x and z.
  engine::Object& Ground(int cells, const std::function<float(float, float)>& height) {
    const float half = static_cast<float>(cells) * 0.5f;
    engine::Object& object = engine.CreateObject("Ground");
    object.GetTransform().SetPosition({-half, 0.0f, -half});
    object.AddComponent<engine::TerrainCollider>().SetHeightfield(
        MakeGrid(cells, 1.0f, [&](float x, float z) { return height(x - half, z - half); }));
    return object;
  }

  engine::Rigidbody& Body(engine::Object& object, bool kinematic) {
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.isKinematic = kinematic;
    return body;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.Step(kFrame);
    }
  }

  engine::Engine engine;
  engine::Physics& physics;
};

}  // namespace physicstest
