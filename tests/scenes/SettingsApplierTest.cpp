// Stored settings in play: a level started after a change, and a change made while it runs,
// reach the camera, the picture, the sound, the player's looking and the on-screen controls.

#include <gtest/gtest.h>

#include "GameTestEngine.h"
#include "ResultText.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/host/ObjectFinder.h"
#include "engine/render/Camera.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "kit/KeyboardMouseInput.h"
#include "kit/PlayerMotor.h"
#include "menus/PlayerSettings.h"
#include "scenes/Scenes.h"

namespace {

using game::test::GameTestEngine;

engine::Object& Find(const engine::Engine& engine, std::string_view path) {
  engine::Result<engine::Object*> found = engine::FindObject(engine, path, engine::Scope::Loaded);
  if (!found) {
    throw std::runtime_error(found.Error());
  }
  return **found;
}

class SettingsInPlay : public ::testing::Test {
 protected:
  void Start(const menus::PlayerSettings& settings) {
    const engine::Result<void> registered = scenes::RegisterAll(game.Engine());
    ASSERT_TRUE(registered) << engine::test::ErrorOf(registered);
    settings.Save(game.Store());
    game::Preferences::Instance(game.Store()).SetLevel(1);
    game.Engine().LoadScene(game::scene::kGamePlay);
    game.Frames(2);
  }
  engine::Camera& Camera() {
    return *Find(game.Engine(), "Player/mainCamTransform").GetComponent<engine::Camera>();
  }
  engine::RectTransform& Stick() {
    return *Find(game.Engine(), "Canvas/pnGamePlay/TouchControls/Movement")
                .GetComponent<engine::RectTransform>();
  }

  GameTestEngine game;
};

TEST_F(SettingsInPlay, ALevelStartsWithTheStoredSettings) {
  menus::PlayerSettings settings;
  settings.fieldOfView = 80.0f;
  settings.quality = menus::Quality::Low;
  settings.masterVolume = 0.5f;
  settings.mouseSensitivity = 2.0f;
  settings.invertLook = true;
  settings.leftHanded = true;
  settings.showTouchControls = engine::touch::ShowTouchControls::Always;
  Start(settings);
  EXPECT_FLOAT_EQ(Camera().fieldOfView, 80.0f);
  EXPECT_FLOAT_EQ(Camera().farClip, menus::LevelOf(menus::Quality::Low).drawDistance);
  EXPECT_FLOAT_EQ(game.Engine().Get<engine::Audio>().MasterVolume(), 0.5f);
  engine::Object& player = Find(game.Engine(), "Player");
  EXPECT_FLOAT_EQ(player.GetComponent<kit::KeyboardMouseInput>()->degreesPerPixel, 0.3f);
  EXPECT_TRUE(player.GetComponent<kit::PlayerMotor>()->invertLook);
  EXPECT_TRUE(Find(game.Engine(), "Canvas/pnGamePlay/TouchControls").ActiveSelf());
  // The stick under the right thumb.
  EXPECT_GT(Stick().Centre().x, 640.0f);
}

TEST_F(SettingsInPlay, AChangeInPlayTakesAtOnceAndSteppingBackUndoesIt) {
  Start({});
  // A touch brings up the on-screen controls.
  auto& touches = game.Engine().Get<engine::touch::TouchControls>();
  touches.FingerDown(1, {640.0f, 400.0f});
  touches.FingerUp(1);
  game.Frames(2);
  const float stickX = Stick().Centre().x;
  const float musicVolume =
      Find(game.Engine(), "music").GetComponent<engine::AudioSource>()->volume;
  engine::Image& fire =
      *Find(game.Engine(), "Canvas/pnGamePlay/TouchControls/Fire").GetComponent<engine::Image>();
  const float fireAlpha = fire.alpha;
  const float fireWidth =
      fire.GetObject().GetComponent<engine::RectTransform>()->ScreenRect().width;

  menus::PlayerSettings changed;
  changed.leftHanded = true;
  changed.musicVolume = 0.5f;
  changed.hudOpacity = 0.5f;
  changed.hudScale = 1.5f;
  changed.Save(game.Store());
  game.Frames(2);
  EXPECT_NEAR(Stick().Centre().x, 1280.0f - stickX, 0.01f);
  EXPECT_FLOAT_EQ(Find(game.Engine(), "music").GetComponent<engine::AudioSource>()->volume,
                  musicVolume * 0.5f);
  EXPECT_FLOAT_EQ(fire.alpha, fireAlpha * 0.5f);
  EXPECT_FLOAT_EQ(fire.GetObject().GetTransform().LossyScale().x, 1.5f);
  const engine::RectTransform& fireRect = *fire.GetObject().GetComponent<engine::RectTransform>();
  EXPECT_NEAR(fireRect.ScreenRect().width, fireWidth * 1.5f, 0.01f) << "mirrored, still grown";
  // The layout after a change of window keeps the growth too.
  game.Engine().Get<engine::EventSystem>().SetScreenSize({1600.0f, 900.0f});
  game.Frames(2);
  EXPECT_NEAR(fireRect.ScreenRect().width, fireWidth * 1.5f * 1.25f, 0.01f) << "in a bigger window";
  game.Engine().Get<engine::EventSystem>().SetScreenSize({1280.0f, 720.0f});

  menus::PlayerSettings{}.Save(game.Store());
  game.Frames(2);
  EXPECT_NEAR(Stick().Centre().x, stickX, 0.01f);
  EXPECT_FLOAT_EQ(Find(game.Engine(), "music").GetComponent<engine::AudioSource>()->volume,
                  musicVolume);
  EXPECT_FLOAT_EQ(fire.alpha, fireAlpha);
}

}  // namespace
