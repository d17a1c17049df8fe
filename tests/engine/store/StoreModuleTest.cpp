#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ResultText.h"
#include "engine/core/Frame.h"
#include "engine/core/GameTime.h"
#include "engine/core/Log.h"
#include "engine/store/StoreModule.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/engine/store/TestStoreOptions.h"

namespace engine {
namespace {

// Which frame hooks commit: the store is committed at the engine's commit moments, and not on
// the per-frame hooks (a durable commit every frame would cost milliseconds each).
struct HookCase {
  const char* name;
  std::function<void(Module&)> hook;
  bool commits;
};

// What the engine does in one frame for this module: its part of every phase it takes part in.
void RunEveryFramePhase(Module& module) {
  GameTime time;
  time.Advance(0.02);
  for (const PhaseInfo& phase : kFramePhases) {
    if (module.Phases().Has(phase.phase)) {
      module.RunPhase(phase.phase, time);
    }
  }
}

void PrintTo(const HookCase& c, std::ostream* out) { *out << c.name; }

class StoreModuleTest : public testing::TestWithParam<HookCase> {};

TEST_P(StoreModuleTest, CommitsAtTheEnginesCommitMoments) {
  test::ScratchFolder folder;
  Log log;
  {
    Result<std::unique_ptr<KeyValueStore>> opened =
        KeyValueStore::Open(folder.Path(), test::TestStoreOptions(), log);
    ASSERT_TRUE(opened) << test::ErrorOf(opened);
    StoreModule module(std::move(*opened));
    module.Store().SetInt("level", 4);
    GetParam().hook(module);
    EXPECT_EQ(module.Store().HasPendingChanges(), !GetParam().commits);
  }
  Result<std::unique_ptr<KeyValueStore>> reopened =
      KeyValueStore::Open(folder.Path(), test::TestStoreOptions(), log);
  ASSERT_TRUE(reopened) << test::ErrorOf(reopened);
  EXPECT_EQ((*reopened)->GetInt("level"), GetParam().commits ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, StoreModuleTest,
    testing::Values(HookCase{"SceneLoaded", [](Module& m) { m.OnSceneLoaded(); }, true},
                    HookCase{"BeforeSceneLoad", [](Module& m) { m.OnBeforeSceneLoad(); }, false},
                    HookCase{"Suspend", [](Module& m) { m.OnSuspend(); }, true},
                    HookCase{"Quit", [](Module& m) { m.OnQuit(); }, true},
                    HookCase{"EveryFramePhase", RunEveryFramePhase, false}),
    [](const testing::TestParamInfo<HookCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
