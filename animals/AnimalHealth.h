#pragma once
/// The 24 animal health classes: one per kind and copy, each with its own class-wide slot and
/// weapon tag, all with HealthCore's fields and death sequence; the kind's traits give the
/// freeze delay, the bear's early animator stop, and the spawner link of the first elephant,
/// lion and rhinoceros (IsRandomEnemy).

#include <string>
#include <string_view>

#include "animals/AnimalController.h"
#include "animals/HealthCore.h"
#include "animals/Kinds.h"
#include "animals/WaveSpawner.h"

namespace animals {

/// The spawner flag of the classes that have one.
template <bool kHas>
struct RandomEnemyFlag {};
template <>
struct RandomEnemyFlag<true> {
  /// The animal belongs to its kind's wave spawner: not counted as a kill, and replaced.
  bool IsRandomEnemy = false;
};

template <class Kind, int Copy>
class AnimalHealth final : public engine::Behaviour<AnimalHealth<Kind, Copy>, HealthCore>,
                           public RandomEnemyFlag<Copy == 1 && HealthTraits<Kind>::kHasSpawner> {
 public:
  static constexpr bool kHasSpawner = Copy == 1 && HealthTraits<Kind>::kHasSpawner;
  using Controller = AnimalController<Kind, Copy>;

  /// The most recently started health component of this class.
  static inline engine::Ref<AnimalHealth> instance;

  static std::string ClassName() { return std::string(Kind::kStem) + "Health" + CopySuffix(Copy); }
  static const std::string& Tag() {
    static const std::string tag = std::string(Kind::kTag) + CopySuffix(Copy);
    return tag;
  }
  static void Describe(engine::TypeBuilder<AnimalHealth>& type) {
    type.Name(ClassName()).template Base<HealthCore>();
    if constexpr (kHasSpawner) {
      type.template Field<bool>("IsRandomEnemy", &AnimalHealth::IsRandomEnemy);
    }
  }

  void Start() override {
    instance = this;
    HealthCore::Start();
  }

  std::string_view WeaponTag() const override { return Tag(); }
  std::string_view KindName() const override { return Kind::kName; }
  int BlastOrder() const override { return Kind::kBlastRank * 3 + Copy - 1; }
  bool LogsWeaponHits() const override { return std::string_view(Kind::kStem) == "Elephant"; }

 protected:
  ControllerCore* OwnController() const override {
    return this->template GetComponent<Controller>();
  }
  float FreezeDelay() const override { return HealthTraits<Kind>::FreezeDelay(Copy); }
  bool AnimatorOffFirst() const override { return HealthTraits<Kind>::AnimatorOffFirst(Copy); }
  bool IsSpawnerAnimal() const override {
    if constexpr (kHasSpawner) {
      return this->IsRandomEnemy;
    } else {
      return false;
    }
  }
  void RequestReplacement() override {
    if constexpr (kHasSpawner) {
      if (auto* spawner = WaveSpawner<Kind>::instance.Get()) {
        spawner->ZombieDied(true);
        spawner->SpawnZombies();
      }
    }
  }
};

using BearHealth = AnimalHealth<Bear, 1>;
using BearHealth2 = AnimalHealth<Bear, 2>;
using BearHealth3 = AnimalHealth<Bear, 3>;
using CowHealth = AnimalHealth<Cow, 1>;
using CowHealth2 = AnimalHealth<Cow, 2>;
using CowHealth3 = AnimalHealth<Cow, 3>;
using ElephantHealth = AnimalHealth<Elephant, 1>;
using ElephantHealth2 = AnimalHealth<Elephant, 2>;
using ElephantHealth3 = AnimalHealth<Elephant, 3>;
using EnemyHealth = AnimalHealth<Boar, 1>;
using EnemyHealth2 = AnimalHealth<Boar, 2>;
using EnemyHealth3 = AnimalHealth<Boar, 3>;
using LionHealth = AnimalHealth<Lion, 1>;
using LionHealth2 = AnimalHealth<Lion, 2>;
using LionHealth3 = AnimalHealth<Lion, 3>;
using RhinoHealth = AnimalHealth<Rhino, 1>;
using RhinoHealth2 = AnimalHealth<Rhino, 2>;
using RhinoHealth3 = AnimalHealth<Rhino, 3>;
using StagHealth = AnimalHealth<Stag, 1>;
using StagHealth2 = AnimalHealth<Stag, 2>;
using StagHealth3 = AnimalHealth<Stag, 3>;
using WolfHealth = AnimalHealth<Wolf, 1>;
using WolfHealth2 = AnimalHealth<Wolf, 2>;
using WolfHealth3 = AnimalHealth<Wolf, 3>;

}  // namespace animals
