#include "scenes/Scenes.h"

#include <memory>

#include "ads/AdSettings.h"
#include "engine/core/Engine.h"
#include "engine/services/Assets.h"
#include "scenes/GameAudio.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MenuScenes.h"

namespace scenes {

std::string RegisterAll(engine::Engine& engine) {
  std::shared_ptr<const GamePlayContent> content;
  if (std::string error = LoadGamePlayContent(engine, content); !error.empty()) {
    return error;
  }
  engine::AssetResult<ads::AdSettings> ads = ads::LoadAdSettings(engine.Get<engine::Assets>());
  if (!ads) {
    return ads.error;
  }
  RegisterGameAudio(engine);
  engine.RegisterScene(kSplashScene,
                       [ads = *ads.value](engine::Engine& e) { BuildSplash(e, ads); });
  engine.RegisterScene("MainMenu", BuildMainMenu);
  engine.RegisterScene("LevelSelection", [levels = content->levels.size()](engine::Engine& e) {
    BuildLevelSelection(e, levels);
  });
  engine.RegisterScene("LoadingScene", BuildLoading);
  engine.RegisterScene("GamePlay", [content](engine::Engine& e) { BuildGamePlay(e, *content); });
  return {};
}

std::string FirstScene() { return kSplashScene; }

}  // namespace scenes
