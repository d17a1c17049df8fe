#pragma once
/// The small scenes on the way into play: the splash scene, "MainMenu" and "LoadingScene".

#include <string>

namespace engine {
class Engine;
}

namespace ads {
struct AdSettings;
}

namespace scenes {

/// Name of the first scene of the game.
inline constexpr const char* kSplashScene = "Splash";

/// The splash: the title, the busy indicator, and after 3 s the main menu. The ads manager is
/// made here, once per run, and lives on across scenes.
void BuildSplash(engine::Engine& engine, const ads::AdSettings& ads);
/// The main menu: the title, the play button and the menu's music.
void BuildMainMenu(engine::Engine& engine);
/// The loading scene: the busy indicator, then "GamePlay".
void BuildLoading(engine::Engine& engine);

}  // namespace scenes
