// The wave spawners: the starting batch at the spawn points, replacements 5 s after a death at
// the first point, the cap, and batches larger than the points.

#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "animals/WaveSpawner.h"

namespace animaltest {
namespace {

// Bundles the types that belong to one kind, so the typed fixture needs a single parameter. The
// animals are the first copy of each family.
template <class K>
struct SpawnerOf {
  using Kind = K;
  using Spawner = animals::WaveSpawner<K>;
  using Animal = Family<K, 1>;
};
using Spawners = ::testing::Types<SpawnerOf<animals::Elephant>, SpawnerOf<animals::Lion>,
                                  SpawnerOf<animals::Rhino>>;

template <class S>
class Spawner : public ::testing::Test {
 protected:
  // A spawner of `count` with `points` spawn points 10 m apart along x, under a level group.
  typename S::Spawner& Make(std::int32_t count, int points) {
    engine::Engine& engine = scene.Engine();
    level = &engine.CreateObject("Level9");
    engine::Object& original = scene.template Animal<typename S::Animal>({0, 0, 0}, "Template");
    // Marks the animal as a spawner's, so its death leaves the kill tally alone, as the
    // replacement test checks.
    original.GetComponent<typename S::Animal::Health>()->IsRandomEnemy = true;
    // Switched off in the original only; the copies are expected to come out with a running
    // controller.
    original.GetComponent<typename S::Animal::Controller>()->SetEnabled(false);
    engine::Object& kept = engine.CreateTemplate("Templates");
    // Under the template root the original is no child of the level, so Spawned never counts it.
    original.SetParent(&kept);
    engine::Object& object = engine.CreateObject("Spawner", level);
    auto& spawner = object.AddComponent<typename S::Spawner>();
    spawner.Zombie = original;
    for (int i = 0; i < points; ++i) {
      engine::Object& point = engine.CreateObject("Point" + std::to_string(i), &object);
      point.GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 20.0f});
      spawner.SpawnPoints.emplace_back(point);
    }
    // Points and count are filled in before any frame runs, because the starting batch already
    // appears in the first one.
    spawner.tzZombieCount = count;
    return spawner;
  }

  // Looks only at direct children of the level, where the spawner's copies appear beside it.
  // Bodies already queued for destruction are left out, and the order is that of the child list,
  // so the newest copy comes last.
  std::vector<engine::Object*> Spawned() const {
    std::vector<engine::Object*> found;
    for (engine::Object* child : level->Children()) {
      if (child->GetComponent<typename S::Animal::Health>() && !child->IsDestroyQueued()) {
        found.push_back(child);
      }
    }
    return found;
  }

  AnimalScene scene;
  engine::Object* level = nullptr;
};
TYPED_TEST_SUITE(Spawner, Spawners);

TYPED_TEST(Spawner, TheStartingBatchStandsAtThePointsInOrder) {
  auto& spawner = this->Make(3, 3);
  // 60 m from the first point, beyond even a raised chase range, so no chase shifts an animal
  // before its x is compared exactly.
  this->scene.PlacePlayer({0, 0, -40});
  this->scene.Frames(1);
  const std::vector<engine::Object*> spawned = this->Spawned();
  ASSERT_EQ(spawned.size(), 3u);
  for (std::size_t i = 0; i < spawned.size(); ++i) {
    EXPECT_EQ(spawned[i]->GetTransform().Position().x, 10.0f * static_cast<float>(i));
    // Names are the kind's tag and a number counted from 1, while the points are numbered from 0.
    EXPECT_EQ(spawned[i]->Name(), std::string(TypeParam::Kind::kTag) + std::to_string(i + 1));
    EXPECT_TRUE(spawned[i]->GetComponent<typename TypeParam::Animal::Controller>()->Enabled());
  }
  // One counter runs down as the other runs up: 3 still to come becomes 0, and 0 made becomes 3.
  EXPECT_EQ(spawner.tzZombieCount, 0);
  EXPECT_EQ(spawner.CountEnemiesGenerate, 3);
  EXPECT_EQ(TypeParam::Spawner::instance.Get(), &spawner);
}

TYPED_TEST(Spawner, ADeadAnimalIsReplacedAtTheFirstPointFiveSecondsLater) {
  auto& spawner = this->Make(2, 2);
  this->scene.PlacePlayer({0, 0, -40});
  this->scene.Frames(1);
  // The animal at the second point, x = 10, is the one to die, so a replacement at x = 0 cannot be
  // mistaken for one made where it stood.
  engine::Object* dying = this->Spawned()[1];
  dying->GetComponent<typename TypeParam::Animal::Health>()->ApplyDamage(100.0f);
  EXPECT_EQ(this->scene.tally->myenemiesleft, 10) << "not a counted kill";
  this->scene.Seconds(4.9);
  // Still 2 here because the body counts until it is removed. At 5.1 s the number is again 2, so
  // the position and the total of 3 made are what prove the exchange.
  EXPECT_EQ(this->Spawned().size(), 2u);
  this->scene.Seconds(0.2);
  const std::vector<engine::Object*> now = this->Spawned();
  ASSERT_EQ(now.size(), 2u) << "the body went, a replacement came";
  EXPECT_EQ(now.back()->GetTransform().Position().x, 0.0f);
  EXPECT_EQ(spawner.tzZombieCount, 0);
  EXPECT_EQ(spawner.CountEnemiesGenerate, 3);
}

TYPED_TEST(Spawner, NothingComesWithoutAStartingBatchOrARealDeath) {
  auto& spawner = this->Make(0, 2);
  this->scene.Frames(1);
  // True reports a real death, but with a starting batch of 0 the cap leaves no room for a
  // replacement.
  spawner.ZombieDied(true);
  EXPECT_EQ(spawner.tzZombieCount, 0) << "the cap is the starting batch";
  spawner.ZombieDied(false);
  // Longer than two delays of 5 s, so a late replacement would have shown by now.
  this->scene.Seconds(11.0);
  EXPECT_TRUE(this->Spawned().empty());
}

TYPED_TEST(Spawner, ABatchLargerThanThePointsStopsAtTheLastPoint) {
  auto& spawner = this->Make(5, 2);
  this->scene.Frames(1);
  EXPECT_EQ(this->Spawned().size(), 2u);
  // Two of the five are placed and the other three are dropped: the count ends at 0, not at 3
  // waiting for a later turn.
  EXPECT_EQ(spawner.tzZombieCount, 0);
}

}  // namespace
}  // namespace animaltest
