// Keyboard-and-mouse play in the real "GamePlay" scene: the pointer is locked to the view only
// while the hunt is live, every panel frees it, and Escape pauses and resumes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameTestEngine.h"
#include "ResultText.h"
#include "engine/core/Engine.h"
#include "engine/host/ObjectFinder.h"
#include "engine/services/Cursor.h"
#include "engine/services/Keyboard.h"
#include "game/GameManager.h"
#include "game/MissionUI.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "scenes/Scenes.h"

namespace {

using game::GameManager;
using game::test::GameTestEngine;

class DesktopPlayTest : public testing::Test {
 protected:
  // Stores level 1 before loading the scene, because the scene reads the stored level as it
  // starts. Registration is checked with EXPECT, since GoogleTest's fatal assertions cannot be
  // used in a constructor; each test then checks the manager for null itself.
  DesktopPlayTest() {
    const engine::Result<void> registered = scenes::RegisterAll(game.Engine());
    EXPECT_TRUE(registered) << engine::test::ErrorOf(registered);
    game::Preferences::Instance(game.Store()).SetLevel(1);
    game.Engine().LoadScene(game::scene::kGamePlay);
    game.Frames(2);
    manager = GameManager::instance.Get();
  }

  bool Locked() { return game.Engine().Get<engine::Cursor>().IsLocked(); }
  // True only if the object and all its parents are active. A path that is not found also gives
  // false, so a false result alone does not prove that the panel exists.
  bool Shown(const char* path) {
    engine::Result<engine::Object*> found =
        engine::FindObject(game.Engine(), path, engine::Scope::Loaded);
    return found && (*found)->ActiveInHierarchy();
  }
  // Holds the key for one frame and releases it for another, so that the next call counts as a new
  // press. Each call therefore advances the game by two frames, also while it is paused.
  void Escape() {
    game.Engine().Get<engine::Keyboard>().Press(engine::Key::Escape);
    game.Frames(1);
    game.Engine().Get<engine::Keyboard>().Release(engine::Key::Escape);
    game.Frames(1);
  }

  GameTestEngine game;
  // Belongs to the first load of the scene. A replay loads the scene again, so this pointer must
  // not be used after that.
  GameManager* manager = nullptr;
};

TEST_F(DesktopPlayTest, EscapePausesAndResumesAndThePointerFollows) {
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(Locked()) << "hunting: the mouse looks around";
  Escape();
  EXPECT_TRUE(Shown("pnPause"));
  EXPECT_FALSE(Shown("pnGamePlay"));
  // A time scale of 0 stops game time while frames keep running, which is why the second Escape
  // can still be noticed and can set it back to 1.
  EXPECT_EQ(game.Engine().Time().TimeScale(), 0.0f);
  EXPECT_FALSE(Locked()) << "the pause panel needs the pointer";
  Escape();
  EXPECT_FALSE(Shown("pnPause"));
  EXPECT_TRUE(Shown("pnGamePlay"));
  EXPECT_EQ(game.Engine().Time().TimeScale(), 1.0f);
  EXPECT_TRUE(Locked());
}

// Expects the "GamePlay" scene to be loaded, because neither the search result nor the component
// is checked before use.
game::MissionUI& Briefing(engine::Engine& engine) {
  engine::Result<engine::Object*> found =
      engine::FindObject(engine, "MissionUI", engine::Scope::Loaded);
  return *(*found)->GetComponent<game::MissionUI>();
}

// A panel or notice in front of the hunt, opened and closed as its buttons do.
struct PanelCase {
  std::string name;
  std::function<void(engine::Engine&, GameManager&)> open;
  std::function<void(engine::Engine&, GameManager&)> close;
};

TEST_F(DesktopPlayTest, EveryPanelInFrontFreesThePointerAndEscapeLeavesItOpen) {
  ASSERT_NE(manager, nullptr);
  const std::vector<PanelCase> cases = {
      {"settings", [](engine::Engine&, GameManager& m) { m.SettingOn(); },
       [](engine::Engine&, GameManager& m) { m.SetingBack(); }},
      {"controls layout",
       [](engine::Engine&, GameManager& m) {
         m.SettingOn();
         m.CustomizationOn();
       },
       [](engine::Engine&, GameManager& m) { m.SetingBack(); }},
      {"briefing", [](engine::Engine& e, GameManager&) { Briefing(e).btnOpenBriefing(); },
       [](engine::Engine& e, GameManager&) { Briefing(e).btnCloseBriefing(); }},
      {"no advert notice",
       [](engine::Engine&, GameManager& m) { m.AdsNotAvailable->SetActive(true); },
       [](engine::Engine&, GameManager& m) { m.AdsNotAvai(); }},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.open(game.Engine(), *manager);
    game.Frames(1);
    EXPECT_FALSE(Locked());
    Escape();
    EXPECT_FALSE(Shown("pnPause")) << "Escape does not pause behind a panel";
    EXPECT_FALSE(Locked());
    c.close(game.Engine(), *manager);
    game.Frames(1);
    EXPECT_TRUE(Locked()) << "back to the hunt";
  }
}

TEST_F(DesktopPlayTest, TheEndOfTheLevelAndLeavingTheSceneFreeThePointer) {
  ASSERT_NE(manager, nullptr);
  manager->GameOver();
  game.Frames(1);
  EXPECT_FALSE(Locked());
  // The press must neither open the pause panel nor close the game-over panel.
  Escape();
  EXPECT_FALSE(Shown("pnPause")) << "nothing to pause once lost";
  EXPECT_TRUE(Shown("pnGameOver"));

  manager->btn_Replay();
  // Gives the replay time to load the scene again before the active scene and the lock are read.
  game.Frames(3);
  ASSERT_EQ(game.Engine().ActiveScene(), game::scene::kGamePlay);
  EXPECT_TRUE(Locked()) << "the next attempt is live again";

  // Any other scene starts with a free pointer, whatever it builds.
  game.Engine().RegisterScene("Empty", [](engine::Engine& e) { e.CreateObject("Nothing"); });
  // The scene contains a single plain object and no GameManager, so the lock cannot be released by
  // anything the new scene builds.
  game.Engine().LoadScene("Empty");
  game.Frames(1);
  EXPECT_FALSE(Locked());
}

}  // namespace
