#include "scenes/MenuScenes.h"

#include "ads/AdSettings.h"
#include "ads/GoogleAllAds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/LoadingScene.h"
#include "game/SplashScene.h"
#include "menus/MainMenuUI.h"
#include "scenes/GameAudio.h"
#include "scenes/ui/Bind.h"
#include "scenes/ui/Widgets.h"

namespace scenes {
namespace {

constexpr glm::vec2 kTitleSize{900.0f, 120.0f};

// A full-screen backdrop with the game's title near the top.
engine::Object& Backdrop(engine::Engine& engine, const char* name) {
  engine::Object& canvas = ui::AddGroup(engine, "Canvas", nullptr, ui::kFill);
  engine::Object& backdrop =
      ui::AddPanel(engine, name, &canvas, ui::kFill, ui::colours::kPanel, 1.0f).GetObject();
  ui::AddLabel(engine, "Title", &backdrop, {kTitleSize, {0.5f, 1.0f}, {0.0f, -150.0f}}, "TALLGRASS",
               96);
  return backdrop;
}

}  // namespace

void BuildSplash(engine::Engine& engine, const ads::AdSettings& ads) {
  engine::Object& backdrop = Backdrop(engine, "SplashPanel");
  ui::AddLabel(engine, "Tagline", &backdrop, {{900.0f, 60.0f}, {0.5f, 0.5f}, {0.0f, -20.0f}},
               "The hunt begins", 36);
  engine.CreateObject("SplashScene").AddComponent<game::SplashScene>();

  auto& manager = engine.CreateObject("GoogleAllAds").AddComponent<ads::GoogleAllAds>();
  manager.interstitialAdUnitId = ads.interstitial;
  manager.rewardedAdUnitId = ads.rewarded;
  manager.bannerAdUnitId = ads.banner;
}

void BuildMainMenu(engine::Engine& engine) {
  engine::Object& controller = engine.CreateObject("MainMenuUI");
  auto& menu = controller.AddComponent<menus::MainMenuUI>();
  menu.BtnClickClip = kButtonClick;

  engine::Object& panel = Backdrop(engine, "MainmenuPanel");
  ui::AddButton(engine, "btn_Play", &panel, {{320.0f, 90.0f}, {0.5f, 0.5f}, {0.0f, -40.0f}}, "Play",
                ui::Bind(menu, &menus::MainMenuUI::btn_Play));

  auto& music = engine.CreateObject("Music").AddComponent<engine::AudioSource>();
  music.clip = kMenuMusic;
  music.loop = true;
  music.playOnAwake = true;
}

void BuildLoading(engine::Engine& engine) {
  engine::Object& backdrop = Backdrop(engine, "LoadingPanel");
  ui::AddLabel(engine, "Loading", &backdrop, {{600.0f, 60.0f}, {0.5f, 0.5f}, {0.0f, -40.0f}},
               "Loading...", 40);
  engine.CreateObject("LoadingScene").AddComponent<game::LoadingScene>();
}

}  // namespace scenes
