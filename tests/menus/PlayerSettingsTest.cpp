// The player's settings: the steps of each row and their limits, what a restart keeps, and a
// damaged save brought back within the limits.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GameTestEngine.h"
#include "ScratchFolder.h"
#include "engine/store/KeyValueStore.h"
#include "menus/PlayerSettings.h"

namespace {

using menus::PlayerSettings;
using menus::Setting;

TEST(PlayerSettings, EachRowStepsWithinItsLimits) {
  struct Case {
    Setting setting;
    int steps;  // + up, - down
    const char* shown;
  };
  const Case cases[] = {
      {Setting::MasterVolume, -3, "70%"},
      {Setting::MasterVolume, 5, "100%"},
      {Setting::MasterVolume, -20, "0%"},
      {Setting::MouseSensitivity, 4, "1.4x"},
      {Setting::TouchSensitivity, -20, "0.2x"},
      {Setting::PadSensitivity, 40, "3.0x"},
      {Setting::FieldOfView, 3, "75 degrees"},
      {Setting::FieldOfView, 20, "90 degrees"},
      {Setting::HudScale, -1, "95%"},
      {Setting::HudOpacity, -20, "30%"},
      {Setting::InvertLook, 1, "On"},
      {Setting::InvertLook, 2, "Off"},
      {Setting::Quality, 1, "High"},
      {Setting::Quality, 2, "Low"},
      {Setting::Quality, -1, "Low"},
      {Setting::ShowTouchControls, 1, "Always"},
      {Setting::ShowTouchControls, -1, "Never"},
      {Setting::LeftHanded, 1, "On"},
  };
  for (const Case& c : cases) {
    PlayerSettings settings;
    for (int i = 0; i < std::abs(c.steps); ++i) {
      menus::StepSetting(settings, c.setting, c.steps);
    }
    EXPECT_EQ(menus::SettingValueText(settings, c.setting), c.shown)
        << menus::SettingCaption(c.setting) << " " << c.steps;
  }
}

TEST(PlayerSettings, SurviveARestart) {
  engine::test::ScratchFolder save;
  PlayerSettings changed;
  changed.effectsVolume = 0.4f;
  changed.invertLook = true;
  changed.quality = menus::Quality::Low;
  changed.leftHanded = true;
  changed.showTouchControls = engine::touch::ShowTouchControls::Never;
  {
    game::test::GameTestEngine game(save.Path(), 1);
    EXPECT_EQ(PlayerSettings::Load(game.Store()), PlayerSettings{}) << "a fresh save";
    changed.Save(game.Store());
    ASSERT_TRUE(game.Store().Save());
  }
  game::test::GameTestEngine game(save.Path(), 1);
  EXPECT_EQ(PlayerSettings::Load(game.Store()), changed);
}

TEST(PlayerSettings, ADamagedSaveIsBroughtWithinTheLimits) {
  game::test::GameTestEngine game;
  engine::KeyValueStore& store = game.Store();
  store.SetFloat("SettingMasterVolume", 7.0f);
  store.SetFloat("SettingFieldOfView", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("SettingHudOpacity", -1.0f);
  store.SetInt("SettingQuality", 9);
  store.SetString("SettingShowTouchControls", "sometimes");
  const PlayerSettings loaded = PlayerSettings::Load(store);
  EXPECT_FLOAT_EQ(loaded.masterVolume, 1.0f);
  EXPECT_FLOAT_EQ(loaded.fieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(loaded.hudOpacity, 0.3f);
  EXPECT_EQ(loaded.quality, menus::Quality::Medium);
  EXPECT_EQ(loaded.showTouchControls, engine::touch::ShowTouchControls::Auto);
}

}  // namespace
