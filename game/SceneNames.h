#pragma once
/// The name of every scene of the game, spelled once: scene builders register under these and
/// the game flow loads by them.

namespace game::scene {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kLoading = "LoadingScene";
inline constexpr const char* kGamePlay = "GamePlay";

}  // namespace game::scene
