#include "scenes/GamePlayScreen.h"

#include <cstdint>
#include <string>
#include <tuple>

#include "ads/GoogleAllAds.h"
#include "engine/core/Engine.h"
#include "engine/touch/PadFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/MissionUI.h"
#include "game/ScoreScript.h"
#include "game/Statistics.h"
#include "game/Timers.h"
#include "game/hud/Hud.h"
#include "game/textoffscript.h"
#include "game/textscript.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "kit/TouchInput.h"
#include "menus/SettingsMenu.h"
#include "scenes/HudScreen.h"
#include "scenes/MovableControls.h"
#include "scenes/SettingsApplier.h"
#include "scenes/SettingsPage.h"
#include "scenes/ui/Widgets.h"

namespace scenes {
namespace {

using game::GameManager;
using ui::Placement;

constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec2 kSmallButton{150.0f, 56.0f};
constexpr glm::vec2 kWideButton{260.0f, 64.0f};

// A full-screen panel, switched off until a handler opens it.
engine::Object& Overlay(engine::Engine& engine, const std::string& name, engine::Object& canvas,
                        const std::string& heading, bool active = false) {
  engine::Object& panel =
      ui::AddPanel(engine, name, &canvas, ui::kFill, ui::Look::Shade).GetObject();
  ui::AddLabel(engine, "Heading", &panel, {{800.0f, 80.0f}, kTop, {0.0f, -70.0f}}, heading,
               ui::Type::Heading);
  panel.SetActive(active);
  return panel;
}

// The ads manager lives on across scenes; it is looked up at the click.
void ShowRewardedAd() {
  // With no ads manager the click asks for no advert, though the button's first handler has
  // already run.
  if (auto* ads = ads::GoogleAllAds::Instance.Get()) {
    ads->ShowRewardedAdPlz();
  }
}

// One column of wide buttons down the middle of a panel, from the top.
Placement Row(int index) {
  // Rows are 84 apart and the buttons 64 high, which leaves a gap of 20. Row 0 is 110 above the
  // middle, row 1 is 26 above, row 2 is 58 below and row 3 is 142 below.
  return {kWideButton, kMiddle, {0.0f, 110.0f - 84.0f * static_cast<float>(index)}};
}

// Half of a row: the left (side -1) or right (side 1) of two buttons side by side.
Placement HalfRow(int index, float side) {
  Placement placement = Row(index);
  placement.offset.x = side * (kWideButton.x / 2.0f + 10.0f);
  return placement;
}

// Pointers, so that the struct can start empty and be filled one text at a time; Tallies sets both
// before it returns.
struct EndPanelTexts {
  engine::Text* coins = nullptr;
  engine::Text* total = nullptr;
};

// The coin balance and the level's number of animals, on a pause or end panel: between the
// heading and the first row of buttons.
EndPanelTexts Tallies(engine::Engine& engine, engine::Object& panel, const std::string& coinsName,
                      const std::string& totalName) {
  ui::AddLabel(engine, "CoinsCaption", &panel, {{200.0f, 40.0f}, kTop, {-120.0f, -140.0f}},
               "Coins");
  EndPanelTexts texts;
  texts.coins =
      &ui::AddLabel(engine, coinsName, &panel, {{200.0f, 40.0f}, kTop, {120.0f, -140.0f}}, "0");
  ui::AddLabel(engine, "TotalCaption", &panel, {{200.0f, 40.0f}, kTop, {-120.0f, -185.0f}},
               "Animals");
  texts.total =
      &ui::AddLabel(engine, totalName, &panel, {{200.0f, 40.0f}, kTop, {120.0f, -185.0f}}, "0");
  return texts;
}

// Returns the kill tally's display.
engine::Text& BuildPlayControls(engine::Engine& engine, engine::Object& canvas,
                                GameManager& manager, game::MissionUI& briefing,
                                kit::FPSPlayer& player, game::ScoreScript& rewards,
                                engine::Ref<engine::Object>& touchControls) {
  engine::Object& controls = ui::AddGroup(engine, "pnGamePlay", &canvas, ui::kFill);
  manager.pnGamePlay = controls;
  // Under every control, so none is covered by a read-out.
  BuildHud(engine, controls, player);

  engine::Button& pause =
      ui::AddButton(engine, &controls, {kSmallButton, kTopRight, {-90.0f, -45.0f}}, "Pause",
                    manager, &GameManager::btn_pause);
  ui::AddButtonIcon(pause, "PauseGlyph", {30.0f, 30.0f});
  // The glyph is white, for the play controls' dark faces; on a button it takes the caption's
  // colour.
  for (engine::Object* part : pause.GetObject().Children()) {
    if (auto* glyph = part->GetComponent<engine::Image>(); glyph && part->Name() == "Icon") {
      glyph->color = glm::vec3(ui::ThemeOf(engine).buttonText);
    }
  }
  ui::AddButton(engine, &controls, {kSmallButton, kTopRight, {-250.0f, -45.0f}}, "Settings",
                manager, &GameManager::SettingOn);
  ui::AddButton(engine, &controls, {kSmallButton, kTopRight, {-410.0f, -45.0f}}, "Mission",
                briefing, &game::MissionUI::btnOpenBriefing);
  // Each offer records its request, then asks for the rewarded advert. They sit down the left,
  // under the counters and above the movement stick.
  for (engine::Button* offer :
       {&ui::AddButton(engine, &controls, {kSmallButton, kTopLeft, {90.0f, -210.0f}}, "Skip",
                       manager, &GameManager::LevelSkip),
        &ui::AddButton(engine, &controls, {kSmallButton, kTopLeft, {90.0f, -272.0f}}, "Free health",
                       manager, &GameManager::WatchAddforHealth),
        &ui::AddButton(engine, &controls, {kSmallButton, kTopLeft, {90.0f, -334.0f}}, "Free coins",
                       manager, &GameManager::WatchAddforCoin)}) {
    offer->onClick.Add(ShowRewardedAd);
  }
  // Beside Skip, clear of the minimap under Pause and of the stick lower down the left.
  ui::AddButton(engine, &controls, {kSmallButton, kTopLeft, {250.0f, -210.0f}}, "Auto-fire",
                *player.GetComponent<kit::PlayerWeapons>(), &kit::PlayerWeapons::ToggleAutoFire);
  touchControls = AddPlayControls(engine, controls, *player.GetComponent<kit::TouchInput>());
  BuildTutorial(engine, controls, player);

  ui::AddLabel(engine, "AnimalsCaption", &controls, {{200.0f, 40.0f}, kTop, {-70.0f, -35.0f}},
               "Animals");
  engine::Text& tally = ui::AddLabel(engine, "finalEnemyShowText", &controls,
                                     {{120.0f, 40.0f}, kTop, {80.0f, -35.0f}}, "0/0");
  // The counters down the top-left, captions in one column and counts in the next, clear of
  // the play controls at the bottom and right; Heal sits beside the health packs it uses.
  for (const auto& [name, caption, y] :
       {std::tuple{"CoinsCaption", "Coins", -35.0f}, std::tuple{"HealthCaption", "Health", -75.0f},
        std::tuple{"HealthPacksCaption", "Health packs", -115.0f},
        std::tuple{"GrenadesCaption", "Grenades", -155.0f}}) {
    ui::AddLabel(engine, name, &controls, {{190.0f, 36.0f}, kTopLeft, {105.0f, y}}, caption)
        .alignment = static_cast<std::int32_t>(engine::TextAlignment::MiddleLeft);
  }
  rewards.textScore = ui::AddLabel(engine, "textScore", &controls,
                                   {{120.0f, 40.0f}, kTopLeft, {240.0f, -35.0f}}, "0");
  player.HealthText = ui::AddLabel(engine, "HealthText", &controls,
                                   {{80.0f, 36.0f}, kTopLeft, {240.0f, -75.0f}}, "100");
  player.TotalHealthLefts = ui::AddLabel(engine, "TotalHealthLefts", &controls,
                                         {{80.0f, 36.0f}, kTopLeft, {240.0f, -115.0f}}, "0");
  ui::AddButtonIcon(ui::AddButton(engine, &controls, {{110.0f, 44.0f}, kTopLeft, {345.0f, -115.0f}},
                                  "Heal", player, &kit::FPSPlayer::GiveHealth),
                    "HealthPack", {26.0f, 26.0f});
  manager.TotalGrenadeLeft = ui::AddLabel(engine, "TotalGrenadeLeft", &controls,
                                          {{80.0f, 36.0f}, kTopLeft, {240.0f, -155.0f}}, "0");

  // One of these pops up after each kill and leaves again after a moment, under the crosshair
  // where "Hunt!" opened the level: above it the kill's coins rise, a strike's warning shows and
  // the subtitles run.
  std::size_t index = 0;
  for (const char* reward : {"Nice shot!", "Great hunt!", "Trophy!"}) {
    engine::Object& popUp =
        ui::AddLabel(engine, "Reward" + std::to_string(++index), &controls,
                     {{400.0f, 60.0f}, kMiddle, {0.0f, -80.0f}}, reward, ui::Type::Subheading)
            .GetObject();
    auto& hide = popUp.AddComponent<game::textscript>();
    hide.txtimage = popUp;
    hide.parent = popUp;
    hide.timew8 = 1.5f;
    popUp.SetActive(false);
    rewards.scoreobjects.emplace_back(popUp);
  }

  // The opening hint, gone after a few seconds of play: low in the middle, between the stick and
  // the cluster of controls under the right thumb, at the same height on any screen.
  engine::Object& hint =
      ui::AddGroup(engine, "textscript", &controls, {{560.0f, 60.0f}, kBottom, {0.0f, 160.0f}});
  engine::Object& hintText =
      ui::AddLabel(engine, "txtimage", &hint, {{560.0f, 60.0f}, kMiddle, {0.0f, 0.0f}},
                   "Find the animals and hunt them down", ui::Type::Body)
          .GetObject();
  auto& hintTimer = hint.AddComponent<game::textscript>();
  hintTimer.txtimage = hintText;
  hintTimer.parent = hint;
  hintTimer.timew8 = 4.0f;

  // Its one countdown must not end with the controls when the player pauses at once.
  engine::Object& go = engine.CreateObject("textoffscript", &canvas);
  go.AddComponent<game::textoffscript>().txt =
      ui::AddLabel(engine, "txt", &controls, {{300.0f, 80.0f}, kMiddle, {0.0f, -80.0f}}, "Hunt!",
                   ui::Type::Banner)
          .GetObject();
  return tally;
}

// Made outside the play controls, directly on the canvas, so it is switched separately from them.
// The caller passes it on to the level set-up.
engine::Object& BuildLevel9Timer(engine::Engine& engine, engine::Object& canvas) {
  engine::Object& timer =
      ui::AddGroup(engine, "Level9Timer", &canvas, {{260.0f, 50.0f}, kTop, {0.0f, -85.0f}});
  ui::AddLabel(engine, "TimeCaption", &timer, {{140.0f, 40.0f}, kMiddle, {-60.0f, 0.0f}}, "Time");
  // The component sits on the group itself, so it is switched on and off together with its caption
  // and digits.
  timer.AddComponent<game::Timers>().Timess =
      ui::AddLabel(engine, "Timess", &timer, {{100.0f, 40.0f}, kMiddle, {60.0f, 0.0f}}, "120");
  timer.SetActive(false);
  return timer;
}

void BuildEndPanels(engine::Engine& engine, engine::Object& canvas, GameManager& manager,
                    game::Statistics& readouts) {
  engine::Object& pause = Overlay(engine, "pnPause", canvas, "Paused");
  manager.pnPause = pause;
  ui::AddButton(engine, &pause, Row(0), "Resume", manager, &GameManager::btn_resume);
  ui::AddButton(engine, &pause, Row(1), "Main menu", manager, &GameManager::btn_MainMenu);
  const EndPanelTexts paused = Tallies(engine, pause, "scores", "TotalEnemiess");
  readouts.scores = *paused.coins;
  readouts.TotalEnemiess = *paused.total;

  engine::Object& over = Overlay(engine, "pnGameOver", canvas, "You were mauled");
  manager.pnGameOver = over;
  ui::AddButton(engine, &over, Row(1), "Try again", manager, &GameManager::btn_Replay);
  ui::AddButton(engine, &over, Row(2), "Main menu", manager, &GameManager::btn_MainMenu);
  const EndPanelTexts lost = Tallies(engine, over, "scores2", "TotalEnemiess2");
  readouts.scores2 = *lost.coins;
  readouts.TotalEnemiess2 = *lost.total;

  engine::Object& complete =
      ui::AddPanel(engine, "pnLevelComplete", &canvas, ui::kFill, ui::Look::Shade).GetObject();
  manager.pnLevelComplete = complete;
  manager.levelComp =
      ui::AddLabel(engine, "levelComp", &complete, {{800.0f, 80.0f}, kTop, {0.0f, -90.0f}},
                   "Level complete", ui::Type::Heading)
          .GetObject();
  engine::Object& gameComplete =
      ui::AddLabel(engine, "GameComp", &complete, {{800.0f, 80.0f}, kTop, {0.0f, -90.0f}},
                   "Every hunt is done", ui::Type::Heading)
          .GetObject();
  gameComplete.SetActive(false);
  manager.GameComp = gameComplete;
  manager.nextButton =
      ui::AddButton(engine, &complete, Row(1), "Next level", manager, &GameManager::btn_Next)
          .GetObject();
  ui::AddButton(engine, &complete, Row(2), "Play again", manager, &GameManager::btn_Replay);
  ui::AddButton(engine, &complete, Row(3), "Main menu", manager, &GameManager::btn_MainMenu);
  const EndPanelTexts won = Tallies(engine, complete, "scores1", "TotalEnemiess1");
  readouts.SetScores1(*won.coins);
  readouts.TotalEnemiess1 = *won.total;
  complete.SetActive(false);
}

void BuildSettingsPanels(engine::Engine& engine, engine::Object& canvas, GameManager& manager) {
  engine::Object& settings = Overlay(engine, "settingPanel", canvas, "Settings");
  manager.settingPanel = settings;
  ui::AddButton(engine, &settings, HalfRow(0, -1.0f), "Music on", manager, &GameManager::SoundOn);
  ui::AddButton(engine, &settings, HalfRow(0, 1.0f), "Music off", manager, &GameManager::SoundOff);
  ui::AddButton(engine, &settings, HalfRow(1, -1.0f), "Controls", manager,
                &GameManager::CustomizationOn);
  AddHudSettings(engine, settings, Row(2), Row(3));
  ui::AddButton(engine, &settings, Row(4), "Back", manager, &GameManager::SetingBack);

  engine::Object& layout = Overlay(engine, "customizationPanel", canvas, "Move the controls");
  manager.customizationPanel = layout;
  AddControlCopies(engine, layout);
  ui::AddButton(engine, &layout, {{200.0f, 64.0f}, kTop, {120.0f, -190.0f}}, "Save", manager,
                &GameManager::CustomizationSave);

  engine::Object& noAds = Overlay(engine, "AdsNotAvailable", canvas, "No video right now");
  manager.AdsNotAvailable = noAds;
  ui::AddButton(engine, &noAds, Row(2), "OK", manager, &GameManager::AdsNotAvai);
}

void BuildBriefing(engine::Engine& engine, engine::Object& canvas, game::MissionUI& briefing) {
  engine::Object& panel = Overlay(engine, "panelMission", canvas, "Mission");
  briefing.panelMission = panel;
  briefing.txtMission =
      ui::AddLabel(engine, "txtMission", &panel, {{900.0f, 120.0f}, kMiddle, {0.0f, 60.0f}},
                   "Hunt down the animals of this clearing before they hunt you.", ui::Type::Body);
  ui::AddButton(engine, &panel, Row(3), "Close", briefing, &game::MissionUI::btnCloseBriefing);
}

}  // namespace

GamePlayScreen BuildGamePlayScreen(engine::Engine& engine, GameManager& manager,
                                   game::MissionUI& briefing, game::ScoreScript& rewards,
                                   game::Statistics& readouts, kit::FPSPlayer& player) {
  engine::Object& canvas = ui::AddGroup(engine, "Canvas", nullptr, ui::kFill);
  // A pad moves a focus between the buttons of the panel over the hunt and presses them.
  canvas.AddComponent<engine::touch::PadFocus>().onlyWhileFrozen = true;

  // The pain tint lies under every control and lets touches through.
  engine::Image& pain = ui::AddPanel(engine, "painFadeObj", &canvas, ui::kFill, ui::Look::Pain);
  pain.raycastTarget = false;
  pain.GetObject().SetActive(false);
  player.painFadeObj = pain.GetObject();

  engine::Ref<engine::Object> touchControls;
  engine::Text& tally =
      BuildPlayControls(engine, canvas, manager, briefing, player, rewards, touchControls);
  engine::Object& level9Timer = BuildLevel9Timer(engine, canvas);
  BuildEndPanels(engine, canvas, manager, readouts);
  AddHuntRecord(engine, *manager.pnGamePlay->GetComponentsInChildren<game::Hud>().front(), manager);
  BuildSettingsPanels(engine, canvas, manager);
  menus::SettingsMenu& options = AddSettingsPage(engine, canvas);
  ui::AddButton(engine, manager.settingPanel.Get(), HalfRow(1, 1.0f), "Options", options,
                &menus::SettingsMenu::OptionsOn);
  BuildBriefing(engine, canvas, briefing);

  auto& settings = canvas.AddComponent<SettingsApplier>();
  settings.player = player.GetObject();
  settings.hud = manager.pnGamePlay;
  settings.touchControls = touchControls;

  // Shown while the level is set up; the manager switches it off when play begins.
  engine::Object& wait = Overlay(engine, "pnPleaseWait", canvas, "Please wait", true);
  manager.pnPleaseWait = wait;
  return {level9Timer, tally};
}

}  // namespace scenes
