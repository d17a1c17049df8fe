// A framed sprite drawn 9-sliced: corners keep their size, edges and middle stretch, and a rect
// too small for two borders shrinks them rather than overlapping the corners.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/NineSlice.h"

namespace {

using engine::AtlasRegion;
using engine::Rect;
using engine::SliceNine;

// A 64-pixel sprite at the atlas's corner, drawn upright (v runs down the texture).
const AtlasRegion kSprite{{0.0f, 0.5f}, {0.5f, 0.0f}};
constexpr glm::vec2 kPixels{64.0f, 64.0f};

TEST(NineSlice, KeepsTheCornersAndStretchesTheMiddle) {
  const auto pieces = SliceNine({100.0f, 50.0f, 300.0f, 80.0f}, kSprite, kPixels, 16.0f, 1.0f);
  const Rect& corner = pieces[0].rect;
  EXPECT_EQ(corner.x, 100.0f);
  EXPECT_EQ(corner.y, 50.0f);
  EXPECT_EQ(corner.width, 16.0f);
  EXPECT_EQ(corner.height, 16.0f);
  const Rect& middle = pieces[4].rect;
  EXPECT_EQ(middle.x, 116.0f);
  EXPECT_EQ(middle.width, 300.0f - 32.0f);
  EXPECT_EQ(middle.height, 80.0f - 32.0f);
  const Rect& topRight = pieces[8].rect;
  EXPECT_EQ(topRight.x + topRight.width, 400.0f);
  EXPECT_EQ(topRight.y + topRight.height, 130.0f);
  // The corner shows the sprite's 16-pixel corner, a quarter of its side.
  EXPECT_FLOAT_EQ(pieces[0].region.bottomLeft.x, 0.0f);
  EXPECT_FLOAT_EQ(pieces[0].region.topRight.x, 0.5f * 16.0f / 64.0f);
  EXPECT_FLOAT_EQ(pieces[0].region.bottomLeft.y, 0.5f);
  EXPECT_FLOAT_EQ(pieces[0].region.topRight.y, 0.5f - 0.5f * 16.0f / 64.0f);
  EXPECT_FLOAT_EQ(pieces[8].region.topRight.y, 0.0f);
}

TEST(NineSlice, PiecesCoverTheRectEdgeToEdge) {
  const Rect rect{10.0f, 20.0f, 200.0f, 90.0f};
  float area = 0.0f;
  for (const auto& piece : SliceNine(rect, kSprite, kPixels, 20.0f, 0.8f)) {
    EXPECT_GE(piece.rect.width, 0.0f);
    EXPECT_GE(piece.rect.height, 0.0f);
    area += piece.rect.width * piece.rect.height;
  }
  EXPECT_FLOAT_EQ(area, rect.width * rect.height);
}

struct SmallRect {
  Rect rect;
  float border;
  float scale;
  glm::vec2 corner;  // drawn size of a corner
};

class NineSliceFit : public ::testing::TestWithParam<SmallRect> {};

TEST_P(NineSliceFit, ShrinksTheBorderToFitAndShowsTheWholeCornerCurve) {
  const auto pieces =
      SliceNine(GetParam().rect, kSprite, kPixels, GetParam().border, GetParam().scale);
  EXPECT_FLOAT_EQ(pieces[0].rect.width, GetParam().corner.x);
  EXPECT_FLOAT_EQ(pieces[0].rect.height, GetParam().corner.y);
  EXPECT_GE(pieces[4].rect.width, 0.0f);
  EXPECT_GE(pieces[4].rect.height, 0.0f);
  // However small the corner is drawn, it shows the sprite's whole corner, scaled down.
  const float shown = (pieces[0].region.topRight.x - pieces[0].region.bottomLeft.x) * 128.0f;
  EXPECT_FLOAT_EQ(shown, GetParam().corner.x > 0.0f ? std::min(GetParam().border, 32.0f) : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NineSliceFit,
    ::testing::Values(SmallRect{{0, 0, 20, 100}, 16, 1, {10, 16}},   // narrower than two borders
                      SmallRect{{0, 0, 100, 12}, 16, 1, {16, 6}},    // lower than two borders
                      SmallRect{{0, 0, 100, 100}, 16, 2, {32, 32}},  // drawn at twice the size
                      SmallRect{
                          {0, 0, 100, 100}, 48, 1, {32, 32}},      // border beyond half the sprite
                      SmallRect{{0, 0, 100, 100}, 16, 0, {0, 0}},  // no border drawn
                      SmallRect{{0, 0, 0, 0}, 16, 1, {0, 0}}));    // an empty rect

}  // namespace
