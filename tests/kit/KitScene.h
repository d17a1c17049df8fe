#pragma once
// A small headless field for the kit tests: flat ground, the player with its input, motor,
// camera and one gun, and stand-in animals whose health records what reaches it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "game/Layers.h"
#include "kit/AnimalTarget.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerMotor.h"
#include "kit/WeaponBehavior.h"

namespace kittest {

// Stands in for an animal health class: takes what reaches it and remembers the order.
template <int Order>
class Target : public engine::Behaviour<Target<Order>, kit::AnimalTarget> {
 public:
  static void Describe(engine::TypeBuilder<Target>& type) {
    type.Name("Target" + std::to_string(Order));
  }
  void ApplyDamage(float damage) override {
    taken.push_back(damage);
    if (journal) {
      journal->push_back(Order);
    }
  }
  std::string_view WeaponTag() const override { return tag; }
  int BlastOrder() const override { return Order; }
  bool LogsWeaponHits() const override { return false; }

  std::vector<float> taken;
  std::string tag = "Wolf2";
  std::vector<int>* journal = nullptr;
};

class KitScene {
 public:
  KitScene() : engine_(game_.Engine()) {
    // As the game names it: auto-fire looks for the layer by this name.
    engine_.Layers().SetName(game::kAnimalLayer, "Animal");
    engine::Object& ground = engine_.CreateObject("Ground");
    engine::Heightfield flat;
    flat.columns = 81;
    flat.rows = 81;
    flat.origin = {-40.0f, 0.0f, -40.0f};
    flat.heights.assign(81 * 81, 0.0f);
    ground.AddComponent<engine::TerrainCollider>().SetHeightfield(flat);

    player = &engine_.CreateObject("Player");
    player->SetTag("Player");
    player->SetLayer(game::kPlayerLayer);
    fps = &player->AddComponent<kit::FPSPlayer>();
    auto& body = player->AddComponent<engine::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.center = {0.0f, 0.9f, 0.0f};
    player->AddComponent<engine::Rigidbody>().isKinematic = true;
    input = &player->AddComponent<kit::PlayerInput>();
    motor = &player->AddComponent<kit::PlayerMotor>();
    camera = &engine_.CreateObject("mainCamTransform", player);
    camera->GetTransform().SetLocalPosition({0.0f, 1.7f, 0.0f});
    motor->mainCamTransform = *camera;
    engine::Object& gunObject = engine_.CreateObject("PistolGun", camera);
    gun = &gunObject.AddComponent<kit::WeaponBehavior>();
    gun->mainCamTransform = *camera;
    gun->haveWeapon = true;
    gun->ammo = 24;
  }

  engine::Engine& Engine() { return engine_; }
  game::test::GameTestEngine& Game() { return game_; }
  void Frames(int frames) { game_.Frames(frames); }
  void Seconds(double seconds) { game_.Seconds(seconds); }

  /// A box on the animal layer (or `layer`) whose object carries a Target<0>.
  engine::Object& Animal(glm::vec3 at, int layer = game::kAnimalLayer) {
    engine::Object& animal = engine_.CreateObject("Animal");
    animal.SetTag("Wolf2");
    animal.SetLayer(layer);
    animal.GetTransform().SetPosition(at);
    auto& box = animal.AddComponent<engine::BoxCollider>();
    box.size = {1.0f, 2.4f, 1.0f};  // up to above the player's eyes
    box.center = {0.0f, 1.2f, 0.0f};
    animal.AddComponent<Target<0>>();
    return animal;
  }
  /// A wall box `size` at `at` (its base centre).
  engine::Object& Wall(glm::vec3 at, glm::vec3 size) {
    engine::Object& wall = engine_.CreateObject("Wall");
    wall.GetTransform().SetPosition(at);
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.center = {0.0f, size.y * 0.5f, 0.0f};
    return wall;
  }

  engine::Object* player = nullptr;
  engine::Object* camera = nullptr;
  kit::FPSPlayer* fps = nullptr;
  kit::PlayerInput* input = nullptr;
  kit::PlayerMotor* motor = nullptr;
  kit::WeaponBehavior* gun = nullptr;

 private:
  game::test::GameTestEngine game_;
  engine::Engine& engine_;
};

}  // namespace kittest
