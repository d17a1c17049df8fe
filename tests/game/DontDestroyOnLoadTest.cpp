// Only the first object carrying the persistent-object component outlives scene changes.

#include "game/DontDestroyOnLoad.h"

#include <gtest/gtest.h>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "game/SceneNames.h"

namespace {

using game::DontDestroyOnLoad;

// Holds a splash scene with two carriers of the component and a menu scene with none, and clears
// the static flag around each test.
class DontDestroyOnLoadTest : public testing::Test {
 protected:
  // The flag lives for the whole test process, as it does for a run of the game.
  DontDestroyOnLoadTest() {
    // Cleared here as well as in the destructor, so a flag set elsewhere in the process cannot
    // make Keeper look like the second carrier.
    DontDestroyOnLoad::created = false;
    game.Engine().RegisterScene(game::scene::kSplash, [](engine::Engine& e) {
      // The order matters: Keeper is created first and is the one expected to persist.
      e.CreateObject("Keeper").AddComponent<DontDestroyOnLoad>();
      e.CreateObject("Second").AddComponent<DontDestroyOnLoad>();
    });
    game.Engine().RegisterScene(game::scene::kMainMenu,
                                [](engine::Engine& e) { e.CreateObject("Menu"); });
  }
  ~DontDestroyOnLoadTest() override { DontDestroyOnLoad::created = false; }

  // Returns the first root object of that name, or null when there is none.
  engine::Object* RootNamed(const std::string& name) {
    for (engine::Object* root : game.Engine().RootObjects()) {
      if (root->Name() == name) {
        return root;
      }
    }
    return nullptr;
  }
  int RootsNamed(const std::string& name) {
    int count = 0;
    for (engine::Object* root : game.Engine().RootObjects()) {
      count += root->Name() == name ? 1 : 0;
    }
    return count;
  }

  game::test::GameTestEngine game;
};

TEST_F(DontDestroyOnLoadTest, TheFirstCarrierSurvivesAndTheSecondEndsAfterItsFirstFrame) {
  game.Engine().LoadScene(game::scene::kSplash);
  EXPECT_EQ(game.Log().Count("Dont destroy : Keeper"), 1);
  EXPECT_EQ(game.Log().Count("Dont destroy : Second"), 1);
  // A Ref turns false once its object is gone, so both can still be asked about after the frames
  // and scene changes below.
  const engine::Ref<engine::Object> keeper(RootNamed("Keeper"));
  const engine::Ref<engine::Object> second(RootNamed("Second"));
  ASSERT_TRUE(keeper);
  ASSERT_TRUE(second);
  EXPECT_TRUE(DontDestroyOnLoad::created);
  EXPECT_TRUE(keeper->IsPersistent());
  // Second is only queued at this point; it takes the next frame to end it.
  EXPECT_TRUE(second->IsDestroyQueued());

  game.Frames(1);
  EXPECT_FALSE(second);
  game.Engine().LoadScene(game::scene::kMainMenu);
  game.Frames(1);
  EXPECT_TRUE(keeper);
  EXPECT_NE(RootNamed("Menu"), nullptr);
}

TEST_F(DontDestroyOnLoadTest, ReturningToItsSceneMakesNoSecondKeeper) {
  game.Engine().LoadScene(game::scene::kSplash);
  const engine::Ref<engine::Object> keeper(RootNamed("Keeper"));
  game.Frames(1);
  game.Engine().LoadScene(game::scene::kMainMenu);
  game.Engine().LoadScene(game::scene::kSplash);
  game.Frames(1);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(RootsNamed("Keeper"), 1);
  EXPECT_EQ(RootsNamed("Second"), 0);
  // Each splash load creates a new Keeper that logs once. The one from the second load finds the
  // flag set and is gone after a frame, which leaves two log lines but one root.
  EXPECT_EQ(game.Log().Count("Dont destroy : Keeper"), 2);
}

}  // namespace
