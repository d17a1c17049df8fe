#include "scenes/Scenes.h"

#include <memory>

#include "ads/AdSettings.h"
#include "engine/core/Engine.h"
#include "engine/services/Assets.h"
#include "game/Layers.h"
#include "game/SceneNames.h"
#include "menus/MenuSettings.h"
#include "scenes/GameAudio.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/survival/SurvivalSandbox.h"
#include "scenes/ui/Theme.h"

namespace scenes {

engine::Result<void> RegisterAll(engine::Engine& engine) {
  engine::Result<std::shared_ptr<const GamePlayContent>> loaded = LoadGamePlayContent(engine);
  if (!loaded) {
    return std::move(loaded).TakeFailure();
  }
  std::shared_ptr<const GamePlayContent> content = std::move(*loaded);
  engine::Result<ads::AdSettings> ads = ads::LoadAdSettings(engine.Get<engine::Assets>());
  if (!ads) {
    return std::move(ads).TakeFailure();
  }
  engine::Result<menus::MenuSettings> menu = menus::LoadMenuSettings(engine.Get<engine::Assets>());
  if (!menu) {
    return std::move(menu).TakeFailure();
  }
  engine::Result<ui::Theme> theme = ui::LoadTheme(engine.Get<engine::Assets>());
  if (!theme) {
    return std::move(theme).TakeFailure();
  }
  engine.AddModule(std::make_unique<ui::ThemeModule>(std::move(*theme)));
  game::SetUpLayers(engine);
  if (engine::Result<void> sounds = RegisterGameAudio(engine); !sounds) {
    return sounds;
  }
  engine.RegisterScene(game::scene::kSplash,
                       [ads = *ads](engine::Engine& e) { BuildSplash(e, ads); });
  engine.RegisterScene(game::scene::kMainMenu,
                       [menu = *menu](engine::Engine& e) { BuildMainMenu(e, menu); });
  engine.RegisterScene(
      game::scene::kLevelSelection,
      [levels = content->levels.size()](engine::Engine& e) { BuildLevelSelection(e, levels); });
  engine.RegisterScene(game::scene::kLoading, BuildLoading);
  engine.RegisterScene(game::scene::kGamePlay,
                       [content](engine::Engine& e) { BuildGamePlay(e, *content); });
  engine.RegisterScene(kSurvivalSandboxScene, BuildSurvivalSandbox);
  return {};
}

std::string FirstScene() { return game::scene::kSplash; }

}  // namespace scenes
