/*
 * Runs two hint-hiding components, each in a one-scene engine, and checks when the hint objects
 * are switched off. A loader registers scene "T" and loads it; the scene builds the hint first, so
 * the timer can be given references to it. Tests then advance game time to just before and just
 * after the deadline. The freeze tests set the time scale to zero before loading, so the countdown
 * meets stopped time from its first frame.
 */
#include <gtest/gtest.h>

#include "StoreEngine.h"
#include "engine/core/Engine.h"
#include "game/textoffscript.h"
#include "game/textscript.h"

namespace {

// A hint (a parent holding an image) and the timer that hides it, on an object of its own.
class HintTimer : public ::testing::Test {
 protected:
  void LoadTextscript(float seconds) {
    game_.Engine().RegisterScene("T", [this, seconds](engine::Engine& engine) {
      BuildHint(engine);
      auto& timer = engine.CreateObject("Timer").AddComponent<game::textscript>();
      timer.timew8 = seconds;
      timer.txtimage = image_;
      timer.parent = parent_;
    });
    game_.Engine().LoadScene("T");
  }

  void LoadTextoffscript() {
    game_.Engine().RegisterScene("T", [this](engine::Engine& engine) {
      BuildHint(engine);
      engine.CreateObject("Timer").AddComponent<game::textoffscript>().txt = parent_;
    });
    game_.Engine().LoadScene("T");
  }

  // True while either object is on, so a false result proves that both are off, while a true one
  // may rest on a single object.
  bool HintShown() const { return parent_->ActiveSelf() || image_->ActiveSelf(); }
  void Freeze() { game_.Engine().Time().SetTimeScale(0.0f); }
  void Thaw() { game_.Engine().Time().SetTimeScale(1.0f); }

  game::test::StoreEngine game_;
  engine::Ref<engine::Object> parent_;
  engine::Ref<engine::Object> image_;

 private:
  void BuildHint(engine::Engine& engine) {
    parent_ = engine.CreateObject("Hint");
    image_ = engine.CreateObject("Image", parent_.Get());
  }
};

TEST_F(HintTimer, TextscriptHidesTheImageAndItsParentAfterItsTime) {
  LoadTextscript(1.0f);
  // 0.95 s and then 0.1 s more put the two checks at 0.95 and 1.05, either side of the 1 s
  // deadline.
  game_.Seconds(0.95);
  EXPECT_TRUE(parent_->ActiveSelf());
  EXPECT_TRUE(image_->ActiveSelf());
  game_.Seconds(0.1);
  EXPECT_FALSE(parent_->ActiveSelf());
  EXPECT_FALSE(image_->ActiveSelf());
}

TEST_F(HintTimer, TextscriptHidesAHintShownAgainWithinAFrame) {
  LoadTextscript(1.0f);
  game_.Seconds(1.1);
  parent_->SetActive(true);
  image_->SetActive(true);
  game_.Frames(1);
  EXPECT_FALSE(HintShown()) << "later countdowns keep ending every frame";
}

TEST_F(HintTimer, TextscriptStandsStillWhileTimeIsFrozen) {
  Freeze();
  LoadTextscript(1.0f);
  game_.Frames(1);
  // Counted after one frozen frame, so what that frame started is part of the baseline that 30 s
  // more must leave unchanged.
  const std::size_t waiting = game_.Engine().Routines().Count();
  game_.Seconds(30);
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(game_.Engine().Routines().Count(), waiting)
      << "frozen frames must not pile up countdowns";
  Thaw();
  game_.Seconds(0.95);
  EXPECT_TRUE(HintShown());
  game_.Seconds(0.1);
  EXPECT_FALSE(HintShown());
}

TEST_F(HintTimer, TextoffscriptHidesItsTextOnceAfterEightTenthsOfASecond) {
  LoadTextoffscript();
  EXPECT_TRUE(game::textoffscript::instance) << "published as soon as it wakes";
  game_.Seconds(0.75);
  EXPECT_TRUE(parent_->ActiveSelf());
  game_.Seconds(0.1);
  EXPECT_FALSE(parent_->ActiveSelf());
  // Switched back on by hand: a repeating 0.8 s countdown would hide it again within the next 2 s.
  parent_->SetActive(true);
  game_.Seconds(2);
  EXPECT_TRUE(parent_->ActiveSelf()) << "only one countdown";
}

TEST_F(HintTimer, TextoffscriptStandsStillWhileTimeIsFrozen) {
  Freeze();
  LoadTextoffscript();
  game_.Seconds(30);
  EXPECT_TRUE(parent_->ActiveSelf());
  Thaw();
  game_.Seconds(0.75);
  EXPECT_TRUE(parent_->ActiveSelf());
  game_.Seconds(0.1);
  EXPECT_FALSE(parent_->ActiveSelf());
}

}  // namespace
