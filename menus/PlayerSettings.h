#pragma once
/// The player's settings: sound, looking, picture quality, the HUD and the touch controls,
/// stored under keys of their own and applied as soon as they change.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/touch/TouchControls.h"

namespace engine {
class KeyValueStore;
}

namespace menus {

/// Shadow reach, detail and draw distance, from a phone's cheapest to a desktop's best.
enum class Quality : std::uint8_t { Low, Medium, High };

struct QualityLevel {
  /// Metres of shadow around the camera.
  float shadowDistance;
  /// Metres to the far clip plane, beyond which nothing is drawn.
  float drawDistance;
  /// Metres from the eye within which trees and rocks keep their full meshes; beyond it they
  /// are drawn with their simplified ones.
  float fullDetailDistance;
};
QualityLevel LevelOf(Quality quality);

/// The settings, each within the limits its row on the settings page steps through.
struct PlayerSettings {
  float masterVolume = 1.0f;   ///< 0..1
  float musicVolume = 1.0f;    ///< 0..1, the looping ambience
  float effectsVolume = 1.0f;  ///< 0..1, every other sound
  /// Multipliers of the view's turn, 0.2..3, for the mouse, a finger and the pad's stick.
  float mouseSensitivity = 1.0f;
  float touchSensitivity = 1.0f;
  float padSensitivity = 1.0f;
  bool invertLook = false;
  float fieldOfView = 60.0f;  ///< degrees, 50..90
  Quality quality = Quality::Medium;
  float hudScale = 1.0f;    ///< 0.75..1.5
  float hudOpacity = 1.0f;  ///< 0.3..1
  /// The on-screen controls mirrored left to right (the stick under the right thumb).
  bool leftHanded = false;
  engine::touch::ShowTouchControls showTouchControls = engine::touch::ShowTouchControls::Auto;

  /// What the store holds, defaults for what it does not, and values out of their limits (a
  /// damaged or edited save) brought within them.
  static PlayerSettings Load(const engine::KeyValueStore& store);
  /// Writes every setting (in memory until the store commits).
  void Save(engine::KeyValueStore& store) const;

  friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

/// The rows of the settings page, in order.
enum class Setting : std::uint8_t {
  MasterVolume,
  MusicVolume,
  EffectsVolume,
  MouseSensitivity,
  TouchSensitivity,
  PadSensitivity,
  InvertLook,
  FieldOfView,
  Quality,
  HudScale,
  HudOpacity,
  LeftHanded,
  ShowTouchControls,
};
inline constexpr std::size_t kSettingCount =
    static_cast<std::size_t>(Setting::ShowTouchControls) + 1;

/// "Master volume"...
std::string_view SettingCaption(Setting setting);
/// The stored key: "SettingMasterVolume"...
std::string_view SettingKey(Setting setting);
/// The value as the page shows it: "80%", "1.2x", "60°", "On", "Medium", "Auto".
std::string SettingValueText(const PlayerSettings& settings, Setting setting);
/// One step up (`direction` > 0) or down, stopping at the limits; toggles and choices turn
/// round.
void StepSetting(PlayerSettings& settings, Setting setting, int direction);

}  // namespace menus
