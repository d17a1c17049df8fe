// The minimap in play: its drawn ground a 32 by 32 grid that tiles the map's square exactly, and
// the dots inside it, as the hunter walks and turns, and again when the map is given another size.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTestEngine.h"
#include "engine/host/ObjectFinder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/SceneNames.h"
#include "game/hud/MinimapView.h"
#include "kit/FPSPlayer.h"
#include "scenes/Scenes.h"

namespace scenes::test {
namespace {

constexpr float kPixel = 0.01f;

// The drawn ground is a grid of equal squares laid edge to edge over the map, row by row from
// the bottom-left corner.
void ExpectCellsTile(engine::Engine& engine, const engine::Object& map, const std::string& when) {
  const engine::Rect square = map.GetComponent<engine::RectTransform>()->ScreenRect();
  const auto* view = map.GetComponent<game::MinimapView>();
  ASSERT_TRUE(view && view->groundCells) << when;
  const engine::Object* grid = &view->groundCells->GetObject();
  std::vector<engine::Rect> cells;
  for (const engine::UiDrawItem& item : engine.Get<engine::EventSystem>().BuildDrawList().Items()) {
    if (item.object.Get() == grid) {
      cells.push_back(item.rect);
    }
  }
  const int side = game::MinimapView::kGroundCells;
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(side * side)) << when;
  const float cell = square.width / static_cast<float>(side);
  for (int i = 0; i < side * side; ++i) {
    const int row = i / side;
    const int column = i % side;
    const engine::Rect& at = cells[static_cast<std::size_t>(i)];
    const float x = square.x + static_cast<float>(column) * cell;
    const float y = square.y + static_cast<float>(row) * cell;
    ASSERT_NEAR(at.x, x, kPixel) << when << ", cell " << i;
    ASSERT_NEAR(at.y, y, kPixel) << when << ", cell " << i;
    ASSERT_NEAR(at.width, cell, kPixel) << when << ", cell " << i;
    ASSERT_NEAR(at.height, cell, kPixel) << when << ", cell " << i;
  }
}

// Each shown dot lies inside the map, at its size on screen.
void ExpectDotsInside(const engine::Object& map, float uiScale, const std::string& when) {
  const engine::Rect square = map.GetComponent<engine::RectTransform>()->ScreenRect();
  const auto* view = map.GetComponent<game::MinimapView>();
  ASSERT_GT(view->animalsShown, 0) << when;
  int dots = 0;
  for (const engine::Object* child : map.Children()) {
    if (child->Name().rfind("MapDot", 0) != 0 || !child->ActiveSelf()) {
      continue;
    }
    ++dots;
    const engine::Rect dot = child->GetComponent<engine::RectTransform>()->ScreenRect();
    const float side = dot.width / uiScale;  // an animal's 8 reference pixels, a spawner's 11
    EXPECT_TRUE(std::abs(side - 8.0f) < kPixel || std::abs(side - 11.0f) < kPixel)
        << when << ", " << child->Name() << " is " << side;
    EXPECT_GE(dot.x, square.x) << when << ", " << child->Name();
    EXPECT_GE(dot.y, square.y) << when << ", " << child->Name();
    EXPECT_LE(dot.x + dot.width, square.x + square.width) << when << ", " << child->Name();
    EXPECT_LE(dot.y + dot.height, square.y + square.height) << when << ", " << child->Name();
  }
  EXPECT_EQ(dots, view->animalsShown + view->spawnersShown) << when;
}

TEST(MinimapCells, TheGroundTilesTheMapAndTheDotsStayOnItAsTheHunterWalksAndOnAResize) {
  game::test::GameTestEngine game;
  engine::Engine& engine = game.Engine();
  ASSERT_TRUE(RegisterAll(engine));
  engine.LoadScene(game::scene::kGamePlay);
  game.Frames(2);
  engine::Result<engine::Object*> found =
      engine::FindObject(engine, "Minimap", engine::Scope::Active);
  ASSERT_TRUE(found) << found.Error();
  engine::Object& map = **found;
  const float uiScale = engine.Get<engine::EventSystem>().UiScale();
  ExpectCellsTile(engine, map, "at the start");
  ExpectDotsInside(map, uiScale, "at the start");

  kit::FPSPlayer* player = kit::FPSPlayer::instance.Get();
  ASSERT_NE(player, nullptr);
  engine::Transform& hunter = player->GetTransform();
  for (int step = 1; step <= 20; ++step) {
    hunter.SetPosition(hunter.Position() + glm::vec3(0.3f, 0.0f, 0.2f));
    hunter.SetEulerAngles({0.0f, 7.0f * static_cast<float>(step), 0.0f});
    game.Frames(1);
  }
  ExpectCellsTile(engine, map, "after a walk");
  ExpectDotsInside(map, uiScale, "after a walk");

  auto* rect = map.GetComponent<engine::RectTransform>();
  const float before = rect->ScreenRect().width;
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}, {-40.0f, -40.0f}, {40.0f, 40.0f});
  game.Frames(1);
  ASSERT_NEAR(rect->ScreenRect().width, before * 80.0f / 128.0f, kPixel) << "the map shrank";
  ExpectCellsTile(engine, map, "on a smaller map");
  ExpectDotsInside(map, uiScale, "on a smaller map");
}

}  // namespace
}  // namespace scenes::test
