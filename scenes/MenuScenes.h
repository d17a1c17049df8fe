#pragma once
/// The small scenes on the way into play: the splash scene and "LoadingScene".

#include <string>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace ads {
struct AdSettings;
}

namespace scenes {

/// The splash: the title, the busy indicator, and after 3 s the main menu. The ads manager is
/// made here, once per run, and lives on across scenes.
void BuildSplash(engine::Engine& engine, const ads::AdSettings& ads);
/// A full-screen backdrop under a new root "Canvas", with the game's title near the top.
engine::Object& Backdrop(engine::Engine& engine, const char* name);
/// The loading scene: the busy indicator, then "GamePlay".
void BuildLoading(engine::Engine& engine);

}  // namespace scenes
