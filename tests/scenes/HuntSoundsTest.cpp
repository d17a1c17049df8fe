// Every sound the game ships is heard in play: a scripted hunt on the silent backend walks and
// runs, fires, reloads and dry-fires every gun, throws a grenade, and lets an animal of every
// kind notice the hunter, charge, strike and die; each clip of data/sounds must have started,
// and no sound may have been asked for under a name with no file.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameTestEngine.h"
#include "ResultText.h"
#include "animals/AnimalVoice.h"
#include "animals/HealthCore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/host/ObjectFinder.h"
#include "engine/host/ScriptLine.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"
#include "game/sounds/Footsteps.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerCommands.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "menus/MainMenuUI.h"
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

std::set<std::string> ShippedClips() {
  std::set<std::string> names;
  for (const auto& file :
       std::filesystem::directory_iterator(std::filesystem::path(TALLGRASS_DATA_DIR) / "sounds")) {
    if (file.path().extension() == ".wav") {
      names.insert(file.path().stem().string());
    }
  }
  return names;
}

class HuntSoundsTest : public testing::Test {
 protected:
  void SetUp() override {
    const engine::Result<void> registered = scenes::RegisterAll(game_.Engine());
    ASSERT_TRUE(registered) << engine::test::ErrorOf(registered);
    for (const char* gun :
         {game::keys::kPistol, game::keys::kM416, game::keys::kMp5, game::keys::kSniper}) {
      game_.Store().SetInt(gun, 1);
    }
    game_.Store().SetInt(game::keys::kGrenade, 3);
  }

  void StartLevel(std::int32_t level) {
    game::Preferences::Instance(game_.Store()).SetLevel(level);
    game_.Engine().LoadScene(game::scene::kGamePlay);
    game_.Seconds(3.0);
  }
  kit::PlayerInput& Input() {
    return *Find(game_.Engine(), "Player").GetComponent<kit::PlayerInput>();
  }
  kit::PlayerWeapons& Hands() {
    return *Find(game_.Engine(), "Player").GetComponent<kit::PlayerWeapons>();
  }
  // Runs one of the player's script commands.
  void Command(const std::string& text) {
    engine::ScriptLine line(text);
    const std::string name(line.Next().value_or(""));
    const engine::Result<void> done = kit::PlayerCommands().at(name)(game_.Engine(), line);
    ASSERT_TRUE(done) << text << ": " << done.Error();
  }
  void PullTrigger() {
    Input().fire = true;
    game_.Frames(2);
    Input().fire = false;
    game_.Frames(2);
  }
  // Each animal of the level, brought before the hunter and shot at, left to charge and strike
  // him, then killed.
  void FaceEveryAnimal(std::int32_t level) {
    kit::FPSPlayer& hunter = *Find(game_.Engine(), "Player").GetComponent<kit::FPSPlayer>();
    ASSERT_TRUE(Hands().Select(0));
    Hands().Current()->ammo = 1000;
    for (animals::AnimalVoice* voice : Find(game_.Engine(), "Level" + std::to_string(level))
                                           .GetComponentsInChildren<animals::AnimalVoice>()) {
      hunter.hitPoints = hunter.maximumHitPoints;
      const std::string path = voice->GetObject().Path();
      Command("teleport " + path + " 2");
      Command("aim " + path);
      Command("fire");
      game_.Seconds(6.0);
      hunter.hitPoints = hunter.maximumHitPoints;
      voice->GetComponent<animals::HealthCore>()->ApplyDamage(10000.0f);
      game_.Frames(2);
      EXPECT_GE(voice->calls, 2) << path << " noticed the hunter and died, each aloud";
    }
  }

  GameTestEngine game_;
};

TEST_F(HuntSoundsTest, EveryShippedClipIsHeardAndNoneIsAskedForWithoutAFile) {
  game_.Engine().LoadScene(game::scene::kMainMenu);
  game_.Seconds(3.0);
  Find(game_.Engine(), "MainMenuUI").GetComponent<menus::MainMenuUI>()->PlaySound();

  StartLevel(1);
  // Walking, then running: footsteps.
  Input().moveY = 1.0f;
  game_.Seconds(2.0);
  Input().run = true;
  game_.Seconds(2.0);
  Input().moveY = 0.0f;
  Input().run = false;
  EXPECT_GE(Find(game_.Engine(), "Player").GetComponent<game::Footsteps>()->steps, 4);

  // Every gun: a shot, a reload, and a dry click on an empty gun.
  for (std::int32_t gun = 0; gun < 5; ++gun) {
    ASSERT_TRUE(Hands().Select(gun)) << "gun " << gun;
    game_.Frames(2);
    PullTrigger();
    kit::WeaponBehavior& weapon = *Hands().Current();
    weapon.Reload();
    game_.Seconds(3.0);
    weapon.bulletsLeft = 0;
    weapon.ammo = 0;
    PullTrigger();
  }
  // A grenade thrown ahead bounces and goes off.
  ASSERT_TRUE(Hands().ThrowGrenade());
  game_.Seconds(5.0);

  FaceEveryAnimal(1);
  // The kinds level 1 lacks.
  for (std::int32_t level : {5, 7}) {
    StartLevel(level);
    FaceEveryAnimal(level);
  }

  const std::set<std::string>& started = game_.Engine().Get<engine::Audio>().StartedClips();
  for (const std::string& clip : ShippedClips()) {
    EXPECT_TRUE(started.count(clip)) << clip << " was never heard";
  }
  EXPECT_FALSE(game_.Log().Contains("is not registered")) << "a sound named without its file";
}

}  // namespace
