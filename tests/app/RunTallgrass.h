#pragma once
// Runs the `tallgrass` command line in-process, with a small game whose one scene counts frames.

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Component.h"

namespace app::test {

// What a command line printed and returned.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Writes the frame count to the store key "frames" every frame, a random draw to "draw" at
// Start, and raises `signal` in frame `raiseAtFrame` (0: never).
class FrameTracker : public engine::Behaviour<FrameTracker> {
 public:
  std::int32_t raiseAtFrame = 0;
  std::int32_t signal = SIGTERM;

  static void Describe(engine::TypeBuilder<FrameTracker>& type) {
    type.Name("FrameTracker")
        .Field("raiseAtFrame", &FrameTracker::raiseAtFrame)
        .Field("signal", &FrameTracker::signal);
  }
  void Start() override;
  void Update() override;
};

// The game of these tests, under the program's own names: the scene "Camp" holds "Fire" with a
// FrameTracker raising `signal` at `raiseAtFrame`.
engine::Game TrackerGame(std::int32_t raiseAtFrame = 0, std::int32_t signal = SIGTERM);

// `game` with its scenes registered by `registerScenes` instead.
engine::Game WithScenes(std::function<engine::Result<void>(engine::Engine&)> registerScenes);

// Runs `tallgrass <args>` with `game`.
Outcome RunTallgrass(const std::vector<std::string>& args,
                     const engine::Game& game = TrackerGame());

// The int under `key` in the store of `folder`, or -1 when absent.
std::int32_t StoredInt(const std::filesystem::path& folder, const std::string& key);

}  // namespace app::test
