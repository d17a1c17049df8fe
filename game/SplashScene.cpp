/*
 * Borrows the level selection's static helper for the busy indicator, then loads the main menu
 * three seconds later.
 */
#include "game/SplashScene.h"

#include "engine/core/Engine.h"
#include "game/LevelSelection.h"
#include "game/SceneNames.h"

namespace game {

void SplashScene::Start() {
  LevelSelection::startDialog(GetEngine());
  StartRoutine(lateStart());
}

engine::Routine SplashScene::lateStart() {
  co_await engine::Seconds(3);
  GetEngine().LoadScene(scene::kMainMenu);
}

}  // namespace game
