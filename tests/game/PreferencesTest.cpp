/*
 * Checks how the game's progress values are read from and written to the key-value store. Tests
 * take a Preferences object from the store, call a setter or Reset, and then look at the raw keys
 * as well as the getters. Other code writes some of the same keys directly, so an access must pick
 * up the store's present values and a setter must not put old ones back.
 */
#include "game/Preferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "StoreEngine.h"
#include "engine/store/KeyValueStore.h"
#include "game/StoreKeys.h"

namespace {

using game::Preferences;

TEST(Preferences, AFreshStoreReadsTheDefaultsAndWritesNothing) {
  game::test::StoreEngine game;
  const Preferences prefs = Preferences::Instance(game.Store());
  EXPECT_EQ(prefs.Level(), 1);
  EXPECT_EQ(prefs.LevelUnlock(), 1);
  EXPECT_EQ(prefs.Score(), 0);
  EXPECT_EQ(prefs.RateUs(), 1);
  EXPECT_EQ(prefs.Control(), 1);
  EXPECT_EQ(prefs.SwordSelected(), 1);
  EXPECT_EQ(prefs.Sword1Unlock(), 0);
  EXPECT_EQ(prefs.Sword2Unlock(), 0);
  // Defaults are supplied on reading; looking at a value must not create its key.
  EXPECT_TRUE(game.Store().Entries().empty());
}

TEST(Preferences, AnUnlockedLevelBelowOneReadsAsOne) {
  game::test::StoreEngine game;
  for (const std::int32_t stored : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    game.Store().SetInt(game::keys::kLevelUnlock, stored);
    EXPECT_EQ(Preferences::Instance(game.Store()).LevelUnlock(), 1) << stored;
  }
}

TEST(Preferences, ASetterWritesAllEightKeysAndCommitsAtOnce) {
  game::test::StoreEngine game;
  Preferences::Instance(game.Store()).SetLevel(3);
  EXPECT_FALSE(game.Store().HasPendingChanges());
  EXPECT_EQ(game.Store().GetInt(game::keys::kLevel), 3);
  // One setter stores all eight values, so keys nobody has set now hold their defaults, such as 1
  // for kControl.
  EXPECT_EQ(game.Store().Entries().size(), 8u);
  EXPECT_EQ(game.Store().GetInt(game::keys::kControl), 1);
  EXPECT_EQ(game.Store().GetInt(game::keys::kRateUs), 1);
  EXPECT_TRUE(game.Store().HasKey(game::keys::kSword2Unlock));
}

TEST(Preferences, CoinsWrittenDirectlyBetweenTwoAccessesSurviveTheNextSetter) {
  game::test::StoreEngine game;
  Preferences::Instance(game.Store()).SetLevel(2);
  // SetLevel has just stored a score of 0. The next setter writes every value again, so working
  // from a copy taken before this line would turn 750 back into 0.
  game.Store().SetInt(game::keys::kScore, 750);
  Preferences::Instance(game.Store()).SetLevelUnlock(2);
  EXPECT_EQ(game.Store().GetInt(game::keys::kScore), 750);
  EXPECT_EQ(Preferences::Instance(game.Store()).Score(), 750);
}

TEST(Preferences, ResetErasesEveryKeyOfTheGameNotOnlyProgress) {
  game::test::StoreEngine game;
  engine::KeyValueStore& store = game.Store();
  Preferences::Instance(store).SetLevelUnlock(6);
  store.SetInt(game::keys::kPistol, 1);
  store.SetInt(game::keys::kGrenade, 4);
  store.SetInt(game::keys::kGiveHealth, 2);
  // A key that Preferences has no getter for here; Reset has to clear the whole store, not just
  // its own eight values.
  store.SetFloat("FireX", 310.0f);
  store.SetString(game::keys::kLastChestOpen, "638000000000000000");

  Preferences prefs = Preferences::Instance(store);
  prefs.Reset();
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_TRUE(store.Entries().empty());
  // The object that was reset must drop its own values too: it reads 1, not the 6 stored earlier.
  EXPECT_EQ(prefs.LevelUnlock(), 1);
  EXPECT_EQ(Preferences::Instance(store).Level(), 1);
  EXPECT_EQ(store.GetInt(game::keys::kPistol), 0);
  EXPECT_EQ(store.GetString(game::keys::kLastChestOpen), "");
}

}  // namespace
