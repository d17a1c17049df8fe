#include "scenes/LevelContent.h"

#include <memory>
#include <string>

#include "animals/AnimalHealth.h"
#include "animals/SceneMovers.h"
#include "animals/WaveSpawner.h"
#include "animals/chasenew.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/minimap/MinimapMarker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace scenes {
namespace {

// Clearings are numbered from 1, so the number must lie between 1 and the count of clearings. The
// height is taken at the final spot, not at the centre: with a centre at x 100, z 50, the offset
// (-8, -6) is looked up at (92, 44).
glm::vec3 OnGround(const world::World& world, const LevelData& level, float x, float z) {
  const glm::vec3 centre =
      world.clearings[static_cast<std::size_t>(level.spawnClearing - 1)].centre;
  const float worldX = centre.x + x;
  const float worldZ = centre.z + z;
  return {worldX, world.terrain.HeightAt(worldX, worldZ), worldZ};
}

// Returns the common base, so the caller fills in every kind of spawner in the same way.
template <class Spawner>
animals::SpawnerCore& AddSpawner(engine::Object& object) {
  return object.AddComponent<Spawner>();
}

// A kind that is neither Elephant nor Lion gets the last spawner, with no error. ReadKind in the
// level reader is what turns away kinds without a spawner.
animals::SpawnerCore& AddSpawnerOf(const std::string& kind, engine::Object& object) {
  if (kind == "Elephant") {
    return AddSpawner<animals::ElephantManager>(object);
  }
  if (kind == "Lion") {
    return AddSpawner<animals::LionManager>(object);
  }
  return AddSpawner<animals::RHINOCEROSManager>(object);
}

// Has to choose by the same tests as AddSpawnerOf, or an object's name would not match its
// component.
const char* SpawnerName(const std::string& kind) {
  return kind == "Elephant" ? "ElephantManager"
         : kind == "Lion"   ? "LionManager"
                            : "RHINOCEROSManager";
}

// The stray dog's graph: "Attack" is a switch here, not a trigger, and "Dead" ends it.
std::shared_ptr<const engine::AnimatorGraph> ChaserGraph() {
  using engine::ConditionMode;
  using engine::ParameterKind;
  auto graph = std::make_shared<engine::AnimatorGraph>();
  graph->parameters = {{"walk", ParameterKind::Bool},
                       {"run", ParameterKind::Bool},
                       {"Attack", ParameterKind::Bool},
                       {"isattacking", ParameterKind::Bool},
                       {"Dead", ParameterKind::Trigger}};
  engine::AnimatorLayer layer;
  layer.name = "Base";
  // The dog starts out walking, before any parameter has been set.
  layer.entry = "walk";
  for (const char* state : {"walk", "run", "attack", "dead"}) {
    engine::AnimatorState s;
    s.name = state;
    s.clip.name = state;
    // The cast to std::string makes this compare the text; two char pointers would compare
    // addresses. The death clip alone plays once.
    s.clip.loop = std::string(state) != "dead";
    layer.states.push_back(s);
  }
  // No entry names "dead" as its source. "Attack" stays on until it is cleared, so leaving the
  // attack hangs on "run" or "walk" being set.
  layer.transitions = {
      {"*", "dead", {{"Dead", ConditionMode::Triggered}}},
      {"walk", "run", {{"run", ConditionMode::True}}},
      {"walk", "attack", {{"Attack", ConditionMode::True}}},
      {"run", "attack", {{"Attack", ConditionMode::True}}},
      {"run", "walk", {{"walk", ConditionMode::True}}},
      {"attack", "run", {{"run", ConditionMode::True}}},
      {"attack", "walk", {{"walk", ConditionMode::True}}},
  };
  graph->layers.push_back(layer);
  return graph;
}

}  // namespace

void BuildLevelAnimals(engine::Engine& engine, const world::World& world,
                       const AnimatorGraphs& graphs, const LevelData& level,
                       engine::Object& group) {
  for (const LevelAnimal& animal : level.animals) {
    BuildAnimal(engine, graphs, animal.kind, animal.copy, &group,
                OnGround(world, level, animal.x, animal.z), animal.tune);
  }
  for (const LevelSpawner& wave : level.spawners) {
    engine::Object& templates =
        engine.CreateTemplate(std::string(SpawnerName(wave.kind)) + "Template");
    nlohmann::json tune = wave.tune;
    tune["IsRandomEnemy"] = true;
    engine::Object& original =
        BuildAnimal(engine, graphs, wave.kind, 1, &templates, glm::vec3(0.0f), tune);

    engine::Object& object = engine.CreateObject(SpawnerName(wave.kind), &group);
    animals::SpawnerCore& spawner = AddSpawnerOf(wave.kind, object);
    spawner.Zombie = original;
    spawner.tzZombieCount = wave.count;
    spawner.wait_before_spawn_zombie = wave.wait;
    for (std::size_t i = 0; i < wave.points.size(); ++i) {
      engine::Object& point = engine.CreateObject("WavePoint" + std::to_string(i + 1), &object);
      point.SetTag("Spawn Point");
      point.GetTransform().SetPosition(
          OnGround(world, level, wave.points[i].first, wave.points[i].second));
      point.AddComponent<animals::Ponit>();
      point.AddComponent<engine::MinimapMarker>().icon = "Spawner";
      spawner.SpawnPoints.emplace_back(point);
    }
  }
}

// Offsets are metres from the centre of the level's clearing, and each prop stands at the ground
// height of its own spot.
void BuildProps(engine::Engine& engine, const world::World& world, const LevelData& level,
                engine::Object& group, engine::Object& player) {
  // The ranger's jeep, parked at the clearing's edge with its wheels idling and its rear camera
  // switched on when the level starts.
  engine::Object& jeep = engine.CreateObject("Jeep", &group);
  jeep.GetTransform().SetPosition(OnGround(world, level, -8.0f, -6.0f));
  auto& body = jeep.AddComponent<engine::BoxCollider>();
  body.size = {1.8f, 1.6f, 4.0f};
  // Half the box's height, so its underside rests at the jeep's origin on the ground.
  body.center = {0.0f, 0.8f, 0.0f};
  for (const auto& [name, x, z] :
       {std::tuple{"WheelFL", -0.9f, 1.4f}, std::tuple{"WheelFR", 0.9f, 1.4f},
        std::tuple{"WheelRL", -0.9f, -1.4f}, std::tuple{"WheelRR", 0.9f, -1.4f}}) {
    engine::Object& wheel = engine.CreateObject(name, &jeep);
    // Set as a local position, so the wheels keep their places on the jeep wherever it is parked.
    wheel.GetTransform().SetLocalPosition({x, 0.4f, z});
    auto& mover = wheel.AddComponent<animals::WheelMover>();
    mover.X = true;
    mover.turnSpeed = 4.0f;
  }
  engine::Object& backCamera = engine.CreateObject("BackCamera", &jeep);
  backCamera.GetTransform().SetLocalPosition({0.0f, 1.5f, -2.1f});
  backCamera.SetActive(false);
  jeep.AddComponent<animals::carbackcamOn>().BackCameraOn = backCamera;

  // A lookout camera on its mast, sweeping the clearing.
  engine::Object& lookout = engine.CreateObject("LookoutCamera", &group);
  // The mast's 6 metres are added to the ground height at this spot, so the camera's clearance is
  // the same on a slope.
  lookout.GetTransform().SetPosition(OnGround(world, level, 10.0f, -10.0f) +
                                     glm::vec3(0.0f, 6.0f, 0.0f));
  lookout.AddComponent<animals::CameraRotator>().speedRotatorx = 12.0f;

  // A ledge whose climbing collider comes on once someone steps into the trigger below it.
  engine::Object& ledge = engine.CreateObject("Ledge", &group);
  ledge.GetTransform().SetPosition(OnGround(world, level, 12.0f, 6.0f));
  auto& climb = ledge.AddComponent<engine::BoxCollider>();
  climb.size = {3.0f, 0.4f, 1.0f};
  // Puts the collider between 1.0 and 1.4 metres above the ledge's origin.
  climb.center = {0.0f, 1.2f, 0.0f};
  climb.SetEnabled(false);
  // The trigger sits on a child object, apart from the collider it switches on.
  engine::Object& step = engine.CreateObject("EdgeClimbTrigger", &ledge);
  auto& zone = step.AddComponent<engine::BoxCollider>();
  zone.isTrigger = true;
  zone.size = {3.0f, 2.0f, 2.0f};
  // Covers the ground up to 2 metres high, from 2.5 to 0.5 metres before the ledge's origin, and
  // so ends where the climbing collider begins.
  zone.center = {0.0f, 1.0f, -1.5f};
  step.AddComponent<animals::EdgeClimbTriggerActivate>().triggerToActivate = climb;

  // A stray dog far out in the grass: it runs at the player without navigation.
  engine::Object& dog = engine.CreateObject("StrayDog", &group);
  dog.GetTransform().SetPosition(OnGround(world, level, -16.0f, 14.0f));
  dog.AddComponent<engine::Animator>().SetGraph(ChaserGraph());
  dog.AddComponent<animals::chasenew>().player = player;
}

}  // namespace scenes
