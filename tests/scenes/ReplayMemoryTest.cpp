// Level 1 replayed thirty times in a window: what a play made on the GPU side (the ground, the
// instance lists) is freed with its scene, so the process's memory stays where it was after the
// first replay. Reads the resident set size from /proc/self/statm.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "GameTestEngine.h"
#include "engine/host/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/StoreKeys.h"
#include "scenes/Scenes.h"

namespace scenes::test {
namespace {

constexpr glm::ivec2 kSize{1280, 720};

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

TEST(ReplayMemoryTest, ReplayingLevelOneKeepsItsMemoryFlat) {
  engine::Result<std::unique_ptr<engine::SdlWindow>> window =
      engine::SdlWindow::Open("Tallgrass replays", kSize);
  ASSERT_TRUE(window) << window.Error() << " (the test runs under Xvfb when there is no display)";
  game::test::GameTestEngine game;
  engine::Engine& engine = game.Engine();
  engine.Get<engine::EventSystem>().SetScreenSize(glm::vec2(kSize));
  engine::Result<std::unique_ptr<engine::Renderer>> renderer =
      engine::Renderer::Create(engine, kSize, nullptr);
  ASSERT_TRUE(renderer) << renderer.Error();
  engine.AddModule(std::move(*renderer));
  ASSERT_TRUE(RegisterAll(engine));
  game.Store().SetInt(game::keys::kLevel, 1);
  // Every replay the same run, so that what grows is what a replay leaves, not the driver's
  // caches meeting a new view.
  const auto play = [&] {
    engine.GetRandom().Seed(7);
    engine.LoadScene("GamePlay");
    game.Frames(10);
  };
  play();
  play();
  const double afterFirstReplay = ResidentMegabytes();
  for (int replay = 2; replay <= 30; ++replay) {
    play();
  }
  const double atTheEnd = ResidentMegabytes();
  ::testing::Test::RecordProperty("afterFirstReplayMB", std::to_string(afterFirstReplay));
  ::testing::Test::RecordProperty("afterThirtyReplaysMB", std::to_string(atTheEnd));
  EXPECT_LT(atTheEnd - afterFirstReplay, 5.0)
      << "from " << afterFirstReplay << " MB after the first replay";
}

}  // namespace
}  // namespace scenes::test
