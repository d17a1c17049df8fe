#pragma once
/// The game's sound clips, by name, with their lengths.

namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kButtonClick = "ButtonClick";
inline constexpr const char* kMenuMusic = "MenuMusic";
inline constexpr const char* kGamePlayMusic = "GamePlayMusic";
/// The player's cry when an animal strikes.
inline constexpr const char* kPainBig = "painBig";

/// Makes every clip above playable on the engine's audio module (when it has one).
void RegisterGameAudio(engine::Engine& engine);

}  // namespace scenes
