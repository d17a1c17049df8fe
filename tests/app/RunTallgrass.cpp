/*
 * Builds a small test game and runs the program's command line inside the test process, with its
 * output caught in strings. TrackerGame registers its scene through WithScenes, and the component
 * in that scene leaves its traces in the store. StoredInt reads them back by opening the store
 * itself, so call it when nothing else holds the folder.
 */
#include <sstream>
#include <vector>

#include "RunTallgrass.h"
#include "app/Product.h"
#include "engine/core/Engine.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/store/KeyValueStore.h"

namespace app::test {

using engine::Engine;

void FrameTracker::Start() {
  engine::FindStore(GetEngine())->SetInt("draw", GetEngine().GetRandom().Range(0, 1'000'000'000));
}

void FrameTracker::Update() {
  const auto frame = static_cast<std::int32_t>(GetEngine().Time().FrameCount());
  engine::FindStore(GetEngine())->SetInt("frames", frame);
  // The count is stored before the signal is raised: with raiseAtFrame 3, "frames" is already 3
  // when the handler runs.
  if (frame == raiseAtFrame) {
    std::raise(signal);
  }
}

engine::Game TrackerGame(std::int32_t raiseAtFrame, std::int32_t signal) {
  return WithScenes([raiseAtFrame, signal](Engine& engine) {
    engine.RegisterScene("Camp", [raiseAtFrame, signal](Engine& e) {
      auto& tracker = e.CreateObject("Fire").AddComponent<FrameTracker>();
      tracker.raiseAtFrame = raiseAtFrame;
      tracker.signal = signal;
      e.GetLog().Info("The fire is lit");
    });
    return engine::Result<void>();
  });
}

engine::Game WithScenes(std::function<engine::Result<void>(Engine&)> registerScenes) {
  return {kProgramName, StoreOptions(), std::move(registerScenes), "Camp", {}};
}

Outcome RunTallgrass(const std::vector<std::string>& args, const engine::Game& game) {
  std::vector<const char*> argv{"tallgrass"};
  for (const std::string& arg : args) {
    // These pointers borrow from `args`, which outlives the call below.
    argv.push_back(arg.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), game,
                                    "/nonexistent-assets", out, err);
  return {status, out.str(), err.str()};
}

std::int32_t StoredInt(const std::filesystem::path& folder, const std::string& key) {
  engine::Log log;
  engine::Result<std::unique_ptr<engine::KeyValueStore>> opened =
      engine::KeyValueStore::Open(folder, StoreOptions(), log);
  // A failed open and a stored -1 look the same to the caller as an absent key.
  if (!opened || !(*opened)->HasKey(key)) {
    return -1;
  }
  return (*opened)->GetInt(key);
}

}  // namespace app::test
