// The sprite generator's pictures: frames that stretch without seams, icons that are shapes
// rather than filled squares, and PNG files that carry their maker's name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "tools/spritegen/Catalogue.h"
#include "tools/spritegen/PngFile.h"
#include "tools/spritegen/Recipes.h"

namespace {

using spritegen::Canvas;

bool Same(glm::vec4 a, glm::vec4 b) {
  return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-4f)));
}

struct Frame {
  const char* name;
  std::function<Canvas()> make;
  int border;
};

class FrameSprite : public ::testing::TestWithParam<Frame> {};

// Between the borders every column of a row is alike, so stretching the middle shows no seam,
// and the rounded corners lie inside the border.
TEST_P(FrameSprite, StretchesWithoutSeamsAndKeepsItsCornersInItsBorder) {
  const Canvas frame = GetParam().make();
  const int border = GetParam().border;
  ASSERT_GT(frame.Width(), 2 * border);
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = border; x < frame.Width() - border; ++x) {
      ASSERT_TRUE(Same(frame.At(x, y), frame.At(border, y))) << "row " << y << " column " << x;
    }
  }
  for (int x = 0; x < frame.Width(); ++x) {
    for (int y = border; y < frame.Height() - border; ++y) {
      ASSERT_NEAR(frame.At(x, y).a, frame.At(x, border).a, 1e-4f) << "column " << x << " row " << y;
    }
  }
  EXPECT_EQ(frame.At(0, 0).a, 0.0f) << "the corner is rounded off";
  EXPECT_EQ(frame.At(frame.Width() / 2, frame.Height() / 2).a, 1.0f) << "the face is opaque";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameSprite,
    ::testing::Values(Frame{"Panel", spritegen::PanelFrame, spritegen::kPanelBorder},
                      Frame{"Button", spritegen::ButtonFrame, spritegen::kButtonBorder}),
    [](const auto& info) { return std::string(info.param.name); });

// Share of the picture's pixels that are more than half opaque.
float Covered(const Canvas& canvas) {
  int covered = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      covered += canvas.At(x, y).a > 0.5f ? 1 : 0;
    }
  }
  return static_cast<float>(covered) / static_cast<float>(canvas.Width() * canvas.Height());
}

TEST(IconSprites, AreShapesOnAClearGround) {
  const std::vector<std::pair<std::string, std::function<Canvas()>>> icons{
      {"Lock", spritegen::Lock},
      {"Coin", spritegen::Coin},
      {"HealthPack", spritegen::HealthPack},
      {"Grenade", spritegen::Grenade},
      {"Cog", spritegen::Cog},
      {"Chest", spritegen::Chest},
      {"Pistol", spritegen::Pistol},
      {"Ak47", spritegen::Ak47},
      {"M416", spritegen::M416},
      {"Mp5", spritegen::Mp5},
      {"Sniper", spritegen::Sniper}};
  std::vector<std::vector<unsigned char>> seen;
  for (const auto& [name, make] : icons) {
    const Canvas icon = make();
    const float covered = Covered(icon);
    EXPECT_GT(covered, 0.08f) << name << " is nearly empty";
    EXPECT_LT(covered, 0.8f) << name << " fills its square";
    for (const auto& [x, y] : {std::pair{0, 0}, {icon.Width() - 1, 0}, {0, icon.Height() - 1}}) {
      EXPECT_EQ(icon.At(x, y).a, 0.0f) << name << " corner " << x << "," << y;
    }
    EXPECT_EQ(std::find(seen.begin(), seen.end(), icon.Rgba()), seen.end())
        << name << " looks like another icon";
    seen.push_back(icon.Rgba());
  }
}

TEST(MenuBackdrop, IsAnOpaquePictureOfSkyOverGrass) {
  const Canvas backdrop = spritegen::MenuBackdrop();
  EXPECT_NEAR(static_cast<float>(backdrop.Width()) / static_cast<float>(backdrop.Height()),
              16.0f / 9.0f, 0.01f);
  EXPECT_EQ(Covered(backdrop), 1.0f);
  const glm::vec4 sky = backdrop.At(backdrop.Width() / 10, 2);
  const glm::vec4 ground = backdrop.At(backdrop.Width() / 10, backdrop.Height() - 30);
  EXPECT_GT(sky.b, sky.g) << "blue at the top";
  EXPECT_GT(ground.g, ground.b) << "green at the bottom";
}

TEST(SpritePng, NamesItsMakerSoArtistsFilesAreKept) {
  const Canvas canvas(4, 2);
  EXPECT_EQ(spritegen::PngSoftware(spritegen::WritePng(canvas)), spritegen::kSoftware);
  tools::Bytes other = spritegen::WritePng(canvas);
  const std::string tag = spritegen::kSoftware;
  const auto at = std::search(other.begin(), other.end(), tag.begin(), tag.end());
  ASSERT_NE(at, other.end());
  *at = 't';  // another maker's name, same length
  EXPECT_NE(spritegen::PngSoftware(other), spritegen::kSoftware);
  EXPECT_EQ(spritegen::PngSoftware({'n', 'o', 't', ' ', 'p', 'n', 'g', '!'}), "");
  tools::Bytes cut = spritegen::WritePng(canvas);
  cut.resize(20);
  EXPECT_EQ(spritegen::PngSoftware(cut), "");
}

TEST(SpriteCatalogue, NamesEveryFileOnce) {
  std::set<std::string> names;
  for (const tools::GeneratedFile& file : spritegen::MakeAllSprites()) {
    EXPECT_TRUE(names.insert(file.name).second) << file.name;
    EXPECT_EQ(file.name.substr(file.name.size() - 4), ".png");
  }
}

}  // namespace
