// The minimap's ground colours, read between samples and off the grid, and the map's way back
// from a point on it to the ground under it.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/hud/MinimapGround.h"
#include "game/hud/MinimapView.h"

namespace game {
namespace {

// Two by two samples, two metres apart, from (10, 20): black, red / green, white.
MinimapGround Square() {
  MinimapGround ground;
  ground.origin = {10.0f, 20.0f};
  ground.cellSize = 2.0f;
  ground.columns = 2;
  ground.rows = 2;
  ground.colours = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
  ground.beyond = {0, 0, 1};
  return ground;
}

TEST(MinimapGround, BlendsBetweenSamplesAndShowsWhatLiesBeyondOffTheGrid) {
  const MinimapGround ground = Square();
  const struct {
    glm::vec2 at;
    glm::vec3 expected;
  } cases[] = {
      {{10.0f, 20.0f}, {0, 0, 0}},
      {{12.0f, 20.0f}, {1, 0, 0}},
      {{10.0f, 22.0f}, {0, 1, 0}},
      {{11.0f, 20.0f}, {0.5f, 0, 0}},
      {{11.0f, 21.0f}, {0.5f, 0.5f, 0.25f}},
      // Half a cell round the edge still shows the edge's samples.
      {{9.2f, 20.0f}, {0, 0, 0}},
      {{12.9f, 22.9f}, {1, 1, 1}},
      {{8.9f, 20.0f}, {0, 0, 1}},
      {{11.0f, 23.5f}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_LT(glm::distance(ground.ColourAt(c.at), c.expected), 1e-5f)
        << "at " << c.at.x << ", " << c.at.y;
  }
}

TEST(MinimapGround, AGridWhoseSizesDisagreeShowsOnlyWhatLiesBeyond) {
  MinimapGround ground = Square();
  ground.colours.pop_back();
  EXPECT_EQ(ground.ColourAt({11.0f, 21.0f}), ground.beyond);
  EXPECT_EQ(MinimapGround{}.ColourAt({0.0f, 0.0f}), MinimapGround{}.beyond);
}

TEST(MinimapView, APointOnTheMapLeadsBackToTheGroundItShows) {
  for (const float heading : {0.0f, 37.0f, 90.0f, 180.0f, 271.0f}) {
    for (const glm::vec3 offset :
         {glm::vec3(10, 0, 0), glm::vec3(0, 0, 25), glm::vec3(-7, 0, 13)}) {
      const glm::vec2 onMap = MinimapView::MapPoint(offset, heading, 60.0f, 64.0f);
      const glm::vec2 back = MinimapView::WorldOffset(onMap, heading, 60.0f, 64.0f);
      EXPECT_LT(glm::distance(back, glm::vec2(offset.x, offset.z)), 1e-3f)
          << "heading " << heading << ", offset " << offset.x << ", " << offset.z;
    }
  }
  // Facing east, what lies ahead (east) is at the map's top.
  const glm::vec2 ahead = MinimapView::WorldOffset({0.0f, 64.0f}, 90.0f, 60.0f, 64.0f);
  EXPECT_LT(glm::distance(ahead, glm::vec2(60.0f, 0.0f)), 1e-3f);
}

}  // namespace
}  // namespace game
