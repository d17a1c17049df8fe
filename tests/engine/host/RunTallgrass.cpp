/*
 * Runs the whole command line in-process and captures its exit status and both output streams.
 * TrackerGame supplies a game whose only object writes a random draw and the frame count to the
 * store, and can raise a signal at a chosen frame. StoredInt then reads those values back from the
 * save folder after the run.
 */
#include <sstream>
#include <vector>

#include "RunTallgrass.h"
#include "engine/core/Engine.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/store/KeyValueStore.h"

namespace engine::test {

void FrameTracker::Start() {
  // Keeping the draw in the store lets it be read once the engine is gone, for instance to compare
  // two runs.
  FindStore(GetEngine())->SetInt("draw", GetEngine().GetRandom().Range(0, 1'000'000'000));
}

void FrameTracker::Update() {
  const auto frame = static_cast<std::int32_t>(GetEngine().Time().FrameCount());
  // The frame number is stored before the signal is raised, so the store already holds the frame
  // in which it struck.
  FindStore(GetEngine())->SetInt("frames", frame);
  if (frame == raiseAtFrame) {
    std::raise(signal);
  }
}

Game TrackerGame(std::int32_t raiseAtFrame, std::int32_t signal) {
  // The numbers are captured by value because both lambdas run after this function has returned.
  return {[raiseAtFrame, signal](Engine& engine) {
            engine.RegisterScene("Camp", [raiseAtFrame, signal](Engine& e) {
              auto& tracker = e.CreateObject("Fire").AddComponent<FrameTracker>();
              tracker.raiseAtFrame = raiseAtFrame;
              tracker.signal = signal;
              e.GetLog().Info("The fire is lit");
            });
            return std::string();
          },
          "Camp"};
}

Outcome RunTallgrass(const std::vector<std::string>& args, const Game& game) {
  // The first entry stands for the program name, as in main. The others point into args, which has
  // to stay unchanged until RunCommandLine returns.
  std::vector<const char*> argv{"tallgrass"};
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), game,
                                    "/nonexistent-assets", out, err);
  return {status, out.str(), err.str()};
}

std::int32_t StoredInt(const std::filesystem::path& folder, const std::string& key) {
  Log log;
  KeyValueStore::OpenResult opened = KeyValueStore::Open(folder, log);
  // A folder that cannot be opened and a key that is not there both give -1, so a test should not
  // store -1 as a meaningful value.
  if (!opened.store || !opened.store->HasKey(key)) {
    return -1;
  }
  return opened.store->GetInt(key);
}

}  // namespace engine::test
