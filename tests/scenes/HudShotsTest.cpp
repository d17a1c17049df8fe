// Pictures of the hunter's HUD in level 1, drawn by the real renderer in a window: the
// crosshair, the rounds and the minimap in play, a hit marker on a hit, and the warning of a
// strike winding up. The pictures are written next to the test binary for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "PictureChecks.h"
#include "WindowedGame.h"
#include "animals/ControllerCore.h"
#include "engine/ui/RectTransform.h"
#include "game/StoreKeys.h"
#include "game/hud/MinimapView.h"

namespace scenes::test {
namespace {

constexpr glm::ivec2 kSize{1280, 720};

bool Light(glm::vec3 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool Near(glm::vec3 c, glm::vec3 colour) { return glm::length(c - colour) < 0.12f; }

class HudShotsTest : public ::testing::Test, protected WindowedGame {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenWindow("Tallgrass HUD", kSize));
    game_.Store().SetInt(game::keys::kLevel, 1);
    game_.Engine().LoadScene("GamePlay");
    game_.Seconds(1.0);
  }

  Area AreaOf(const std::string& path, int inset = 0) {
    return PictureArea(Find(path).GetComponent<engine::RectTransform>()->ScreenRect(), kSize.y,
                       inset);
  }
  engine::Picture Shoot(const std::string& name) { return ShootAs(name + ".png"); }
};

TEST_F(HudShotsTest, TheHudShowsCrosshairRoundsAndTheMinimapWithItsDots) {
  const engine::Picture play = Shoot("hud");
  EXPECT_GT(Share(play, AreaOf("Crosshair"), Light), 0.02f) << "the crosshair's bars";
  EXPECT_GT(Share(play, AreaOf("AmmoText"), Light), 0.02f) << "the rounds read out";
  const Area map = AreaOf("Minimap");
  // The ground in the world's own tones: grass, tree cover and rock, no one colour over all.
  std::map<std::tuple<int, int, int>, int> tones;
  int pixels = 0;
  for (int y = map.top; y < map.bottom; ++y) {
    for (int x = map.left; x < map.right; ++x) {
      const glm::ivec3 tone(Colour(play.At(x, y)) * 12.0f);
      ++tones[{tone.r, tone.g, tone.b}];
      ++pixels;
    }
  }
  int commonest = 0;
  int seen = 0;
  for (const auto& [tone, count] : tones) {
    commonest = std::max(commonest, count);
    seen += count * 50 >= pixels ? 1 : 0;
  }
  EXPECT_LT(static_cast<float>(commonest) / static_cast<float>(pixels), 0.8f)
      << "one colour covers the map's ground";
  EXPECT_GE(seen, 3) << "tones that each cover a fiftieth of the map";
  EXPECT_GT(Share(play, map, [](glm::vec3 c) { return c.g >= c.b && c.r >= c.b; }), 0.6f)
      << "the map's ground is the meadow's, not the frame's or the sky's";
  EXPECT_GT(Share(play, map, [](glm::vec3 c) { return Near(c, game::MinimapView::kAnimalColour); }),
            0.0f)
      << "the animals' dots";
  EXPECT_GT(Share(play, map, [](glm::vec3 c) { return Near(c, game::MinimapView::kPlayerColour); }),
            0.0f)
      << "the hunter's arrow";
}

TEST_F(HudShotsTest, AHitShowsTheHitMarkerRoundTheCrosshair) {
  Command("teleport Level1/Boarenemy 12");
  Command("aim Level1/Boarenemy");
  game_.Frames(2);
  Command("fire");
  game_.Frames(2);
  ASSERT_TRUE(Find("HitMarker").ActiveSelf());
  const engine::Picture hit = Shoot("hud-hit-marker");
  // Each of the four strokes, on the diagonals round the crosshair, is drawn in light.
  const Area middle = AreaOf("HitMarker");
  const int centreX = (middle.left + middle.right) / 2;
  const int centreY = (middle.top + middle.bottom) / 2;
  for (const auto& [dx, dy] : {std::pair{13, 13}, {-13, 13}, {-13, -13}, {13, -13}}) {
    const Area stroke{centreX + dx - 2, centreY + dy - 2, centreX + dx + 3, centreY + dy + 3};
    EXPECT_GT(Share(hit, stroke, Light), 0.0f) << "the stroke at " << dx << ", " << dy;
  }
}

TEST_F(HudShotsTest, AStrikeWindingUpShowsItsWarning) {
  Command("teleport Level1/Cow 1.2");
  Command("aim Level1/Cow");
  const auto& cow = *Find("Level1/Cow").GetComponentsInChildren<animals::ControllerCore>().front();
  for (int frame = 0; frame < 120 && !cow.WindingUp(); ++frame) {
    game_.Frames(1);
  }
  ASSERT_TRUE(cow.WindingUp());
  const engine::Picture picture = Shoot("hud-strike-warning");
  const Area warning = AreaOf("StrikeWarning");
  EXPECT_GT(
      Share(picture, warning, [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.4f && c.b < 0.2f; }),
      0.03f)
      << "the warning's orange mark";
}

}  // namespace
}  // namespace scenes::test
