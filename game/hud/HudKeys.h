#pragma once
/// Stored keys of the HUD's own settings and of the first-hunt tutorial (ints, 0 or 1).

namespace game::keys {

/// Subtitles name what the hunter hears and from where; off when absent.
inline constexpr const char* kSubtitles = "Subtitles";
/// The minimap keeps north up instead of turning with the hunter; off when absent.
inline constexpr const char* kMinimapNorthUp = "MinimapNorthUp";

/// The first hunt's tutorial was finished or skipped; the settings' replay clears it.
inline constexpr const char* kTutorialDone = "TutorialDone";
/// The tutorial has handed its grenade and health pack to try; never cleared, so that neither
/// a replay nor a restart hands them again.
inline constexpr const char* kTutorialKit = "TutorialKit";

}  // namespace game::keys
