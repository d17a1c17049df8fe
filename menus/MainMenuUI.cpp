#include "menus/MainMenuUI.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "ads/GoogleAllAds.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Cursor.h"
#include "engine/services/LinkOpener.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameStore.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"

namespace menus {
namespace {

using ObjectRef = engine::Ref<engine::Object>;

// The null test lets a scene leave a panel unassigned; Show, Hide and the one-of-many helpers
// below all rely on it.
void SetActive(const ObjectRef& object, bool active) {
  if (object) {
    object->SetActive(active);
  }
}

// The list holds the addresses of the member references, so callers pass &Panel and no reference
// is copied.
void Show(std::initializer_list<const ObjectRef*> objects) {
  for (const ObjectRef* object : objects) {
    SetActive(*object, true);
  }
}

void Hide(std::initializer_list<const ObjectRef*> objects) {
  for (const ObjectRef* object : objects) {
    SetActive(*object, false);
  }
}

// Shows a loaded interstitial or starts loading one; the menu never waits for it.
void RequestInterstitial() {
  // Without a live ads object the request is dropped and the menu carries on.
  if (auto* ads = ads::GoogleAllAds::Instance.Get()) {
    ads->InterstitialAdPlz();
  }
}

}  // namespace

void MainMenuUI::Describe(engine::TypeBuilder<MainMenuUI>& type) {
  // The quoted names are independent of the C++ identifiers: renaming a member in the code leaves
  // its registered name unchanged. A new button handler needs an Operation line here to be
  // registered.
  type.Name("MainMenuUI")
      .Field("BtnClickClip", &MainMenuUI::BtnClickClip)
      .Field("srcBtnClick", &MainMenuUI::srcBtnClick)
      .Field("MainmenuPanel", &MainMenuUI::MainmenuPanel)
      .Field("ShopPanel", &MainMenuUI::ShopPanel)
      .Field("InventoryPanel", &MainMenuUI::InventoryPanel)
      .Field("DaiyBonusPanel", &MainMenuUI::DaiyBonusPanel)
      .Field("EliteMissionPanel", &MainMenuUI::EliteMissionPanel)
      .Field("CoinPanel", &MainMenuUI::CoinPanel)
      .Field("HealthPanel", &MainMenuUI::HealthPanel)
      .Field("GrenadePanel", &MainMenuUI::GrenadePanel)
      .Field("Ak47InfoPanel", &MainMenuUI::Ak47InfoPanel)
      .Field("PistolInfoPanel", &MainMenuUI::PistolInfoPanel)
      .Field("M416InfoPanel", &MainMenuUI::M416InfoPanel)
      .Field("Mp5InfoPanel", &MainMenuUI::Mp5InfoPanel)
      .Field("SniperInfoPanel", &MainMenuUI::SniperInfoPanel)
      .Field("PistolBuybt", &MainMenuUI::PistolBuybt)
      .Field("M416Buybt", &MainMenuUI::M416Buybt)
      .Field("Mp5Buybt", &MainMenuUI::Mp5Buybt)
      .Field("SniperBuybt", &MainMenuUI::SniperBuybt)
      .Field("PistolEquiped", &MainMenuUI::PistolEquiped)
      .Field("M416Equiped", &MainMenuUI::M416Equiped)
      .Field("Mp5Equiped", &MainMenuUI::Mp5Equiped)
      .Field("SniperEquiped", &MainMenuUI::SniperEquiped)
      .Field("TotalCoins", &MainMenuUI::TotalCoins)
      .Field("TotalHealth", &MainMenuUI::TotalHealth)
      .Field("TotalGrenades", &MainMenuUI::TotalGrenades)
      .Field("iInfoPanel", &MainMenuUI::iInfoPanel)
      .Field("Watch3DoBjectsCamera", &MainMenuUI::Watch3DoBjectsCamera)
      .Field("settingPanel", &MainMenuUI::settingPanel)
      .Field("customizationPanel", &MainMenuUI::customizationPanel)
      .Field("Music", &MainMenuUI::Music)
      .Field("Play", &MainMenuUI::Play)
      .Field("ADSNotAvailable", &MainMenuUI::ADSNotAvailable)
      .Field("InternetNotConnected", &MainMenuUI::InternetNotConnected)
      .Field("ThousandCoinsGets", &MainMenuUI::ThousandCoinsGets)
      .Field("OneHealthGets", &MainMenuUI::OneHealthGets)
      .Field("OneGrenadeGets", &MainMenuUI::OneGrenadeGets)
      .Field("PrivacyPolicyPanel", &MainMenuUI::PrivacyPolicyPanel)
      .Field("storePageLink", &MainMenuUI::storePageLink)
      .Field("privacyPolicyLink", &MainMenuUI::privacyPolicyLink)
      .Operation("btn_Play", &MainMenuUI::btn_Play)
      .Operation("AcceptPrivacyPolicy", &MainMenuUI::AcceptPrivacyPolicy)
      .Operation("btn_PrivacyPolicy", &MainMenuUI::btn_PrivacyPolicy)
      .Operation("btn_rate_Now", &MainMenuUI::btn_rate_Now)
      .Operation("PlaySound", &MainMenuUI::PlaySound)
      .Operation("BacktoMainMenuPan", &MainMenuUI::BacktoMainMenuPan)
      .Operation("ShopBacktoMainMenuPan", &MainMenuUI::ShopBacktoMainMenuPan)
      .Operation("ShopPan", &MainMenuUI::ShopPan)
      .Operation("CoinPan", &MainMenuUI::CoinPan)
      .Operation("HealthPan", &MainMenuUI::HealthPan)
      .Operation("GrenadePan", &MainMenuUI::GrenadePan)
      .Operation("InventoryPan", &MainMenuUI::InventoryPan)
      .Operation("DailyBonusPan", &MainMenuUI::DailyBonusPan)
      .Operation("EliteMissionPan", &MainMenuUI::EliteMissionPan)
      .Operation("Ak47Pan", &MainMenuUI::Ak47Pan)
      .Operation("PistolPan", &MainMenuUI::PistolPan)
      .Operation("M416Pan", &MainMenuUI::M416Pan)
      .Operation("Mp5Pan", &MainMenuUI::Mp5Pan)
      .Operation("SniperPan", &MainMenuUI::SniperPan)
      .Operation("SettingOn", &MainMenuUI::SettingOn)
      .Operation("SetingBack", &MainMenuUI::SetingBack)
      .Operation("SoundOn", &MainMenuUI::SoundOn)
      .Operation("SoundOff", &MainMenuUI::SoundOff)
      .Operation("CustomizationOn", &MainMenuUI::CustomizationOn)
      .Operation("CustomizationSave", &MainMenuUI::CustomizationSave)
      .Operation("iInfoPanOn", &MainMenuUI::iInfoPanOn)
      .Operation("iInfoPanOff", &MainMenuUI::iInfoPanOff)
      .Operation("adnotavailable", &MainMenuUI::adnotavailable)
      .Operation("Thousndcoin", &MainMenuUI::Thousndcoin)
      .Operation("OneHEALTH", &MainMenuUI::OneHEALTH)
      .Operation("OneGrenade", &MainMenuUI::OneGrenade)
      .Operation("InternetnotAVAIL", &MainMenuUI::InternetnotAVAIL)
      .Operation("backOffromPanel", &MainMenuUI::backOffromPanel);
}

void MainMenuUI::Awake() {
  // Other components find the menu through this reference and skip their menu step while it is
  // empty.
  instance = this;
  engine::Engine& engine = GetEngine();
  engine.Get<engine::Cursor>().SetLocked(false);
  SetActive(Watch3DoBjectsCamera, true);
  // The source is created on every wake, so whatever was assigned to the srcBtnClick field before
  // is replaced.
  srcBtnClick = &GetObject().AddComponent<engine::AudioSource>();
  // Play may have left the game paused on its way out.
  engine.Get<engine::Audio>().SetPaused(false);
  engine.Time().SetTimeScale(1);
  CountVisit();
  // Anything other than 1 shows the notice, so it returns on each visit until AcceptPrivacyPolicy
  // has stored the 1.
  SetActive(PrivacyPolicyPanel, game::StoreOf(*this).GetInt(game::keys::kAcceptPrivacy) != 1);
}

void MainMenuUI::CountVisit() {
  engine::KeyValueStore& store = game::StoreOf(*this);
  game::Preferences preferences = game::Preferences::Instance(store);
  // Wraps past the largest count instead of overflowing: the counter only ever feeds the log.
  const auto raised = static_cast<std::uint32_t>(preferences.RateUs()) + 1u;
  // From 2147483647 the unsigned sum is 2147483648, which is stored as -2147483648; the same
  // addition on the signed type would be undefined behaviour.
  preferences.SetRateUs(static_cast<std::int32_t>(raised));
  // Read back through Preferences instead of reusing the raised value, so the log line and the
  // test below work on what was stored.
  const std::int32_t visits = game::Preferences::Instance(store).RateUs();
  engine::Log& log = GetEngine().GetLog();
  log.Info(std::to_string(visits));
  // The three lowest bits are zero for every eighth count: 8, 16 and 24 pass, 9 to 15 do not. The
  // mask also works on the negative counts that follow a wrap.
  if ((visits & 7) == 0) {
    log.Info("in rateus");
  }
}

void MainMenuUI::Update() {
  ShowWeaponsOwned();
  engine::KeyValueStore& store = game::StoreOf(*this);
  // A stored 1 is a one-time request to open the elite mission panel. Resetting it in the same
  // frame matters: otherwise each Update would reopen the panel and undo BacktoMainMenuPan.
  if (store.GetInt(game::keys::kEliteMissionPanel) == 1) {
    EliteMissionPan();
    store.SetInt(game::keys::kEliteMissionPanel, 0);
  }
  // Drawn last, so the labels show the store as it stands at the end of this update.
  RefreshCounters();
}

void MainMenuUI::ShowWeaponsOwned() {
  const engine::KeyValueStore& store = game::StoreOf(*this);
  // Each row ties the key that DeductionMoney sets on a purchase to that weapon's buy button and
  // equipped marker. A new weapon for sale needs a row here as well as one in kWeapons. The Ak47
  // has no row because it has no price, button or marker.
  const std::array<std::pair<const char*, std::pair<const ObjectRef*, const ObjectRef*>>, 4>
      weapons = {{
          {game::keys::kPistol, {&PistolBuybt, &PistolEquiped}},
          {game::keys::kM416, {&M416Buybt, &M416Equiped}},
          {game::keys::kMp5, {&Mp5Buybt, &Mp5Equiped}},
          {game::keys::kSniper, {&SniperBuybt, &SniperEquiped}},
      }};
  // Only ever towards owned: nothing sells a weapon back.
  for (const auto& [key, buttons] : weapons) {
    // Polled every frame, so a weapon just bought changes its button on the next update.
    if (store.GetInt(key) == 1) {
      SetActive(*buttons.first, false);
      SetActive(*buttons.second, true);
    }
  }
}

void MainMenuUI::RefreshCounters() {
  const engine::KeyValueStore& store = game::StoreOf(*this);
  // The label pointers are fetched anew on each call and not kept; an unassigned label gives null
  // and is skipped below.
  const std::array<std::pair<engine::Text*, const char*>, 3> counters = {{
      {TotalCoins.Get(), game::keys::kScore},
      {TotalGrenades.Get(), game::keys::kGrenade},
      {TotalHealth.Get(), game::keys::kGiveHealth},
  }};
  for (const auto& [label, key] : counters) {
    if (label) {
      label->text = std::to_string(store.GetInt(key));
    }
  }
}

void MainMenuUI::btn_Play() {
  PlaySound();
  GetEngine().LoadScene(game::scene::kLevelSelection);
}

void MainMenuUI::AcceptPrivacyPolicy() {
  PlaySound();
  SetActive(PrivacyPolicyPanel, false);
  // This is the value Awake checks, so the notice stays closed on later visits.
  game::StoreOf(*this).SetInt(game::keys::kAcceptPrivacy, 1);
}

void MainMenuUI::btn_PrivacyPolicy() {
  PlaySound();
  OpenLink(privacyPolicyLink);
}

void MainMenuUI::btn_rate_Now() {
  PlaySound();
  OpenLink(storePageLink);
}

// The link service checks the link and logs one it refuses.
void MainMenuUI::OpenLink(const std::string& link) {
  // Find is paired with a null test, so without a link service the button does no more than click.
  if (auto* links = GetEngine().Find<engine::LinkOpener>()) {
    links->OpenLink(link);
  }
}

void MainMenuUI::PlaySound() {
  engine::AudioSource* source = srcBtnClick.Get();
  if (!source) {
    return;
  }
  // The clip is set before every play, so a change to BtnClickClip is heard from the next click
  // on.
  source->clip = BtnClickClip;
  source->Play();
}

// The play button comes back with the main panel: the elite mission panel hid it.
void MainMenuUI::BacktoMainMenuPan() {
  Show({&MainmenuPanel, &Watch3DoBjectsCamera, &Play});
  Hide({&ShopPanel, &InventoryPanel, &DaiyBonusPanel, &EliteMissionPanel});
}

void MainMenuUI::ShopBacktoMainMenuPan() {
  Show({&Watch3DoBjectsCamera});
  // The coin, health and grenade tabs keep their own state, so ShopPan later brings back the tab
  // used last.
  Hide({&ShopPanel});
}

void MainMenuUI::ShopPan() {
  Show({&ShopPanel});
  Hide({&Watch3DoBjectsCamera, &InventoryPanel});
  // Requested after the panels have been switched, so the shop is already in place whether or not
  // an advert appears.
  RequestInterstitial();
}

void MainMenuUI::CoinPan() {
  // ShopPanel is shown along with the tab so that the tab can be opened from outside the shop.
  // Each of the three tab methods hides the other two, which keeps a single tab visible.
  Show({&ShopPanel, &CoinPanel});
  Hide({&Watch3DoBjectsCamera, &HealthPanel, &GrenadePanel});
}

void MainMenuUI::HealthPan() {
  Show({&ShopPanel, &HealthPanel});
  Hide({&Watch3DoBjectsCamera, &CoinPanel, &GrenadePanel});
}

void MainMenuUI::GrenadePan() {
  Show({&ShopPanel, &GrenadePanel});
  Hide({&Watch3DoBjectsCamera, &CoinPanel, &HealthPanel});
}

void MainMenuUI::InventoryPan() {
  Show({&InventoryPanel});
  Hide({&MainmenuPanel, &ShopPanel});
  RequestInterstitial();
}

void MainMenuUI::DailyBonusPan() {
  Show({&DaiyBonusPanel});
  // The 3D view is left as it is here, unlike in the shop methods.
  Hide({&MainmenuPanel, &ShopPanel, &InventoryPanel});
}

// The play button stays hidden for the rest of the visit: nothing shows it again.
void MainMenuUI::EliteMissionPan() {
  Show({&EliteMissionPanel});
  Hide({&MainmenuPanel, &Play});
}

// Panels are matched by address, not by content: the argument must be one of the members listed
// below. A copy of a reference would match none of them and hide all five. PistolPan, for
// instance, turns PistolInfoPanel on and the other four off.
void MainMenuUI::ShowInfoPanel(const ObjectRef& shown) {
  for (const ObjectRef* panel :
       {&Ak47InfoPanel, &PistolInfoPanel, &M416InfoPanel, &Mp5InfoPanel, &SniperInfoPanel}) {
    SetActive(*panel, panel == &shown);
  }
}

void MainMenuUI::Ak47Pan() { ShowInfoPanel(Ak47InfoPanel); }
void MainMenuUI::PistolPan() { ShowInfoPanel(PistolInfoPanel); }
void MainMenuUI::M416Pan() { ShowInfoPanel(M416InfoPanel); }
void MainMenuUI::Mp5Pan() { ShowInfoPanel(Mp5InfoPanel); }
void MainMenuUI::SniperPan() { ShowInfoPanel(SniperInfoPanel); }

void MainMenuUI::SettingOn() {
  Show({&settingPanel});
  Hide({&Watch3DoBjectsCamera});
}

void MainMenuUI::SetingBack() {
  // Read before the settings close: the shop may sit under them and keeps the view covered.
  const bool shopOpen = ShopPanel && ShopPanel->ActiveInHierarchy();
  SetActive(Watch3DoBjectsCamera, !shopOpen);
  // CustomizationOn swaps the settings for the control layout, so either may be the one on screen;
  // hiding both covers each case.
  Hide({&settingPanel, &customizationPanel});
}

void MainMenuUI::SoundOn() { Show({&Music}); }
void MainMenuUI::SoundOff() { Hide({&Music}); }

void MainMenuUI::CustomizationOn() {
  Show({&customizationPanel});
  Hide({&settingPanel});
}

void MainMenuUI::CustomizationSave() {
  PlaySound();
  // Leads back to the settings, not to the menu. The 3D view stays off, as SettingOn left it,
  // until SetingBack decides.
  Show({&settingPanel});
  Hide({&customizationPanel});
}

void MainMenuUI::iInfoPanOn() {
  Show({&iInfoPanel});
  Hide({&Watch3DoBjectsCamera});
}

void MainMenuUI::iInfoPanOff() {
  Show({&Watch3DoBjectsCamera});
  Hide({&iInfoPanel});
}

// Matches by address like ShowInfoPanel, so pass the member itself. Each call replaces the pop-up
// before it: when one advert settles a coin and a grenade request together, RewardGrant calls
// Thousndcoin and then OneGrenade, and the grenade pop-up is the one that remains.
void MainMenuUI::ShowPopUp(const ObjectRef& shown) {
  SetActive(Watch3DoBjectsCamera, false);
  for (const ObjectRef* popUp : {&ADSNotAvailable, &InternetNotConnected, &ThousandCoinsGets,
                                 &OneHealthGets, &OneGrenadeGets}) {
    SetActive(*popUp, popUp == &shown);
  }
}

void MainMenuUI::adnotavailable() { ShowPopUp(ADSNotAvailable); }
void MainMenuUI::Thousndcoin() { ShowPopUp(ThousandCoinsGets); }
void MainMenuUI::OneHEALTH() { ShowPopUp(OneHealthGets); }
void MainMenuUI::OneGrenade() { ShowPopUp(OneGrenadeGets); }
void MainMenuUI::InternetnotAVAIL() { ShowPopUp(InternetNotConnected); }

void MainMenuUI::backOffromPanel() {
  Hide({&ADSNotAvailable, &InternetNotConnected, &ThousandCoinsGets, &OneHealthGets,
        &OneGrenadeGets});
}

}  // namespace menus
