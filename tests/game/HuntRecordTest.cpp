// The hunt's record at a won level's end: written once, with the level's bests kept only when
// beaten, and each kind's trophy kept from its first kill.
#include "game/hud/HuntRecord.h"

#include <gtest/gtest.h>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace {

using game::HuntRecord;

class HuntRecordTest : public testing::Test {
 protected:
  // One hunt of level 1: `shots` fired, `hits` of them at `metres`, `seconds` long, then won.
  HuntRecord& Win(std::int32_t shots, std::int32_t hits, float metres, float seconds) {
    game.Engine().RegisterScene(game::scene::kGamePlay, [&](engine::Engine& e) {
      engine::Object& player = e.CreateObject("Player");
      auto& hands = player.AddComponent<kit::PlayerWeapons>();
      engine::Object& gun = e.CreateObject("Gun", &player);
      gun.AddComponent<kit::WeaponBehavior>().shotsFired = shots;
      hands.weapons.emplace_back(gun);
      engine::Object& panel = e.CreateObject("pnLevelComplete");
      panel.SetActive(false);
      auto& made = e.CreateObject("HuntRecord").AddComponent<HuntRecord>();
      made.hands = hands;
      made.wonPanel = panel;
      made.wonText = e.CreateObject("Text").AddComponent<engine::Text>();
      record = made;
    });
    game.Store().SetInt(game::keys::kLevel, 1);
    game.Engine().LoadScene(game::scene::kGamePlay);
    game.Frames(1);
    for (std::int32_t i = 0; i < hits; ++i) {
      record->AnimalHit("Boar", metres, i == hits - 1);
    }
    record->seconds = seconds;
    record->wonPanel->SetActive(true);
    game.Frames(1);
    return *record;
  }

  game::test::GameTestEngine game;
  engine::Ref<HuntRecord> record;
};

TEST_F(HuntRecordTest, AWonLevelKeepsOnlyTheBestsItBeats) {
  const HuntRecord& first = Win(10, 8, 20.0f, 95.0f);
  EXPECT_TRUE(first.written);
  EXPECT_EQ(
      first.wonText->text,
      "Time 1:35\nShots 10, hits 8 (80%)\nLongest shot 20 m\nAnimals: Boar 1\nCoins earned 0");
  EXPECT_EQ(game.Store().GetInt(game::keys::BestTime(1)), 95);
  EXPECT_EQ(game.Store().GetInt(game::keys::BestAccuracy(1)), 80);
  const std::string firstKill = game.Store().GetString(game::keys::TrophyFirstKill("Boar"));
  EXPECT_EQ(firstKill.size(), 10u) << "a year-month-day date: " << firstKill;

  // Slower but truer and farther: the time stays, accuracy and distance move on.
  Win(10, 9, 30.0f, 120.0f);
  EXPECT_EQ(game.Store().GetInt(game::keys::BestTime(1)), 95);
  EXPECT_EQ(game.Store().GetInt(game::keys::BestAccuracy(1)), 90);
  EXPECT_FLOAT_EQ(game.Store().GetFloat(game::keys::LongestShot(1)), 30.0f);
  EXPECT_FLOAT_EQ(game.Store().GetFloat(game::keys::TrophyDistance("Boar")), 30.0f);
  EXPECT_EQ(game.Store().GetString(game::keys::TrophyFirstKill("Boar")), firstKill);

  // Faster but wilder and nearer: only the time moves.
  Win(10, 2, 5.0f, 60.0f);
  EXPECT_EQ(game.Store().GetInt(game::keys::BestTime(1)), 60);
  EXPECT_EQ(game.Store().GetInt(game::keys::BestAccuracy(1)), 90);
  EXPECT_FLOAT_EQ(game.Store().GetFloat(game::keys::LongestShot(1)), 30.0f);
}

TEST_F(HuntRecordTest, NoShotFiredIsNoAccuracyAndBlastHitsNeverPassAHundred) {
  EXPECT_EQ(Win(0, 0, 0.0f, 10.0f).Accuracy(), 0);
  EXPECT_EQ(Win(2, 5, 8.0f, 10.0f).Accuracy(), 100);
}

}  // namespace
