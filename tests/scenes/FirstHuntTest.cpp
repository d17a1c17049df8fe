// Level 1 from a fresh save, headless: the first hunt's tip follows the pad once it is used, and
// the opening words keep clear of the crosshair, its markers, the tip, the strike warning and
// the subtitles on a small and a wide screen.

#include <gtest/gtest.h>

#include <string>

#include "GameTestEngine.h"
#include "engine/host/ObjectFinder.h"
#include "engine/touch/Gamepad.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/StoreKeys.h"
#include "scenes/Scenes.h"

namespace scenes::test {
namespace {

class FirstHunt {
 public:
  explicit FirstHunt(glm::vec2 screen) {
    engine::Engine& engine = game_.Engine();
    EXPECT_TRUE(RegisterAll(engine));
    game_.Store().SetInt(game::keys::kLevel, 1);
    engine.Get<engine::EventSystem>().SetScreenSize(screen);
    engine.LoadScene("GamePlay");
    game_.Frames(3);
  }

  game::test::GameTestEngine& Game() { return game_; }
  engine::Object& Find(const std::string& path) {
    engine::Result<engine::Object*> found =
        engine::FindObject(game_.Engine(), path, engine::Scope::Loaded);
    if (!found) {
      throw std::runtime_error(found.Error());
    }
    return **found;
  }
  engine::Rect RectOf(const std::string& path) {
    return Find(path).GetComponent<engine::RectTransform>()->ScreenRect();
  }
  std::string Hint() { return Find("TutorialHint").GetComponent<engine::Text>()->text; }

 private:
  game::test::GameTestEngine game_;
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(FirstHuntTest, TheTipNamesThePadsControlsOnceThePadIsUsed) {
  FirstHunt hunt({1280.0f, 720.0f});
  EXPECT_EQ(hunt.Hint(), "Look around: move the mouse");
  auto& pad = hunt.Game().Engine().Get<engine::touch::Gamepad>();
  pad.Connect("Test pad", false);
  pad.Press(engine::touch::PadButton::Back);
  hunt.Game().Frames(1);
  pad.Release(engine::touch::PadButton::Back);
  hunt.Game().Frames(1);
  EXPECT_EQ(hunt.Hint(), "Look around: the right stick");
}

TEST(FirstHuntTest, TheOpeningWordsKeepClearOfTheCrosshairAndTheTip) {
  for (const glm::vec2 screen : {glm::vec2(800.0f, 480.0f), glm::vec2(2340.0f, 1080.0f)}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                 std::to_string(static_cast<int>(screen.y)));
    FirstHunt hunt(screen);
    const char* const opening[] = {"pnGamePlay/txt", "textscript/txtimage"};
    EXPECT_FALSE(Overlap(hunt.RectOf(opening[0]), hunt.RectOf(opening[1])));
    for (const char* words : opening) {
      ASSERT_TRUE(hunt.Find(words).ActiveInHierarchy()) << words;
      for (const char* other :
           {"Crosshair", "TutorialHint", "HitMarker", "KillMarker", "Subtitle", "StrikeWarning"}) {
        EXPECT_FALSE(Overlap(hunt.RectOf(words), hunt.RectOf(other))) << words << " over " << other;
      }
    }
  }
}

TEST(FirstHuntTest, AKillsPopUpKeepsClearOfTheHudAndTheDangerCues) {
  for (const glm::vec2 screen : {glm::vec2(800.0f, 480.0f), glm::vec2(2340.0f, 1080.0f)}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                 std::to_string(static_cast<int>(screen.y)));
    FirstHunt hunt(screen);
    for (const char* popUp : {"Reward1", "Reward2", "Reward3"}) {
      for (const char* other :
           {"Crosshair", "HitMarker", "KillMarker", "CoinsRise", "StrikeWarning", "Subtitle",
            "TutorialHint", "AmmoText", "textscript/txtimage"}) {
        EXPECT_FALSE(Overlap(hunt.RectOf(popUp), hunt.RectOf(other))) << popUp << " over " << other;
      }
    }
  }
}

}  // namespace
}  // namespace scenes::test
