/*
 * Checks that the statistics component copies the stored coin balance to three texts on each
 * frame, and writes the animal total to three other texts when TotalEnemies is called. The fixture
 * registers a scene that wires up six texts, and a test loads it before using
 * Statistics::instance. Coin checks need a frame after the store is written, while total checks
 * read the texts directly after the call.
 */
#include "game/Statistics.h"

#include <gtest/gtest.h>

#include <array>

#include "StoreEngine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/StoreKeys.h"

namespace {

using game::Statistics;

// The read-outs with all six displays.
class ReadOuts : public ::testing::Test {
 protected:
  ReadOuts() {
    game_.Engine().RegisterScene("T", [this](engine::Engine& engine) {
      engine::Object& object = engine.CreateObject("ReadOuts");
      auto& statistics = object.AddComponent<Statistics>();
      // The order matters to the tests: indices 0 to 2 are the coin displays and 3 to 5 the total
      // displays.
      const std::array<engine::Ref<engine::Text>*, 6> fields = {
          &statistics.scores,        &statistics.scores1,        &statistics.scores2,
          &statistics.TotalEnemiess, &statistics.TotalEnemiess1, &statistics.TotalEnemiess2};
      for (std::size_t k = 0; k < fields.size(); ++k) {
        displays_[k] = engine.CreateObject("Display", &object).AddComponent<engine::Text>();
        *fields[k] = displays_[k];
      }
    });
  }

  void Load() { game_.Engine().LoadScene("T"); }

  void ExpectCoins(const std::string& text) {
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(displays_[k]->text, text) << "coin display " << k;
    }
  }

  game::test::StoreEngine game_;
  std::array<engine::Ref<engine::Text>, 6> displays_;
};

TEST_F(ReadOuts, TheStoredBalanceIsShownOnAllThreeCoinDisplaysEveryFrame) {
  game_.Store().SetInt(game::keys::kScore, 750);
  Load();
  game_.Frames(1);
  ExpectCoins("750");
  EXPECT_EQ(Statistics::instance->myscore, 750);
  game_.Store().SetInt(game::keys::kScore, 2147483647);
  game_.Frames(1);
  ExpectCoins("2147483647");
}

TEST_F(ReadOuts, TheTotalOfAnimalsIsShownOnAllThreeTotalDisplaysOnly) {
  Load();
  ASSERT_TRUE(Statistics::instance) << "published as soon as it wakes";
  Statistics::instance->TotalEnemies(12);
  for (std::size_t k = 3; k < 6; ++k) {
    EXPECT_EQ(displays_[k]->text, "12") << "total display " << k - 3;
  }
  // No frame has run since the load, so the coin displays must still be untouched.
  ExpectCoins("");
}

TEST_F(ReadOuts, MissingDisplaysAreSkipped) {
  Load();
  Statistics& statistics = *Statistics::instance;
  // Clears displays 0 and 5, one from each group. The checks on 1 and 4 then show that a missing
  // text does not keep its neighbours from being written.
  statistics.scores = nullptr;
  statistics.TotalEnemiess2 = nullptr;
  game_.Store().SetInt(game::keys::kScore, 40);
  game_.Frames(1);
  statistics.TotalEnemies(3);
  EXPECT_EQ(displays_[1]->text, "40");
  EXPECT_EQ(displays_[4]->text, "3");
}

}  // namespace
