#pragma once
/// Stored keys of the HUD's own settings and of the first-hunt tutorial (ints, 0 or 1).

namespace game::keys {

/// Subtitles name what the hunter hears and from where; off when absent.
inline constexpr const char* kSubtitles = "Subtitles";
/// The minimap keeps north up instead of turning with the hunter; off when absent.
inline constexpr const char* kMinimapNorthUp = "MinimapNorthUp";

/// The first hunt's tutorial was finished or skipped; the settings' replay clears it.
inline constexpr const char* kTutorialDone = "TutorialDone";

}  // namespace game::keys
