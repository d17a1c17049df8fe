#include "menus/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/store/KeyValueStore.h"

namespace menus {
namespace {

using engine::touch::ShowTouchControls;

struct NumberRow {
  float PlayerSettings::*field;
  float min;
  float max;
  float step;
};

struct Row {
  std::string_view caption;
  std::string_view key;
};

constexpr std::array<Row, kSettingCount> kRows = {{
    {"Master volume", "SettingMasterVolume"},
    {"Music volume", "SettingMusicVolume"},
    {"Effects volume", "SettingEffectsVolume"},
    {"Mouse sensitivity", "SettingMouseSensitivity"},
    {"Touch sensitivity", "SettingTouchSensitivity"},
    {"Pad sensitivity", "SettingPadSensitivity"},
    {"Invert look", "SettingInvertLook"},
    {"Field of view", "SettingFieldOfView"},
    {"Quality", "SettingQuality"},
    {"HUD size", "SettingHudScale"},
    {"HUD opacity", "SettingHudOpacity"},
    {"Left-handed controls", "SettingLeftHanded"},
    {"On-screen controls", "SettingShowTouchControls"},
}};

constexpr std::array<std::string_view, 3> kQualityNames = {"Low", "Medium", "High"};
constexpr std::array<std::string_view, 3> kShowNames = {"Auto", "Always", "Never"};

// The number rows; the others are toggles and choices.
std::optional<NumberRow> NumberOf(Setting setting) {
  switch (setting) {
    case Setting::MasterVolume:
      return NumberRow{&PlayerSettings::masterVolume, 0.0f, 1.0f, 0.1f};
    case Setting::MusicVolume:
      return NumberRow{&PlayerSettings::musicVolume, 0.0f, 1.0f, 0.1f};
    case Setting::EffectsVolume:
      return NumberRow{&PlayerSettings::effectsVolume, 0.0f, 1.0f, 0.1f};
    case Setting::MouseSensitivity:
      return NumberRow{&PlayerSettings::mouseSensitivity, 0.2f, 3.0f, 0.1f};
    case Setting::TouchSensitivity:
      return NumberRow{&PlayerSettings::touchSensitivity, 0.2f, 3.0f, 0.1f};
    case Setting::PadSensitivity:
      return NumberRow{&PlayerSettings::padSensitivity, 0.2f, 3.0f, 0.1f};
    case Setting::FieldOfView:
      return NumberRow{&PlayerSettings::fieldOfView, 50.0f, 90.0f, 5.0f};
    case Setting::HudScale:
      return NumberRow{&PlayerSettings::hudScale, 0.75f, 1.5f, 0.05f};
    case Setting::HudOpacity:
      return NumberRow{&PlayerSettings::hudOpacity, 0.3f, 1.0f, 0.1f};
    default:
      return std::nullopt;
  }
}

float NumberValue(const PlayerSettings& settings, Setting setting) {
  const std::optional<NumberRow> number = NumberOf(setting);
  return number ? settings.*(number->field) : 0.0f;
}

std::string Percent(float value) {
  return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%";
}

std::string Times(float value) {
  const long tenths = std::lround(value * 10.0f);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "x";
}

const std::string& Key(Setting setting) {
  static const std::array<std::string, kSettingCount> keys = [] {
    std::array<std::string, kSettingCount> made;
    for (std::size_t i = 0; i < kSettingCount; ++i) {
      made[i] = std::string(kRows[i].key);
    }
    return made;
  }();
  return keys[static_cast<std::size_t>(setting)];
}

int Cycle(int value, int count, int direction) {
  return ((value + (direction > 0 ? 1 : -1)) % count + count) % count;
}

}  // namespace

QualityLevel LevelOf(Quality quality) {
  switch (quality) {
    case Quality::Low:
      return {30.0f, 250.0f, 30.0f};
    case Quality::Medium:
      return {70.0f, 600.0f, 60.0f};
    case Quality::High:
      return {120.0f, 900.0f, 120.0f};
  }
  return {70.0f, 600.0f, 60.0f};
}

PlayerSettings PlayerSettings::Load(const engine::KeyValueStore& store) {
  PlayerSettings loaded;
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const auto setting = static_cast<Setting>(i);
    if (const std::optional<NumberRow> number = NumberOf(setting)) {
      const float stored = store.GetFloat(Key(setting), loaded.*(number->field));
      // NaN fails every comparison; it reads as the default.
      loaded.*(number->field) = std::isnan(stored) ? loaded.*(number->field)
                                                   : std::clamp(stored, number->min, number->max);
    }
  }
  loaded.invertLook = store.GetInt(Key(Setting::InvertLook), 0) != 0;
  loaded.leftHanded = store.GetInt(Key(Setting::LeftHanded), 0) != 0;
  const std::int32_t quality =
      store.GetInt(Key(Setting::Quality), static_cast<std::int32_t>(loaded.quality));
  if (quality >= 0 && quality < static_cast<std::int32_t>(kQualityNames.size())) {
    loaded.quality = static_cast<Quality>(quality);
  }
  if (const auto show = engine::touch::ShowTouchControlsFromName(
          store.GetString(Key(Setting::ShowTouchControls)))) {
    loaded.showTouchControls = *show;
  }
  return loaded;
}

void PlayerSettings::Save(engine::KeyValueStore& store) const {
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const auto setting = static_cast<Setting>(i);
    if (const std::optional<NumberRow> number = NumberOf(setting)) {
      store.SetFloat(Key(setting), this->*(number->field));
    }
  }
  store.SetInt(Key(Setting::InvertLook), invertLook ? 1 : 0);
  store.SetInt(Key(Setting::LeftHanded), leftHanded ? 1 : 0);
  store.SetInt(Key(Setting::Quality), static_cast<std::int32_t>(quality));
  store.SetString(Key(Setting::ShowTouchControls),
                  std::string(engine::touch::ShowTouchControlsName(showTouchControls)));
}

std::string_view SettingCaption(Setting setting) {
  return kRows[static_cast<std::size_t>(setting)].caption;
}

std::string_view SettingKey(Setting setting) {
  return kRows[static_cast<std::size_t>(setting)].key;
}

std::string SettingValueText(const PlayerSettings& settings, Setting setting) {
  switch (setting) {
    case Setting::MasterVolume:
    case Setting::MusicVolume:
    case Setting::EffectsVolume:
    case Setting::HudScale:
    case Setting::HudOpacity:
      return Percent(NumberValue(settings, setting));
    case Setting::MouseSensitivity:
    case Setting::TouchSensitivity:
    case Setting::PadSensitivity:
      return Times(NumberValue(settings, setting));
    case Setting::FieldOfView:
      return std::to_string(static_cast<int>(std::lround(settings.fieldOfView))) + " degrees";
    case Setting::InvertLook:
      return settings.invertLook ? "On" : "Off";
    case Setting::LeftHanded:
      return settings.leftHanded ? "On" : "Off";
    case Setting::Quality:
      return std::string(kQualityNames[static_cast<std::size_t>(settings.quality)]);
    case Setting::ShowTouchControls:
      return std::string(kShowNames[static_cast<std::size_t>(settings.showTouchControls)]);
  }
  return {};
}

void StepSetting(PlayerSettings& settings, Setting setting, int direction) {
  if (const std::optional<NumberRow> number = NumberOf(setting)) {
    float& value = settings.*(number->field);
    // Whole steps from the bottom of the range, so that repeated steps land on round values.
    const float steps = std::round((value - number->min) / number->step) +
                        static_cast<float>(direction > 0 ? 1 : -1);
    value = std::clamp(number->min + steps * number->step, number->min, number->max);
    return;
  }
  switch (setting) {
    case Setting::InvertLook:
      settings.invertLook = !settings.invertLook;
      break;
    case Setting::LeftHanded:
      settings.leftHanded = !settings.leftHanded;
      break;
    case Setting::Quality:
      settings.quality = static_cast<Quality>(Cycle(
          static_cast<int>(settings.quality), static_cast<int>(kQualityNames.size()), direction));
      break;
    case Setting::ShowTouchControls:
      settings.showTouchControls =
          static_cast<ShowTouchControls>(Cycle(static_cast<int>(settings.showTouchControls),
                                               static_cast<int>(kShowNames.size()), direction));
      break;
    default:
      break;
  }
}

}  // namespace menus
