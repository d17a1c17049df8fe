#include "scenes/MenuScenes.h"

#include "ads/AdSettings.h"
#include "ads/GoogleAllAds.h"
#include "engine/core/Engine.h"
#include "engine/store/StoreModule.h"
#include "engine/ui/Image.h"
#include "game/LoadingScene.h"
#include "game/SplashScene.h"
#include "menus/RewardGrant.h"
#include "scenes/ui/Widgets.h"

namespace scenes {
namespace {

constexpr glm::vec2 kTitleSize{900.0f, 120.0f};

}  // namespace

// The name goes to the panel, not to the canvas above it, and the caller gets the panel so that
// its own labels become children of it.
engine::Object& Backdrop(engine::Engine& engine, const char* name) {
  engine::Object& canvas = ui::AddGroup(engine, "Canvas", nullptr, ui::kFill);
  engine::Object& backdrop =
      ui::AddPanel(engine, name, &canvas, ui::kFill, ui::colours::kPanel, 1.0f).GetObject();
  ui::AddLabel(engine, "Title", &backdrop, {kTitleSize, {0.5f, 1.0f}, {0.0f, -150.0f}}, "TALLGRASS",
               96);
  return backdrop;
}

void BuildSplash(engine::Engine& engine, const ads::AdSettings& ads) {
  engine::Object& backdrop = Backdrop(engine, "SplashPanel");
  ui::AddLabel(engine, "Tagline", &backdrop, {{900.0f, 60.0f}, {0.5f, 0.5f}, {0.0f, -20.0f}},
               "The hunt begins", 36);
  engine.CreateObject("SplashScene").AddComponent<game::SplashScene>();

  // No advert is on its way at start-up: a request left by the last run is forgotten.
  menus::ForgetRewardRequests(engine.Get<engine::StoreModule>().Store());
  auto& manager = engine.CreateObject("GoogleAllAds").AddComponent<ads::GoogleAllAds>();
  // The manager outlives every scene, so it grants what a watched advert earned wherever the
  // player has gone meanwhile.
  manager.onRewardOutcome = menus::GrantRewardOutcome;
  manager.interstitialAdUnitId = ads.interstitial;
  manager.rewardedAdUnitId = ads.rewarded;
  manager.bannerAdUnitId = ads.banner;
  manager.interstitialMinimumSeconds = ads.interstitialMinimumSeconds;
}

// The component that runs the scene sits on an object of its own, apart from the backdrop.
void BuildLoading(engine::Engine& engine) {
  engine::Object& backdrop = Backdrop(engine, "LoadingPanel");
  ui::AddLabel(engine, "Loading", &backdrop, {{600.0f, 60.0f}, {0.5f, 0.5f}, {0.0f, -40.0f}},
               "Loading...", 40);
  engine.CreateObject("LoadingScene").AddComponent<game::LoadingScene>();
}

}  // namespace scenes
