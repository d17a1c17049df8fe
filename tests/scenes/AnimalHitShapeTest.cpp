// Each kind's hit shapes follow its drawn body: a shot from the side at its head, its neck, the
// middle of its body or its rump hits the kind's tagged shapes; once dead the body is no target.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "GameTestEngine.h"
#include "animals/HealthCore.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "game/Layers.h"
#include "scenes/AnimalTemplates.h"

namespace {

using game::test::GameTestEngine;

// Where to shoot at on a model at rest: its head and neck joints, the middle of its body, and
// its rump (a fifth of its length from the back, at the height of its body).
struct Aims {
  glm::vec3 head;
  glm::vec3 neck;
  glm::vec3 middle;
  glm::vec3 rump;
};

Aims AimsOf(const engine::Model& model) {
  const std::vector<glm::mat4> pose = model.Pose(std::nullopt, 0.0f);
  const auto at = [&](const char* name) {
    const std::optional<int> node = model.FindNode(name);
    EXPECT_TRUE(node) << name;
    return node ? glm::vec3(pose[static_cast<std::size_t>(*node)][3]) : glm::vec3(0.0f);
  };
  const glm::vec3 body = at("Body");
  const engine::MeshData& mesh = *model.RestMesh();
  const float length = mesh.boundsMax.z - mesh.boundsMin.z;
  return {at("Head"), at("Neck"), body, {0.0f, body.y, mesh.boundsMin.z + 0.2f * length}};
}

TEST(AnimalHitShapes, AShotAtTheHeadNeckBodyOrRumpOfEveryKindHits) {
  GameTestEngine game;
  game::SetUpLayers(game.Engine());
  auto& library = game.Engine().Get<engine::ModelLibrary>();
  auto& physics = game.Engine().Get<engine::Physics>();
  float x = 0.0f;
  for (const std::string& kind : scenes::AnimalKindNames()) {
    SCOPED_TRACE(kind);
    const std::shared_ptr<const engine::Model> model = library.Get(kind);
    ASSERT_TRUE(model);
    engine::Object& animal = scenes::BuildAnimal(game.Engine(), {}, kind, 2, nullptr,
                                                 {x, 0.0f, 0.0f}, nlohmann::json::object());
    game.Frames(1);
    const Aims aims = AimsOf(*model);
    for (const auto& [part, local] :
         {std::pair{"head", aims.head}, std::pair{"neck", aims.neck},
          std::pair{"body", aims.middle}, std::pair{"rump", aims.rump}}) {
      const glm::vec3 target = animal.GetTransform().TransformPoint(local);
      // From 6 m off its left flank, level with the aim point.
      const glm::vec3 from = target + glm::vec3(-6.0f, 0.0f, 0.0f);
      const auto hit = physics.Raycast(from, target - from, 12.0f, engine::kDefaultRaycastLayers,
                                       engine::TriggerQuery::Ignore);
      ASSERT_TRUE(hit) << part << " missed";
      EXPECT_EQ(hit->collider->GetObject().Tag(), scenes::AnimalTag(kind, 2)) << part;
      EXPECT_EQ(hit->collider->GetObject().Layer(), game::kAnimalLayer) << part;
    }
    x += 20.0f;
  }
}

TEST(AnimalHitShapes, ADeadBodyLeavesTheAnimalLayerAndShotsPassIt) {
  GameTestEngine game;
  game::SetUpLayers(game.Engine());
  engine::Object& animal = scenes::BuildAnimal(game.Engine(), {}, "Cow", 1, nullptr,
                                               {0.0f, 0.0f, 0.0f}, nlohmann::json::object());
  game.Frames(1);
  auto& physics = game.Engine().Get<engine::Physics>();
  const auto shoot = [&] {
    return physics.Raycast({-6.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 12.0f,
                           engine::kDefaultRaycastLayers, engine::TriggerQuery::Ignore);
  };
  // Any ray into the body, triggers included, on every layer.
  const auto meets = [&](const engine::Collider& collider) {
    for (const engine::RaycastHit& hit :
         physics.RaycastAll({-6.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 12.0f, engine::kAllLayers,
                            engine::TriggerQuery::Collide)) {
      if (hit.collider == &collider) {
        return true;
      }
    }
    return false;
  };
  const auto& box = *animal.GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(shoot()) << "alive, it is a target";
  EXPECT_FALSE(meets(box)) << "alive, only the hit shapes are in the world";
  animal.GetComponent<animals::HealthCore>()->ApplyDamage(1000.0f);
  game.Frames(1);
  EXPECT_NE(animal.Layer(), game::kAnimalLayer);
  for (const engine::Object* part : animal.Children()) {
    EXPECT_NE(part->Layer(), game::kAnimalLayer) << part->Name();
  }
  EXPECT_FALSE(shoot()) << "dead, shots pass it";
  EXPECT_FALSE(box.isTrigger);
  EXPECT_TRUE(meets(box)) << "dead, the box is the body's solid shape";
}

}  // namespace
