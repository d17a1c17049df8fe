#include "scenes/MainMenuScene.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include "ads/GoogleAllAds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/touch/PadFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/DailyReward.h"
#include "menus/DeductionMoney.h"
#include "menus/MainMenuUI.h"
#include "menus/MenuSettings.h"
#include "menus/SettingsMenu.h"
#include "scenes/GameAudio.h"
#include "scenes/MovableControls.h"
#include "scenes/SettingsApplier.h"
#include "scenes/SettingsPage.h"
#include "scenes/TrophyScreen.h"
#include "scenes/ui/Widgets.h"

namespace scenes {
namespace {

using menus::DeductionMoney;
using menus::MainMenuUI;
using ui::Placement;
using ObjectRef = engine::Ref<engine::Object>;

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec2 kWide{280.0f, 64.0f};
constexpr glm::vec2 kSmall{170.0f, 56.0f};
// The shop's tabs: wide enough for an icon beside the caption.
constexpr glm::vec2 kTab{190.0f, 56.0f};
// Icons on buttons and beside counters; the weapons' and the chest's pictures are wider.
constexpr glm::vec2 kIcon{40.0f, 40.0f};
constexpr glm::vec2 kWeaponIcon{64.0f, 32.0f};
constexpr glm::vec2 kChestIcon{48.0f, 36.0f};

// One column of wide buttons down the middle of a panel, from the top.
Placement Row(int index, float column = 0.0f) {
  // Row 0 lies 150 above the parent's middle and each further row 80 lower: row 3 is at 150 - 240
  // = -90. With buttons 64 high that leaves a gap of 16. Columns at -150 and 150 put two buttons
  // 280 wide side by side, 20 apart.
  return {kWide, kMiddle, {column, 150.0f - 80.0f * static_cast<float>(index)}};
}

// A full-screen panel over the menu with a heading, switched off until a handler opens it.
engine::Object& Overlay(engine::Engine& engine, const char* name, engine::Object& parent,
                        const std::string& heading) {
  engine::Object& panel =
      ui::AddPanel(engine, name, &parent, ui::kFill, ui::Look::Page).GetObject();
  // Narrow enough to clear the Back button in the top-left corner.
  ui::AddLabel(engine, "Heading", &panel, {{760.0f, 70.0f}, kTop, {0.0f, -70.0f}}, heading,
               ui::Type::Heading);
  panel.SetActive(false);
  return panel;
}

// A button of a rewarded offer: records the request, then asks for the advert. The manager is
// looked up at the click: it lives on across scenes and the menu does not own it.
engine::Button& AddOfferButton(engine::Engine& engine, engine::Object& parent,
                               const Placement& placement, DeductionMoney& wallet,
                               void (DeductionMoney::*request)()) {
  engine::Button& button =
      ui::AddButton(engine, &parent, placement, "Watch a video", wallet, request);
  // A second handler on the same click, added after the one AddButton binds, because the request
  // has to be on record before the advert is asked for. With no manager alive the click asks for
  // no advert.
  button.onClick.Add([] {
    if (auto* ads = ads::GoogleAllAds::Instance.Get()) {
      ads->ShowRewardedAdPlz();
    }
  });
  return button;
}

// The three bundles a tab sells: each button is named after DeductCoin and its price.
void AddBundles(engine::Engine& engine, engine::Object& tab, DeductionMoney& wallet,
                const char* article) {
  constexpr std::array<std::pair<std::int32_t, int>, 3> kBundles = {
      {{1000, 2}, {2000, 3}, {4000, 4}}};
  int row = 0;
  for (const auto& [price, count] : kBundles) {
    // Wide enough for the offer on one line.
    Placement place = Row(row++);
    place.size.x = 440.0f;
    ui::AddButton(engine, &tab, place,
                  std::to_string(count) + " " + article + " - " + std::to_string(price) + " coins",
                  wallet, &DeductionMoney::DeductCoin, price);
  }
}

void BuildMainPanel(engine::Engine& engine, engine::Object& canvas, MainMenuUI& menu) {
  engine::Object& main =
      ui::AddPanel(engine, "MainmenuPanel", &canvas, ui::kFill, ui::Look::Backdrop).GetObject();
  ui::AddLabel(engine, "Title", &main, {{900.0f, 120.0f}, kTop, {0.0f, -150.0f}}, "TALLGRASS",
               ui::Type::Title);
  menu.MainmenuPanel = main;
  menu.Play = ui::AddButton(engine, &main, Row(1), "Play", menu, &MainMenuUI::btn_Play).GetObject();
  ui::AddButtonIcon(
      ui::AddButton(engine, &main, Row(2, -150.0f), "Shop", menu, &MainMenuUI::ShopPan), "Coin",
      kIcon);
  ui::AddButtonIcon(
      ui::AddButton(engine, &main, Row(2, 150.0f), "Weapons", menu, &MainMenuUI::InventoryPan),
      "Ak47", kWeaponIcon);
  ui::AddButtonIcon(ui::AddButton(engine, &main, Row(3, -150.0f), "Daily bonus", menu,
                                  &MainMenuUI::DailyBonusPan),
                    "Chest", kChestIcon);
  ui::AddButtonIcon(
      ui::AddButton(engine, &main, Row(3, 150.0f), "Settings", menu, &MainMenuUI::SettingOn), "Cog",
      kIcon);
  ui::AddButton(engine, &main, {kSmall, {0.0f, 0.0f}, {110.0f, 50.0f}}, "Rate us", menu,
                &MainMenuUI::btn_rate_Now);
  ui::AddButton(engine, &main, {kSmall, {0.0f, 0.0f}, {300.0f, 50.0f}}, "Privacy", menu,
                &MainMenuUI::btn_PrivacyPolicy);
  ui::AddButton(engine, &main, {kSmall, {1.0f, 0.0f}, {-110.0f, 50.0f}}, "About", menu,
                &MainMenuUI::iInfoPanOn);
}

// Coins, health packs and grenades along the top, over the menu's panels; the coin counter
// opens the shop's coin tab.
void BuildCounters(engine::Engine& engine, engine::Object& canvas, MainMenuUI& menu) {
  engine::Object& bar =
      ui::AddGroup(engine, "Counters", &canvas, {{1280.0f, 60.0f}, kTop, {0.0f, -30.0f}});
  const std::array<
      std::tuple<const char*, const char*, const char*, engine::Ref<engine::Text> MainMenuUI::*>, 3>
      counters = {{{"Coins", "Coin", "TotalCoins", &MainMenuUI::TotalCoins},
                   {"Health packs", "HealthPack", "TotalHealth", &MainMenuUI::TotalHealth},
                   {"Grenades", "Grenade", "TotalGrenades", &MainMenuUI::TotalGrenades}}};
  // Each counter: its icon, its caption, the count, and room for the coins' "+" button.
  float x = 110.0f;
  for (const auto& [caption, icon, name, field] : counters) {
    ui::AddIcon(engine, std::string(name) + "Icon", &bar, {kIcon, kTopLeft, {x - 75.0f, -30.0f}},
                icon);
    // Each caption starts just right of its icon.
    ui::AddLabel(engine, std::string(name) + "Caption", &bar,
                 {{170.0f, 40.0f}, kTopLeft, {x + 40.0f, -30.0f}}, caption, ui::Type::Small)
        .alignment = static_cast<std::int32_t>(engine::TextAlignment::MiddleLeft);
    menu.*field =
        ui::AddLabel(engine, name, &bar, {{120.0f, 40.0f}, kTopLeft, {x + 130.0f, -30.0f}}, "0");
    x += 380.0f;
  }
  ui::AddButton(engine, &menu.TotalCoins->GetObject(),
                {{56.0f, 40.0f}, {1.0f, 0.5f}, {34.0f, 0.0f}}, "+", menu, &MainMenuUI::CoinPan);
}

void BuildShop(engine::Engine& engine, engine::Object& canvas, MainMenuUI& menu,
               DeductionMoney& wallet) {
  engine::Object& shop = Overlay(engine, "ShopPanel", canvas, "Shop");
  menu.ShopPanel = shop;
  engine::Button& coinTab = ui::AddButton(engine, &shop, {kTab, kTop, {-200.0f, -150.0f}}, "Coins",
                                          menu, &MainMenuUI::CoinPan);
  engine::Button& healthTab = ui::AddButton(engine, &shop, {kTab, kTop, {0.0f, -150.0f}}, "Health",
                                            menu, &MainMenuUI::HealthPan);
  engine::Button& grenadeTab = ui::AddButton(engine, &shop, {kTab, kTop, {200.0f, -150.0f}},
                                             "Grenades", menu, &MainMenuUI::GrenadePan);
  ui::AddButton(engine, &shop, {kSmall, kTopLeft, {110.0f, -60.0f}}, "Back", menu,
                &MainMenuUI::ShopBacktoMainMenuPan);

  const Placement tabArea{{1280.0f, 480.0f}, kMiddle, {0.0f, -80.0f}};
  engine::Object& coins = ui::AddGroup(engine, "CoinPanel", &shop, tabArea);
  menu.CoinPanel = coins;
  ui::AddLabel(engine, "Offer", &coins, {{800.0f, 50.0f}, kMiddle, {0.0f, 120.0f}},
               "Watch a video for 1000 coins");
  AddOfferButton(engine, coins, Row(2), wallet, &DeductionMoney::WatchAddforCoin);

  engine::Object& health = ui::AddGroup(engine, "HealthPanel", &shop, tabArea);
  menu.HealthPanel = health;
  wallet.HealthPanel = health;
  AddBundles(engine, health, wallet, "health packs");
  AddOfferButton(engine, health, Row(4), wallet, &DeductionMoney::WatchAddforHealth);
  health.SetActive(false);

  engine::Object& grenades = ui::AddGroup(engine, "GrenadePanel", &shop, tabArea);
  menu.GrenadePanel = grenades;
  wallet.GrenadesPanel = grenades;
  AddBundles(engine, grenades, wallet, "grenades");
  AddOfferButton(engine, grenades, Row(4), wallet, &DeductionMoney::WatchAddforGrendae);
  grenades.SetActive(false);

  for (const auto& [tab, page, icon] :
       {std::tuple{&coinTab, &coins, "Coin"}, std::tuple{&healthTab, &health, "HealthPack"},
        std::tuple{&grenadeTab, &grenades, "Grenade"}}) {
    ui::MakeTab(*tab, *page);
    ui::AddButtonIcon(*tab, icon, kIcon);
  }
}

// One weapon of the inventory. The pointers to members name the MainMenuUI fields and the handler
// that belong to it, so the loop in BuildInventory needs no code per weapon. Set buy and equipped
// together or leave both null, as the loop tests only buy before it uses both.
struct WeaponRow {
  const char* name;
  const char* caption;
  ObjectRef MainMenuUI::*info;
  void (MainMenuUI::*open)();
  ObjectRef MainMenuUI::*buy;       // null: comes with the game
  ObjectRef MainMenuUI::*equipped;  // null: comes with the game
  std::int32_t price;
};

void BuildInventory(engine::Engine& engine, engine::Object& canvas, MainMenuUI& menu,
                    DeductionMoney& wallet) {
  engine::Object& inventory = Overlay(engine, "InventoryPanel", canvas, "Weapons");
  menu.InventoryPanel = inventory;
  wallet.GunPanel = inventory;
  ui::AddButton(engine, &inventory, {kSmall, kTopLeft, {110.0f, -60.0f}}, "Back", menu,
                &MainMenuUI::BacktoMainMenuPan);

  const std::array<WeaponRow, 5> weapons = {{
      {"Ak47", "AK-47", &MainMenuUI::Ak47InfoPanel, &MainMenuUI::Ak47Pan, nullptr, nullptr, 0},
      {"Pistol", "Pistol", &MainMenuUI::PistolInfoPanel, &MainMenuUI::PistolPan,
       &MainMenuUI::PistolBuybt, &MainMenuUI::PistolEquiped, 1000},
      {"M416", "M416", &MainMenuUI::M416InfoPanel, &MainMenuUI::M416Pan, &MainMenuUI::M416Buybt,
       &MainMenuUI::M416Equiped, 3000},
      {"Mp5", "MP5", &MainMenuUI::Mp5InfoPanel, &MainMenuUI::Mp5Pan, &MainMenuUI::Mp5Buybt,
       &MainMenuUI::Mp5Equiped, 5000},
      {"Sniper", "Sniper", &MainMenuUI::SniperInfoPanel, &MainMenuUI::SniperPan,
       &MainMenuUI::SniperBuybt, &MainMenuUI::SniperEquiped, 7000},
  }};
  float x = -440.0f;
  for (const WeaponRow& weapon : weapons) {
    engine::Button& tab = ui::AddButton(engine, &inventory, {kSmall, kTop, {x, -150.0f}},
                                        weapon.caption, menu, weapon.open);
    x += 220.0f;
    engine::Object& info = ui::AddGroup(engine, std::string(weapon.name) + "InfoPanel", &inventory,
                                        {{1280.0f, 400.0f}, kMiddle, {0.0f, -100.0f}});
    menu.*weapon.info = info;
    ui::MakeTab(tab, info);
    engine::Object& card = ui::AddPanel(engine, "Card", &info,
                                        {{320.0f, 150.0f}, kMiddle, {0.0f, 20.0f}}, ui::Look::Card)
                               .GetObject();
    ui::AddIcon(engine, "Picture", &card, {{260.0f, 130.0f}, kMiddle, {0.0f, 0.0f}}, weapon.name);
    ui::AddLabel(engine, "Name", &info, {{600.0f, 60.0f}, kMiddle, {0.0f, 120.0f}}, weapon.caption,
                 ui::Type::Subheading);
    if (!weapon.buy) {
      ui::AddLabel(engine, "Equiped", &info, Row(3), "Equipped");
      continue;
    }
    // The buy button sits in a group the menu hides once the weapon is owned.
    engine::Object& buy = ui::AddGroup(engine, std::string(weapon.name) + "Buybt", &info, Row(3));
    menu.*weapon.buy = buy;
    ui::AddButton(engine, &buy, {kWide, kMiddle, {0.0f, 0.0f}},
                  "Buy - " + std::to_string(weapon.price) + " coins", wallet,
                  &DeductionMoney::DeductCoin, weapon.price);
    engine::Object& equipped =
        ui::AddLabel(engine, std::string(weapon.name) + "Equiped", &info, Row(3), "Equipped")
            .GetObject();
    equipped.SetActive(false);
    menu.*weapon.equipped = equipped;
    info.SetActive(false);
  }
}

void BuildDailyBonus(engine::Engine& engine, engine::Object& canvas, MainMenuUI& menu,
                     float chestWaitMilliseconds) {
  engine::Object& bonus = Overlay(engine, "DaiyBonusPanel", canvas, "Daily bonus");
  menu.DaiyBonusPanel = bonus;
  ui::AddButton(engine, &bonus, {kSmall, kTopLeft, {110.0f, -60.0f}}, "Back", menu,
                &MainMenuUI::BacktoMainMenuPan);
  ui::AddLabel(engine, "Offer", &bonus, {{900.0f, 50.0f}, kMiddle, {0.0f, 170.0f}},
               "100 coins, a health pack and a grenade, once a day");
  // The chest sits on its own button, so the button is made here rather than by AddButton.
  const glm::vec2 chestSize{240.0f, 160.0f};
  engine::Object& chestObject =
      ui::AddGroup(engine, "ChestClick", &bonus, {chestSize, kMiddle, {0.0f, 20.0f}});
  ui::Paint(chestObject.AddComponent<engine::Image>(), ui::ThemeOf(engine).button);
  ui::AddIcon(engine, "Picture", &chestObject, {{128.0f, 96.0f}, kTop, {0.0f, -58.0f}}, "Chest");
  engine::Text& chestCaption = ui::AddLabel(engine, "Caption", &chestObject,
                                            {{chestSize.x, 44.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}},
                                            "Open the chest", ui::Type::Button);
  chestCaption.color = glm::vec3(ui::ThemeOf(engine).buttonText);
  chestCaption.shadow = 0.0f;
  auto& chest = chestObject.AddComponent<menus::DailyReward>();
  chest.MsToWait = chestWaitMilliseconds;
  // The click holds the reward weakly, like every bound button's.
  chestObject.AddComponent<engine::Button>().onClick.Add(
      [live = engine::Ref<menus::DailyReward>(chest)] {
        if (menus::DailyReward* reward = live.Get()) {
          reward->ChestClick();
        }
      });
  chest.ChestTimer = ui::AddLabel(engine, "ChestTimer", &bonus,
                                  {{500.0f, 50.0f}, kMiddle, {0.0f, -110.0f}}, "", ui::Type::Body);
}

void BuildSmallPanels(engine::Engine& engine, engine::Object& canvas, MainMenuUI& menu) {
  engine::Object& elite = Overlay(engine, "EliteMissionPanel", canvas, "Elite mission");
  menu.EliteMissionPanel = elite;
  ui::AddLabel(engine, "Briefing", &elite, {{1000.0f, 100.0f}, kMiddle, {0.0f, 140.0f}},
               "A new hunting ground is open: the elite hunters are waiting for you.",
               ui::Type::Body);
  ui::AddButton(engine, &elite, Row(2), "Hunt now", menu, &MainMenuUI::btn_Play);
  ui::AddButton(engine, &elite, Row(3), "Later", menu, &MainMenuUI::BacktoMainMenuPan);

  engine::Object& info = Overlay(engine, "iInfoPanel", canvas, "About Tallgrass");
  menu.iInfoPanel = info;
  ui::AddLabel(engine, "About", &info, {{1000.0f, 100.0f}, kMiddle, {0.0f, 100.0f}},
               "Hunt the animals of each clearing, earn coins and buy better weapons.",
               ui::Type::Body);
  ui::AddButton(engine, &info, Row(3), "Close", menu, &MainMenuUI::iInfoPanOff);

  engine::Object& settings = Overlay(engine, "settingPanel", canvas, "Settings");
  menu.settingPanel = settings;
  ui::AddButton(engine, &settings, Row(0), "Music on", menu, &MainMenuUI::SoundOn);
  ui::AddButton(engine, &settings, Row(1), "Music off", menu, &MainMenuUI::SoundOff);
  ui::AddButton(engine, &settings, Row(2), "Controls", menu, &MainMenuUI::CustomizationOn);
  ui::AddButton(engine, &settings, Row(3), "Back", menu, &MainMenuUI::SetingBack);

  engine::Object& layout = Overlay(engine, "customizationPanel", canvas, "Move the controls");
  menu.customizationPanel = layout;
  AddControlCopies(engine, layout);
  ui::AddButton(engine, &layout, {{200.0f, 64.0f}, kTop, {120.0f, -190.0f}}, "Save", menu,
                &MainMenuUI::CustomizationSave);
}

// One pop-up at a time, each closed by its OK button.
void BuildPopUps(engine::Engine& engine, engine::Object& canvas, MainMenuUI& menu) {
  const std::array<std::pair<const char*, const char*>, 5> texts = {{
      {"ADSNotAvailable", "No video right now. Try again later."},
      {"InternetNotConnected", "No internet connection."},
      {"ThousandCoinsGets", "You got 1000 coins!"},
      {"OneHealthGets", "You got a health pack!"},
      {"OneGrenadeGets", "You got a grenade!"},
  }};
  const std::array<ObjectRef MainMenuUI::*, 5> fields = {
      &MainMenuUI::ADSNotAvailable, &MainMenuUI::InternetNotConnected,
      &MainMenuUI::ThousandCoinsGets, &MainMenuUI::OneHealthGets, &MainMenuUI::OneGrenadeGets};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    engine::Object& popUp =
        ui::AddPanel(engine, texts[i].first, &canvas, {{700.0f, 300.0f}, kMiddle, {0.0f, 0.0f}},
                     ui::Look::Dialog)
            .GetObject();
    ui::AddLabel(engine, "Message", &popUp, {{660.0f, 60.0f}, kMiddle, {0.0f, 50.0f}},
                 texts[i].second, ui::Type::Body);
    ui::AddButton(engine, &popUp, {kSmall, kMiddle, {0.0f, -80.0f}}, "OK", menu,
                  &MainMenuUI::backOffromPanel);
    popUp.SetActive(false);
    menu.*fields[i] = popUp;
  }
}

void BuildPrivacyNotice(engine::Engine& engine, engine::Object& canvas, MainMenuUI& menu) {
  engine::Object& notice = Overlay(engine, "PrivacyPolicyPanel", canvas, "Your privacy");
  menu.PrivacyPolicyPanel = notice;
  ui::AddLabel(engine, "Notice", &notice, {{1000.0f, 120.0f}, kMiddle, {0.0f, 120.0f}},
               "Tallgrass shows advertisements. Please read and accept our privacy policy.",
               ui::Type::Body);
  ui::AddButton(engine, &notice, Row(2), "Read the policy", menu, &MainMenuUI::btn_PrivacyPolicy);
  ui::AddButton(engine, &notice, Row(3), "Accept", menu, &MainMenuUI::AcceptPrivacyPolicy);
}

}  // namespace

void BuildMainMenu(engine::Engine& engine, const menus::MenuSettings& settings) {
  engine::Object& controller = engine.CreateObject("MainMenuUI");
  auto& menu = controller.AddComponent<MainMenuUI>();
  menu.BtnClickClip = kButtonClick;
  menu.storePageLink = settings.storePage;
  menu.privacyPolicyLink = settings.privacyPolicy;
  auto& wallet = engine.CreateObject("DeductionMoney").AddComponent<DeductionMoney>();
  // Stands for the camera that shows the menu's 3D hunting scene.
  menu.Watch3DoBjectsCamera = engine.CreateObject("Watch3DoBjectsCamera");

  engine::Object& canvas = ui::AddGroup(engine, "Canvas", nullptr, ui::kFill);
  // A pad moves a focus between the screen's buttons and presses them.
  canvas.AddComponent<engine::touch::PadFocus>();
  BuildMainPanel(engine, canvas, menu);
  BuildCounters(engine, canvas, menu);
  BuildShop(engine, canvas, menu, wallet);
  BuildInventory(engine, canvas, menu, wallet);
  BuildDailyBonus(engine, canvas, menu, settings.chestWaitMilliseconds);
  BuildSmallPanels(engine, canvas, menu);
  menus::SettingsMenu& options = AddSettingsPage(engine, canvas);
  ui::AddButton(engine, menu.settingPanel.Get(), Row(4), "Options", options,
                &menus::SettingsMenu::OptionsOn);
  canvas.AddComponent<SettingsApplier>();
  AddTrophyPage(engine, canvas, *menu.MainmenuPanel);
  BuildPopUps(engine, canvas, menu);
  BuildPrivacyNotice(engine, canvas, menu);

  auto& music = engine.CreateObject("Music").AddComponent<engine::AudioSource>();
  music.clip = kAmbientLoop;
  music.loop = true;
  music.playOnAwake = true;
  menu.Music = music.GetObject();
}

}  // namespace scenes
