#pragma once
/// The start the game-level benchmarks share: a headless engine with a scratch save on the
/// packaged data, the game's content and scenes, "GamePlay" loaded and its first frame stepped,
/// so level 1 is live.

#include <memory>

#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "scenes/GamePlayScene.h"

namespace bench {

struct Level1 {
  engine::test::ScratchFolder save;
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<const scenes::GamePlayContent> content;
  engine::Object* level = nullptr;  // the active "Level1"
};

/// Level 1 in play, or why it could not start.
engine::Result<std::unique_ptr<Level1>> StartLevel1();

}  // namespace bench
