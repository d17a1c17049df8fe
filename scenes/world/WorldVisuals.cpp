#include "scenes/world/WorldVisuals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/InstancedBatch.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Sky.h"
#include "scenes/world/World.h"

namespace scenes::world {
namespace {

// Metres between the drawn ground's samples: every second collision sample is plenty for the
// eye and a quarter of the triangles.
constexpr int kGroundStep = 2;
// Squares of drawn samples per side of each ground part, which the renderer culls on its own.
constexpr int kGroundPartSquares = 25;
// The models' reference height for trees (see data/models/README.md).
constexpr float kTreeModelHeight = 10.0f;

// The position hash picks an index into these lists, so reordering the names changes which model
// stands at each place. AddBatches sizes its arrays for three names.
constexpr std::array<const char*, 3> kTreeModels{"TreePine", "TreeOak", "TreeBirch"};
constexpr std::array<const char*, 3> kRockModels{"RockBoulder", "RockSlab", "RockJagged"};

// A stable hash of a ground position, for choices that must not depend on the random source.
std::uint32_t PlaceHash(glm::vec3 at) {
  // Positions are grouped into steps of an eighth of a metre, so x = 1.3 becomes 10; the height
  // plays no part. The signed cast comes first because converting a negative float straight to
  // unsigned is undefined.
  auto h =
      static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(at.x * 8.0f))) * 73856093u;
  h ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(at.z * 8.0f))) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Maps the low 16 bits to 0 to 1, both ends included; callers shift the hash to use other bits.
float Unit(std::uint32_t hash) { return static_cast<float>(hash & 0xffffu) / 65535.0f; }

engine::Mesh GroundMesh(const engine::Heightfield& terrain) {
  auto mesh = std::make_shared<engine::MeshData>();
  const int columns = (terrain.columns - 1) / kGroundStep + 1;
  const int rows = (terrain.rows - 1) / kGroundStep + 1;
  mesh->vertices.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      const int sx = x * kGroundStep;
      const int sz = z * kGroundStep;
      const float height = terrain.Sample(sx, sz);
      const float dx = terrain.Sample(sx + 1, sz) - terrain.Sample(sx - 1, sz);
      const float dz = terrain.Sample(sx, sz + 1) - terrain.Sample(sx, sz - 1);
      const glm::vec3 normal = glm::normalize(glm::vec3(-dx, 2.0f * terrain.cellSize, -dz));
      const glm::vec3 position =
          terrain.origin + glm::vec3(static_cast<float>(sx) * terrain.cellSize, height,
                                     static_cast<float>(sz) * terrain.cellSize);
      const float variation = Unit(PlaceHash(position));
      mesh->vertices.push_back(
          {position, normal, GroundColour(height, 1.0f - normal.y * normal.y, variation), 0.0f});
    }
  }
  // Triangles part by part, so that each part is one run of indices.
  for (int partZ = 0; partZ + 1 < rows; partZ += kGroundPartSquares) {
    for (int partX = 0; partX + 1 < columns; partX += kGroundPartSquares) {
      engine::MeshPart part;
      part.firstIndex = static_cast<std::uint32_t>(mesh->indices.size());
      part.boundsMin = glm::vec3(std::numeric_limits<float>::max());
      part.boundsMax = glm::vec3(std::numeric_limits<float>::lowest());
      for (int z = partZ; z < std::min(partZ + kGroundPartSquares, rows - 1); ++z) {
        for (int x = partX; x < std::min(partX + kGroundPartSquares, columns - 1); ++x) {
          const auto a = static_cast<std::uint32_t>(z * columns + x);
          const auto b = a + 1;
          const auto c = a + static_cast<std::uint32_t>(columns);
          const auto d = c + 1;
          // Counter-clockwise seen from above (+Y), with +Z away from the viewer's +X.
          mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
          for (const std::uint32_t corner : {a, b, c, d}) {
            part.boundsMin = glm::min(part.boundsMin, mesh->vertices[corner].position);
            part.boundsMax = glm::max(part.boundsMax, mesh->vertices[corner].position);
          }
        }
      }
      part.indexCount = static_cast<std::uint32_t>(mesh->indices.size()) - part.firstIndex;
      mesh->parts.push_back(part);
    }
  }
  mesh->ComputeBounds();
  return mesh;
}

// The calls apply to a point in reverse: it is scaled, then turned, then moved. Scaling and
// turning therefore happen around the model's own origin, which lands on the base.
glm::mat4 Placement(glm::vec3 base, float turn, glm::vec3 scale) {
  glm::mat4 matrix = glm::translate(glm::mat4(1.0f), base);
  matrix = glm::rotate(matrix, turn, glm::vec3(0.0f, 1.0f, 0.0f));
  return glm::scale(matrix, scale);
}

void AddBatches(engine::Engine& engine, engine::Object& parent, const World& world,
                ObstacleKind kind) {
  const auto& names = kind == ObstacleKind::Tree ? kTreeModels : kRockModels;
  auto* library = engine.Find<engine::ModelLibrary>();
  std::array<engine::InstancedBatch*, 3> batches{};
  std::array<float, 3> modelHeights{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::shared_ptr<const engine::Model> model = library ? library->Get(names[i]) : nullptr;
    if (!model) {
      continue;
    }
    engine::Object& object = engine.CreateObject(names[i], &parent);
    auto& batch = object.AddComponent<engine::InstancedBatch>();
    batch.mesh = model->RestMesh();
    batch.farMesh = model->FarRestMesh();
    batches[i] = &batch;
    modelHeights[i] = std::max(model->RestMesh()->boundsMax.y, 0.01f);
  }
  for (const Obstacle& obstacle : world.obstacles) {
    if (obstacle.kind != kind) {
      continue;
    }
    const std::uint32_t hash = PlaceHash(obstacle.base);
    const std::size_t pick = hash % names.size();
    if (!batches[pick]) {
      continue;
    }
    const float turn = Unit(hash >> 8) * 6.2831853f;
    const glm::vec3 scale =
        kind == ObstacleKind::Tree
            ? glm::vec3(obstacle.height / kTreeModelHeight)
            : glm::vec3(obstacle.radius, obstacle.height / modelHeights[pick], obstacle.radius);
    batches[pick]->instances.push_back(Placement(obstacle.base, turn, scale));
  }
}

}  // namespace

// Meadow green in the hollows, tall dry grass up the slopes, bare earth and stone where it is
// steep or high.
glm::vec3 GroundColour(float height, float steepness, float variation) {
  const glm::vec3 meadow{0.24f, 0.42f, 0.13f};
  const glm::vec3 tallGrass{0.55f, 0.55f, 0.22f};
  const glm::vec3 highGrass{0.42f, 0.45f, 0.20f};
  const glm::vec3 earth{0.42f, 0.34f, 0.22f};
  const glm::vec3 stone{0.46f, 0.44f, 0.40f};
  // Each mix covers the result of the ones before it, so steepness wins over height: a cliff shows
  // stone at any altitude.
  glm::vec3 colour = glm::mix(meadow, tallGrass, glm::smoothstep(1.0f, 9.0f, height));
  colour = glm::mix(colour, highGrass, glm::smoothstep(14.0f, 24.0f, height));
  colour = glm::mix(colour, earth, glm::smoothstep(0.35f, 0.6f, steepness));
  colour = glm::mix(colour, stone, glm::smoothstep(0.65f, 0.85f, steepness));
  // Brightens or darkens by up to a tenth, which breaks up even areas.
  return colour * (0.9f + 0.2f * variation);
}

void AddWorldVisuals(engine::Engine& engine, engine::Object& root, const World& world) {
  // Relies on the child's name; without a "Terrain" child no ground is drawn. New children are
  // created only after the loop, so the list is not changed while it is walked.
  for (engine::Object* child : root.Children()) {
    if (child->Name() == "Terrain") {
      auto& ground = child->AddComponent<engine::MeshRenderer>();
      ground.mesh = GroundMesh(world.terrain);
      // The hills' own shadows would need a far larger shadow map than the trees do.
      ground.material.castsShadows = false;
    }
  }
  AddBatches(engine, engine.CreateObject("TreeBatches", &root), world, ObstacleKind::Tree);
  AddBatches(engine, engine.CreateObject("RockBatches", &root), world, ObstacleKind::Rock);

  engine::Object& sky = engine.CreateObject("Sky", &root);
  auto& look = sky.AddComponent<engine::Sky>();
  // The full width of the playable square: a half size of 184 gives 368, so fog starts at 92 and
  // is complete at about 405.
  const float reach = world.playableHalfSize * 2.0f;
  look.fogStart = reach * 0.25f;
  look.fogEnd = reach * 1.1f;

  // A late-morning sun from the south-east, high enough that the shade under trees is short.
  engine::Object& sun = engine.CreateObject("Sun", &root);
  sun.GetTransform().SetEulerAngles({50.0f, -35.0f, 0.0f});
  sun.AddComponent<engine::Light>();
}

}  // namespace scenes::world
