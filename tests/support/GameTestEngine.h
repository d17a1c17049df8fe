#pragma once
// A headless engine for game components and scenes: every module of a real run, the store in a
// fresh scratch folder (or a given one) under the game's own store options, and frames of a fixed
// length. Users define TALLGRASS_DATA_DIR, the packaged data folder, and link tg_engine_host.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ScratchFolder.h"
#include "app/Product.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/store/KeyValueStore.h"

namespace game::test {

class GameTestEngine {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  GameTestEngine() : GameTestEngine(std::nullopt, 1) {}
  /// Saves in `saveFolder` (kept afterwards) or a scratch folder when none; seeds the random
  /// source with `seed`.
  GameTestEngine(std::optional<std::filesystem::path> saveFolder, std::uint64_t seed) {
    const std::filesystem::path folder = saveFolder ? *saveFolder : scratch_.Path();
    engine::Result<std::unique_ptr<engine::Engine>> made =
        engine::CreateHeadlessEngine(seed, {folder, TALLGRASS_DATA_DIR}, app::StoreOptions());
    if (!made) {
      throw std::runtime_error(made.Error());
    }
    engine_ = std::move(*made);
    log_ = std::make_unique<engine::LogCapture>(engine_->GetLog());
  }

  engine::Engine& Engine() { return *engine_; }
  engine::KeyValueStore& Store() { return *engine::FindStore(*engine_); }
  const engine::LogCapture& Log() const { return *log_; }

  /// Steps `frames` frames of kFrame seconds.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_->Step(kFrame);
    }
  }
  /// Steps frames until `seconds` of unscaled time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

 private:
  engine::test::ScratchFolder scratch_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace game::test
