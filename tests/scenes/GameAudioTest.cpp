// The game's sounds as data: the files of data/sounds become its clips, which the menus and
// the hunt play by name, and a file that cannot be read stops the start with its name.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ResultText.h"
#include "ScratchFolder.h"
#include "WavBytes.h"
#include "app/Product.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/host/ObjectFinder.h"
#include "game/SceneNames.h"
#include "kit/FPSPlayer.h"
#include "menus/MainMenuUI.h"
#include "scenes/GameAudio.h"
#include "scenes/Scenes.h"

namespace {

// The length of one engine step in seconds. Tests count time in these steps: 120 of them make 2
// seconds, and 4 make about 0.067.
constexpr double kFrame = 1.0 / 60.0;

// A copy of the game's data whose sounds folder holds only what the test writes.
class GameAudioTest : public testing::Test {
 protected:
  GameAudioTest() {
    // Works on a copy, so the real data stays untouched. Everything except the sounds is kept
    // because registering the scenes needs the other data files too.
    std::filesystem::copy(TALLGRASS_DATA_DIR, Data(), std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(Data() / "sounds");
    // 0.05 s of click and a 0.5 s loop, at the files' usual 22050 Hz.
    scratch_.Write("data/sounds/ButtonClick.wav",
                   engine::test::WavBytes(std::vector<std::int16_t>(1102, 2000)));
    scratch_.Write("data/sounds/AmbientLoop.wav",
                   engine::test::WavBytes(std::vector<std::int16_t>(11025, 300)));
  }

  std::filesystem::path Data() const { return scratch_.Path() / "data"; }

  // Returns null after recording a failure, since ASSERT cannot be used in a function that returns
  // a value. Callers must check the pointer before using it. The save folder also lies in the
  // scratch folder, so nothing carries over between tests.
  std::unique_ptr<engine::Engine> StartEngine() {
    auto made =
        engine::CreateHeadlessEngine(1, {scratch_.Path() / "save", Data()}, app::StoreOptions());
    if (!made) {
      ADD_FAILURE() << made.Error();
      return nullptr;
    }
    return std::move(*made);
  }

  engine::test::ScratchFolder scratch_;
};

// Throws when the object or its component is missing, because a reference cannot express "not
// found". GoogleTest reports the exception as a failure of the running test.
template <class T>
T& ComponentOf(const engine::Engine& engine, std::string_view path) {
  engine::Result<engine::Object*> found = engine::FindObject(engine, path, engine::Scope::Loaded);
  if (!found || !(*found)->GetComponent<T>()) {
    throw std::runtime_error("no " + std::string(path));
  }
  return *(*found)->GetComponent<T>();
}

TEST_F(GameAudioTest, TheMenuLoopsTheAmbienceAndItsButtonsClickForTheFilesLength) {
  std::unique_ptr<engine::Engine> engine = StartEngine();
  ASSERT_TRUE(engine);
  // Capturing starts before the scenes are registered, so a message about a missing clip is caught
  // from registration through to the last click.
  engine::LogCapture log(engine->GetLog());
  const engine::Result<void> registered = scenes::RegisterAll(*engine);
  ASSERT_TRUE(registered) << engine::test::ErrorOf(registered);
  const engine::AudioClip* click = engine->Get<engine::Audio>().FindClip(scenes::kButtonClick);
  ASSERT_NE(click, nullptr);
  // 1102 samples at 22050 Hz last 0.04998 seconds, not exactly 0.05, hence the tolerance.
  EXPECT_NEAR(click->lengthSeconds, 0.05, 1e-3);

  engine->LoadScene(game::scene::kMainMenu);
  // 120 steps are 2 seconds, four times the length of the loop, so a source that played its clip
  // just once would be silent by now.
  for (int i = 0; i < 120; ++i) {
    engine->Step(kFrame);
  }
  auto& music = ComponentOf<engine::AudioSource>(*engine, "Music");
  EXPECT_EQ(music.clip, scenes::kAmbientLoop);
  EXPECT_TRUE(music.IsPlaying()) << "two seconds into a half-second loop";

  auto& menu = ComponentOf<menus::MainMenuUI>(*engine, "MainMenuUI");
  menu.PlaySound();
  // Checked after PlaySound and before the first access, because the lines below dereference it.
  ASSERT_TRUE(menu.srcBtnClick);
  EXPECT_EQ(menu.srcBtnClick->clip, scenes::kButtonClick);
  EXPECT_TRUE(menu.srcBtnClick->IsPlaying());
  // Four steps last about 0.067 seconds, safely past the click's 0.05. Three would end right on
  // the boundary.
  for (int i = 0; i < 4; ++i) {
    engine->Step(kFrame);
  }
  EXPECT_FALSE(menu.srcBtnClick->IsPlaying()) << "the click lasts its file's 0.05 s";
  EXPECT_FALSE(log.Contains("is not registered")) << "every clip the menu plays is a file";
}

TEST(GameSounds, TheHuntersPainAndTheAk47ShotAreShippedClips) {
  engine::test::ScratchFolder save;
  auto made =
      engine::CreateHeadlessEngine(1, {save.Path(), TALLGRASS_DATA_DIR}, app::StoreOptions());
  ASSERT_TRUE(made) << made.Error();
  engine::Engine& engine = **made;
  const engine::Result<void> registered = scenes::RegisterAll(engine);
  ASSERT_TRUE(registered) << engine::test::ErrorOf(registered);
  const auto& audio = engine.Get<engine::Audio>();
  EXPECT_NE(audio.FindClip(kit::FPSPlayer().painBig), nullptr) << "the pain sound's clip";
  EXPECT_NE(audio.FindClip("ShotAk47"), nullptr);
}

TEST_F(GameAudioTest, AnUnreadableSoundStopsTheStartNamingTheFile) {
  // The two valid sounds are still in place, so this added file alone makes the registration fail.
  scratch_.Write("data/sounds/Broken.wav", "RIFF....WAVE but nothing after it");
  std::unique_ptr<engine::Engine> engine = StartEngine();
  ASSERT_TRUE(engine);
  const engine::Result<void> registered = scenes::RegisterAll(*engine);
  ASSERT_FALSE(registered);
  EXPECT_NE(registered.Error().find("'sounds/Broken.wav'"), std::string::npos)
      << registered.Error();
  // A failed registration must not leave a main menu behind that could still be loaded.
  EXPECT_FALSE(engine->HasScene(game::scene::kMainMenu));
}

}  // namespace
