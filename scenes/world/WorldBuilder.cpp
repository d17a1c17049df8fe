/*
 * Turns finished world data into scene objects whose colliders make the ground, walls, trees and
 * rocks solid. BuildWorld creates each parent before its children, because an object is attached
 * to its parent at creation. The obstacle list mixes trees and rocks, so a single pass sorts them
 * under two group objects. The world is only read, and no meshes are added here.
 */
#include "scenes/world/WorldBuilder.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "scenes/world/World.h"

namespace scenes::world {

namespace {

// Trunks reach this far into the ground: the collision surface between samples is flat
// triangles, a little below the blended heights the obstacles were placed on.
constexpr float kTrunkFooting = 0.5f;

void AddTerrain(engine::Engine& engine, engine::Object& root, const engine::Heightfield& terrain) {
  engine::Object& object = engine.CreateObject("Terrain", &root);
  object.AddComponent<engine::TerrainCollider>().SetHeightfield(terrain);
}

void AddTree(engine::Engine& engine, engine::Object& parent, const Obstacle& tree) {
  engine::Object& object = engine.CreateObject("Tree", &parent);
  object.GetTransform().SetPosition(tree.base);
  auto& trunk = object.AddComponent<engine::CapsuleCollider>();
  trunk.radius = tree.radius;
  // The trunk is lengthened at the bottom only, so its top stays at the tree's height: 10 m gives
  // a length of 10.5 centred at 4.75, running from -0.5 to 10.
  trunk.height = tree.height + kTrunkFooting;
  trunk.center = glm::vec3(0.0f, (tree.height - kTrunkFooting) * 0.5f, 0.0f);
}

void AddRock(engine::Engine& engine, engine::Object& parent, const Obstacle& rock) {
  engine::Object& object = engine.CreateObject("Rock", &parent);
  object.GetTransform().SetPosition(rock.base);
  // The sphere through the rock's top and its rim on the ground.
  const float radius =
      (rock.radius * rock.radius + rock.height * rock.height) / (2.0f * rock.height);
  auto& stone = object.AddComponent<engine::SphereCollider>();
  stone.radius = radius;
  stone.center = glm::vec3(0.0f, rock.height - radius, 0.0f);
}

}  // namespace

engine::Object& BuildWorld(engine::Engine& engine, const World& world) {
  engine::Object& root = engine.CreateObject("World");
  // AddWorldVisuals finds the ground by the name "Terrain" directly under this root.
  AddTerrain(engine, root, world.terrain);
  engine::Object& boundary = engine.CreateObject("Boundary", &root);
  for (const Wall& wall : world.walls) {
    engine::Object& object = engine.CreateObject("Wall", &boundary);
    object.GetTransform().SetPosition(wall.centre);
    object.AddComponent<engine::BoxCollider>().size = wall.size;
  }
  engine::Object& trees = engine.CreateObject("Trees", &root);
  engine::Object& rocks = engine.CreateObject("Rocks", &root);
  for (const Obstacle& obstacle : world.obstacles) {
    if (obstacle.kind == ObstacleKind::Tree) {
      AddTree(engine, trees, obstacle);
    } else {
      AddRock(engine, rocks, obstacle);
    }
  }
  return root;
}

}  // namespace scenes::world
