// The main menu's panels: which handler shows and hides what, the elite mission panel opening
// once, the privacy notice, the weapons' buy or equipped state, the counters and the links.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/StoreKeys.h"
#include "menus/MainMenuUI.h"

namespace menus {
namespace {

namespace keys = game::keys;
using ObjectField = engine::Ref<engine::Object> MainMenuUI::*;

// The scene hands both links to the menu, and the link test then looks for them in the log.
constexpr const char* kStorePage = "https://play.example.com/store/apps/details?id=tallgrass";
constexpr const char* kPrivacy = "https://tallgrass.example.com/privacy";

// Every panel of the menu, named after its field, with the start state a scene would give it.
const std::map<std::string, std::pair<ObjectField, bool>>& Panels() {
  // The key serves twice, as the name of the object in the scene and as the name a test passes to
  // On. The member pointer is not tied to one menu, so the table works for every menu a test
  // loads. A new panel field of the menu needs an entry here, or the scene leaves it unwired.
  static const std::map<std::string, std::pair<ObjectField, bool>> panels = {
      {"MainmenuPanel", {&MainMenuUI::MainmenuPanel, true}},
      {"ShopPanel", {&MainMenuUI::ShopPanel, false}},
      {"InventoryPanel", {&MainMenuUI::InventoryPanel, false}},
      {"DaiyBonusPanel", {&MainMenuUI::DaiyBonusPanel, false}},
      {"EliteMissionPanel", {&MainMenuUI::EliteMissionPanel, false}},
      {"CoinPanel", {&MainMenuUI::CoinPanel, true}},
      {"HealthPanel", {&MainMenuUI::HealthPanel, false}},
      {"GrenadePanel", {&MainMenuUI::GrenadePanel, false}},
      {"Ak47InfoPanel", {&MainMenuUI::Ak47InfoPanel, true}},
      {"PistolInfoPanel", {&MainMenuUI::PistolInfoPanel, false}},
      {"M416InfoPanel", {&MainMenuUI::M416InfoPanel, false}},
      {"Mp5InfoPanel", {&MainMenuUI::Mp5InfoPanel, false}},
      {"SniperInfoPanel", {&MainMenuUI::SniperInfoPanel, false}},
      {"PistolBuybt", {&MainMenuUI::PistolBuybt, true}},
      {"M416Buybt", {&MainMenuUI::M416Buybt, true}},
      {"Mp5Buybt", {&MainMenuUI::Mp5Buybt, true}},
      {"SniperBuybt", {&MainMenuUI::SniperBuybt, true}},
      {"PistolEquiped", {&MainMenuUI::PistolEquiped, false}},
      {"M416Equiped", {&MainMenuUI::M416Equiped, false}},
      {"Mp5Equiped", {&MainMenuUI::Mp5Equiped, false}},
      {"SniperEquiped", {&MainMenuUI::SniperEquiped, false}},
      {"iInfoPanel", {&MainMenuUI::iInfoPanel, false}},
      {"Watch3DoBjectsCamera", {&MainMenuUI::Watch3DoBjectsCamera, false}},
      {"settingPanel", {&MainMenuUI::settingPanel, false}},
      {"customizationPanel", {&MainMenuUI::customizationPanel, false}},
      {"Music", {&MainMenuUI::Music, true}},
      {"Play", {&MainMenuUI::Play, true}},
      {"ADSNotAvailable", {&MainMenuUI::ADSNotAvailable, false}},
      {"InternetNotConnected", {&MainMenuUI::InternetNotConnected, false}},
      {"ThousandCoinsGets", {&MainMenuUI::ThousandCoinsGets, false}},
      {"OneHealthGets", {&MainMenuUI::OneHealthGets, false}},
      {"OneGrenadeGets", {&MainMenuUI::OneGrenadeGets, false}},
      {"PrivacyPolicyPanel", {&MainMenuUI::PrivacyPolicyPanel, false}},
  };
  return panels;
}

class MainMenuPanelsTest : public testing::Test {
 protected:
  MainMenuPanelsTest() {
    // The instance is static, so a menu from an earlier test is forgotten before this one loads
    // its own.
    MainMenuUI::instance = nullptr;
    run_.Engine().RegisterScene("MainMenu", [](engine::Engine& engine) {
      auto& menu = engine.CreateObject("MainMenuUI").AddComponent<MainMenuUI>();
      // The common parent of all panels. Switching it off hides them together while their own
      // switches stay as they were.
      engine::Object& canvas = engine.CreateObject("Canvas");
      for (const auto& [name, panel] : Panels()) {
        engine::Object& object = engine.CreateObject(name, &canvas);
        object.SetActive(panel.second);
        // Writes the new object into the menu field that the entry's member pointer selects.
        menu.*panel.first = object;
      }
      menu.TotalCoins = engine.CreateObject("TotalCoins").AddComponent<engine::Text>();
      menu.TotalHealth = engine.CreateObject("TotalHealth").AddComponent<engine::Text>();
      menu.TotalGrenades = engine.CreateObject("TotalGrenades").AddComponent<engine::Text>();
      menu.storePageLink = kStorePage;
      menu.privacyPolicyLink = kPrivacy;
    });
  }

  // May be called more than once in a test. Each call builds a new menu with the start states of
  // Panels, while the store in run_ keeps its values, as after a return from play. Use the newly
  // returned reference from then on.
  MainMenuUI& Enter() {
    run_.Engine().LoadScene("MainMenu");
    run_.Frames(1);
    return *MainMenuUI::instance;
  }

  // Reads the panel's own switch, not whether its parents are on as well. A misspelt name makes
  // at() throw, so it cannot pass as a closed panel.
  bool On(const std::string& name) {
    return (MainMenuUI::instance.Get()->*Panels().at(name).first)->ActiveSelf();
  }

  game::test::GameTestEngine run_;
};

TEST_F(MainMenuPanelsTest, ArrivalShowsTheMenuViewAndTheNoticeUntilItIsAccepted) {
  MainMenuUI& menu = Enter();
  // The view starts switched off in the table, so it is the menu itself that turned it on.
  EXPECT_TRUE(On("Watch3DoBjectsCamera"));
  EXPECT_TRUE(On("PrivacyPolicyPanel")) << "a first launch shows the notice";
  menu.AcceptPrivacyPolicy();
  EXPECT_FALSE(On("PrivacyPolicyPanel"));
  EXPECT_EQ(run_.Store().GetInt(keys::kAcceptPrivacy), 1);

  // A new menu over the same store: the stored 1 alone keeps the notice away.
  Enter();
  EXPECT_FALSE(On("PrivacyPolicyPanel")) << "accepted once, never shown again";
}

TEST_F(MainMenuPanelsTest, TheNoticeShowsOnEveryEntryUntilAccepted) {
  Enter();
  // Only exactly 1 counts as accepted; another non-zero value still shows the notice.
  run_.Store().SetInt(keys::kAcceptPrivacy, 2);
  Enter();
  EXPECT_TRUE(On("PrivacyPolicyPanel"));
}

TEST_F(MainMenuPanelsTest, TheEliteMissionPanelOpensOnceAndLaterBringsThePlayButtonBack) {
  run_.Store().SetInt(keys::kEliteMissionPanel, 1);
  MainMenuUI& menu = Enter();
  EXPECT_TRUE(On("EliteMissionPanel"));
  EXPECT_FALSE(On("MainmenuPanel"));
  EXPECT_FALSE(On("Play"));
  EXPECT_EQ(run_.Store().GetInt(keys::kEliteMissionPanel), 0);

  menu.BacktoMainMenuPan();
  run_.Frames(2);
  EXPECT_FALSE(On("EliteMissionPanel")) << "opened again";
  EXPECT_TRUE(On("MainmenuPanel"));
  EXPECT_TRUE(On("Play")) << "the main panel comes back ready to play";
}

TEST_F(MainMenuPanelsTest, WithoutTheFlagTheEliteMissionPanelStaysShut) {
  // Non-zero but not 1, so the panel must not open and the play button stays.
  run_.Store().SetInt(keys::kEliteMissionPanel, 2);
  Enter();
  EXPECT_FALSE(On("EliteMissionPanel"));
  EXPECT_TRUE(On("Play"));
}

TEST_F(MainMenuPanelsTest, ClosingTheSettingsShowsTheViewOnlyWhenTheShopIsNotOpen) {
  MainMenuUI& menu = Enter();
  menu.SettingOn();
  // Customization replaces the settings panel instead of lying over it, and the one back handler
  // closes either.
  menu.CustomizationOn();
  EXPECT_FALSE(On("settingPanel"));
  EXPECT_TRUE(On("customizationPanel"));
  menu.SetingBack();
  EXPECT_TRUE(On("Watch3DoBjectsCamera"));
  EXPECT_FALSE(On("customizationPanel"));

  // The shop hides the view and stays open below the settings, so going back from them must leave
  // the view hidden.
  menu.ShopPan();
  EXPECT_FALSE(On("Watch3DoBjectsCamera"));
  menu.SettingOn();
  menu.SetingBack();
  EXPECT_FALSE(On("Watch3DoBjectsCamera")) << "the shop still covers it";
  EXPECT_FALSE(On("settingPanel"));

  // A shop switched on under a closed parent is not open.
  menu.ShopPanel->Parent()->SetActive(false);
  // The parent is the canvas. The shop's own switch stays on, but it no longer shows, so the back
  // handler turns the view on. On still sees this under the closed canvas because it reads the
  // view's own switch.
  menu.SetingBack();
  EXPECT_TRUE(On("Watch3DoBjectsCamera"));
}

TEST_F(MainMenuPanelsTest, PopUpsShowOneAtATimeAndBackLeavesTheViewHidden) {
  MainMenuUI& menu = Enter();
  // Pairs each pop-up with the handler that shows it, so the loops can check every handler against
  // every pop-up.
  const std::map<std::string, void (MainMenuUI::*)()> popUps = {
      {"ADSNotAvailable", &MainMenuUI::adnotavailable},
      {"ThousandCoinsGets", &MainMenuUI::Thousndcoin},
      {"OneHealthGets", &MainMenuUI::OneHEALTH},
      {"OneGrenadeGets", &MainMenuUI::OneGrenade},
      {"InternetNotConnected", &MainMenuUI::InternetnotAVAIL},
  };
  for (const auto& [shown, handler] : popUps) {
    (menu.*handler)();
    for (const auto& [name, unused] : popUps) {
      EXPECT_EQ(On(name), name == shown) << name << " after " << shown;
    }
    EXPECT_FALSE(On("Watch3DoBjectsCamera"));
  }
  menu.backOffromPanel();
  for (const auto& [name, unused] : popUps) {
    EXPECT_FALSE(On(name)) << name;
  }
  EXPECT_FALSE(On("Watch3DoBjectsCamera")) << "back does not show the view again";
}

TEST_F(MainMenuPanelsTest, ShopTabsAndInfoPanelsSwitchAsOne) {
  MainMenuUI& menu = Enter();
  // Opens the shop and selects its tab in one call. The coin panel starts switched on, so the
  // handler also has to turn it off.
  menu.HealthPan();
  EXPECT_TRUE(On("ShopPanel"));
  EXPECT_TRUE(On("HealthPanel"));
  EXPECT_FALSE(On("CoinPanel"));
  menu.GrenadePan();
  EXPECT_TRUE(On("GrenadePanel"));
  EXPECT_FALSE(On("HealthPanel"));
  menu.CoinPan();
  EXPECT_TRUE(On("CoinPanel"));
  EXPECT_FALSE(On("GrenadePanel"));
  menu.ShopBacktoMainMenuPan();
  EXPECT_FALSE(On("ShopPanel"));
  EXPECT_TRUE(On("Watch3DoBjectsCamera"));

  menu.InventoryPan();
  EXPECT_TRUE(On("InventoryPanel"));
  EXPECT_FALSE(On("MainmenuPanel"));
  // The Ak47 panel is the one switched on at the start, so choosing the sniper has to close it.
  menu.SniperPan();
  for (const char* info :
       {"Ak47InfoPanel", "PistolInfoPanel", "M416InfoPanel", "Mp5InfoPanel", "SniperInfoPanel"}) {
    EXPECT_EQ(On(info), std::string(info) == "SniperInfoPanel") << info;
  }
  // Called straight from the inventory, so this handler has to close that panel itself.
  menu.DailyBonusPan();
  EXPECT_TRUE(On("DaiyBonusPanel"));
  EXPECT_FALSE(On("InventoryPanel"));
  menu.BacktoMainMenuPan();
  EXPECT_TRUE(On("MainmenuPanel"));
  EXPECT_FALSE(On("DaiyBonusPanel"));
}

TEST_F(MainMenuPanelsTest, AWeaponBoughtShowsItsEquippedMarkerOnTheNextFrame) {
  Enter();
  // 1 marks a weapon as owned. The 2 stored for the sniper does not, so its buy button stays.
  run_.Store().SetInt(keys::kM416, 1);
  run_.Store().SetInt(keys::kSniper, 2);
  run_.Frames(1);
  EXPECT_FALSE(On("M416Buybt"));
  EXPECT_TRUE(On("M416Equiped"));
  EXPECT_TRUE(On("SniperBuybt")) << "only 1 means owned";
  EXPECT_TRUE(On("PistolBuybt"));

  // The menu only ever switches a weapon towards equipped. Taking the ownership away does not
  // bring the buy button back on the next frame.
  run_.Store().SetInt(keys::kM416, 0);
  run_.Frames(1);
  EXPECT_TRUE(On("M416Equiped")) << "nothing switches an owned weapon back";
}

TEST_F(MainMenuPanelsTest, CountersShowTheStoredStockEveryFrame) {
  MainMenuUI& menu = Enter();
  // A fresh store shows "0" and not an empty text, already after the first frame.
  EXPECT_EQ(menu.TotalCoins->text, "0");
  run_.Store().SetInt(keys::kScore, 1250);
  run_.Store().SetInt(keys::kGiveHealth, 3);
  // Shown as stored, minus sign included: the menu does not clamp what it displays.
  run_.Store().SetInt(keys::kGrenade, -2);
  run_.Frames(1);
  EXPECT_EQ(menu.TotalCoins->text, "1250");
  EXPECT_EQ(menu.TotalHealth->text, "3");
  EXPECT_EQ(menu.TotalGrenades->text, "-2");
}

TEST_F(MainMenuPanelsTest, TheLinkButtonsOpenTheConfiguredLinks) {
  MainMenuUI& menu = Enter();
  menu.btn_rate_Now();
  menu.btn_PrivacyPolicy();
  // Each link has to appear exactly once, which also shows that neither button opens the other's
  // link.
  EXPECT_EQ(run_.Log().Count(std::string("Opening link: ") + kStorePage), 1);
  EXPECT_EQ(run_.Log().Count(std::string("Opening link: ") + kPrivacy), 1);

  // The link is judged when the button is pressed, so one changed at run time is checked too. This
  // one is refused with a log line of its own.
  menu.storePageLink = "javascript:alert(1)";
  menu.btn_rate_Now();
  EXPECT_EQ(run_.Log().Count("Refused to open link: javascript:alert(1)"), 1);
}

}  // namespace
}  // namespace menus
