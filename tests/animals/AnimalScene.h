/*
 * Constructing an AnimalScene lays down the layers, terrain, tally and rewards, then the player if
 * wanted. A test adds animals with Animal, passing a Family that pairs a kind and copy number with
 * the matching controller and health classes, and moves time on with Frames or Seconds. The public
 * pointers refer to objects owned by the engine inside the scene, so they must not be used after
 * it is gone.
 */
#pragma once
// A small headless hunt for the animal tests: flat ground with its collider, the player with
// its hit points and pain overlay, the kill tally and reward keeper, and animals of any class
// built the way the game's templates build them.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameTestEngine.h"
#include "animals/AnimalController.h"
#include "animals/AnimalHealth.h"
#include "animals/ContactDamage.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraphJson.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/minimap/MinimapMarker.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "game/EnemyLeft.h"
#include "game/Layers.h"
#include "game/ScoreScript.h"
#include "kit/FPSPlayer.h"

namespace animaltest {

// Every kind and copy, as the typed tests walk them.
template <class K, int C>
struct Family {
  using Kind = K;
  static constexpr int kCopy = C;
  using Controller = animals::AnimalController<K, C>;
  using Health = animals::AnimalHealth<K, C>;
};

using AllFamilies =
    ::testing::Types<Family<animals::Bear, 1>, Family<animals::Bear, 2>, Family<animals::Bear, 3>,
                     Family<animals::Cow, 1>, Family<animals::Cow, 2>, Family<animals::Cow, 3>,
                     Family<animals::Elephant, 1>, Family<animals::Elephant, 2>,
                     Family<animals::Elephant, 3>, Family<animals::Boar, 1>,
                     Family<animals::Boar, 2>, Family<animals::Boar, 3>, Family<animals::Lion, 1>,
                     Family<animals::Lion, 2>, Family<animals::Lion, 3>, Family<animals::Rhino, 1>,
                     Family<animals::Rhino, 2>, Family<animals::Rhino, 3>, Family<animals::Stag, 1>,
                     Family<animals::Stag, 2>, Family<animals::Stag, 3>, Family<animals::Wolf, 1>,
                     Family<animals::Wolf, 2>, Family<animals::Wolf, 3>>;

// A mask with just the player's bit set: layer n gives 1 << n, so layer 3 would give 8.
inline constexpr std::int32_t kPlayerLayerMask = 1 << game::kPlayerLayer;

// Loads the game's own animator file, so test animals run on the graphs the game uses. The file is
// read again on each call, and the shared pointer keeps the graph alive after the local library is
// gone.
inline std::shared_ptr<const engine::AnimatorGraph> AnimalGraph(const std::string& model) {
  std::ifstream in(std::string(TALLGRASS_DATA_DIR) + "/animators.json");
  std::stringstream text;
  text << in.rdbuf();
  const engine::Result<engine::AnimatorLibrary> read =
      engine::ReadAnimatorLibrary(nlohmann::json::parse(text.str()), "animators.json");
  return read->at(model);
}

class AnimalScene {
 public:
  /// With `withPlayer` false nothing is tagged "Player".
  explicit AnimalScene(bool withPlayer = true) : engine_(game_.Engine()) {
    // Comes first, so the layers are set up before objects are put on them.
    game::SetUpLayers(engine_);
    engine::Object& ground = engine_.CreateObject("Ground");
    engine::Heightfield flat;
    flat.columns = 121;
    flat.rows = 121;
    // Centres the ground on the world's origin when samples lie one unit apart: 121 samples have
    // 120 gaps, from -60 to 60.
    flat.origin = {-60.0f, 0.0f, -60.0f};
    // One height per sample, 14641 in all, so the count has to change together with columns and
    // rows.
    flat.heights.assign(121 * 121, 0.0f);
    ground.AddComponent<engine::TerrainCollider>().SetHeightfield(flat);

    engine::Object& tallyObject = engine_.CreateObject("EnemyLeft");
    tally = &tallyObject.AddComponent<game::EnemyLeft>();
    tally->enterTotalEnimes = 10;
    engine::Object& rewardObject = engine_.CreateObject("ScoreScript");
    rewards = &rewardObject.AddComponent<game::ScoreScript>();
    rewards->scoreobjects.emplace_back(engine_.CreateObject("Reward", &rewardObject));

    if (withPlayer) {
      playerObject = &engine_.CreateObject("Player");
      playerObject->SetTag("Player");
      // The same layer as in kPlayerLayerMask, which is how the animals' attack points pick the
      // player out.
      playerObject->SetLayer(game::kPlayerLayer);
      player = &playerObject->AddComponent<kit::FPSPlayer>();
      playerObject->AddComponent<engine::AudioSource>();
      auto& body = playerObject->AddComponent<engine::CapsuleCollider>();
      body.radius = 0.4f;
      body.height = 1.8f;
      // Half the height, which puts the capsule's bottom at the object's origin; PlacePlayer
      // therefore takes the position of the feet.
      body.center = {0.0f, 0.9f, 0.0f};
      // Kinematic, so gravity and collisions leave the player where a test puts it.
      playerObject->AddComponent<engine::Rigidbody>().isKinematic = true;
      engine_.Get<engine::Audio>().RegisterClip(player->painBig, 1.0);
      pain = &engine_.CreateObject("painFadeObj");
      // Starts off, so finding it active later means that something switched it on.
      pain->SetActive(false);
      player->painFadeObj = *pain;
    }
  }

  engine::Engine& Engine() { return engine_; }
  game::test::GameTestEngine& Game() { return game_; }

  /// An animal of the family's classes at `at`, named `name`, with its attack point carrying
  /// `Contact`.
  template <class F, class Contact = animals::AnimalGiveDamagPlayer>
  engine::Object& Animal(glm::vec3 at, const std::string& name = "") {
    using Health = typename F::Health;
    // An empty name falls back to the family's tag, so unnamed animals of one family share a name.
    engine::Object& animal = engine_.CreateObject(name.empty() ? Health::Tag() : name);
    animal.SetTag(Health::Tag());
    animal.SetLayer(game::kAnimalLayer);
    animal.GetTransform().SetPosition(at);
    animal.AddComponent<engine::NavMeshAgent>();
    // The model belongs to the kind, so the three copies of a kind run on the same graph.
    animal.AddComponent<engine::Animator>().SetGraph(AnimalGraph(F::Kind::kModel));
    animal.AddComponent<engine::Rigidbody>().isKinematic = true;
    auto& box = animal.AddComponent<engine::BoxCollider>();
    // The box only reports overlaps, while the capsule below is solid. Both span heights 0 to 1.2
    // above the animal's position.
    box.isTrigger = true;
    box.size = {1.0f, 1.2f, 2.0f};
    box.center = {0.0f, 0.6f, 0.0f};
    auto& hit = animal.AddComponent<engine::CapsuleCollider>();
    hit.radius = 0.5f;
    hit.height = 1.2f;
    hit.center = {0.0f, 0.6f, 0.0f};
    auto& controller = animal.AddComponent<typename F::Controller>();
    animal.AddComponent<Health>();
    animal.AddComponent<engine::MinimapMarker>();
    engine::Object& point = engine_.CreateObject("AttackPoint", &animal);
    // Sits on the trigger box's end face, since half of its length 2.0 is 1.0. Its height of 0.8
    // falls within the player's 1.8 tall capsule on the flat ground.
    point.GetTransform().SetLocalPosition({0.0f, 0.8f, 1.0f});
    point.AddComponent<Contact>().layermask = kPlayerLayerMask;
    // Starts switched off, so its contact component does nothing until the point is activated.
    point.SetActive(false);
    controller.AttackPoint = point;
    return animal;
  }

  void Frames(int frames) { game_.Frames(frames); }
  void Seconds(double seconds) { game_.Seconds(seconds); }
  // Needs a scene built with the player, as playerObject is null otherwise.
  void PlacePlayer(glm::vec3 at) { playerObject->GetTransform().SetPosition(at); }

  // This and the next two pointers stay null in a scene without a player; tally and rewards are
  // set in both cases.
  kit::FPSPlayer* player = nullptr;
  engine::Object* playerObject = nullptr;
  engine::Object* pain = nullptr;
  game::EnemyLeft* tally = nullptr;
  game::ScoreScript* rewards = nullptr;

 private:
  // Must stay declared before engine_, which the constructor binds to this object's engine;
  // members are initialised in declaration order.
  game::test::GameTestEngine game_;
  engine::Engine& engine_;
};

}  // namespace animaltest
