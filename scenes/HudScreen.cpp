#include "scenes/HudScreen.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColourGrid.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/hud/DangerView.h"
#include "game/hud/Hud.h"
#include "game/hud/HudSettings.h"
#include "game/hud/HuntRecord.h"
#include "game/hud/MinimapView.h"
#include "game/hud/Tutorial.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerMotor.h"
#include "kit/PlayerWeapons.h"
#include "scenes/ui/Widgets.h"

namespace scenes {
namespace {

using ui::Placement;

constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};
constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kKillRed{0.84f, 0.19f, 0.15f};
constexpr glm::vec3 kHealthGreen{0.30f, 0.80f, 0.35f};
constexpr glm::vec3 kWarning{1.0f, 0.62f, 0.0f};
constexpr glm::vec3 kStruck{0.8f, 0.05f, 0.05f};

// A widget the touches pass through.
engine::Image& Mark(engine::Engine& engine, const std::string& name, engine::Object& parent,
                    const Placement& placement, glm::vec3 colour, float alpha = 1.0f) {
  // The HUD's signal colours are its own: they must read against the meadow and the sky and
  // stay apart for colour-blind hunters, whatever the menus' theme.
  engine::Image& image = ui::AddPanel(engine, name, &parent, placement, ui::Look::Icon);
  image.color = colour;
  image.alpha = alpha;
  image.raycastTarget = false;
  return image;
}

// A bright stroke on a dark edge, seen on sky and on snow alike; returns the edge, which
// carries the stroke (turn it to turn both).
engine::Object& Stroke(engine::Engine& engine, const std::string& name, engine::Object& parent,
                       const Placement& placement, glm::vec3 colour) {
  constexpr float kEdge = 2.0f;
  engine::Object& edge =
      Mark(engine, name, parent,
           {placement.size + glm::vec2(2.0f * kEdge), placement.anchor, placement.offset},
           {0.0f, 0.0f, 0.0f}, 0.6f)
          .GetObject();
  Mark(engine, "Line", edge, {placement.size, kMiddle}, colour);
  return edge;
}

// Four bars around the middle, clear of it so the aim point stays visible.
engine::Object& Crosshair(engine::Engine& engine, engine::Object& parent) {
  engine::Object& cross = ui::AddGroup(engine, "Crosshair", &parent, {{40.0f, 40.0f}, kMiddle});
  Stroke(engine, "Dot", cross, {{3.0f, 3.0f}, kMiddle}, kWhite);
  const std::array<Placement, 4> bars = {{{{2.0f, 10.0f}, kMiddle, {0.0f, 11.0f}},
                                          {{2.0f, 10.0f}, kMiddle, {0.0f, -11.0f}},
                                          {{10.0f, 2.0f}, kMiddle, {11.0f, 0.0f}},
                                          {{10.0f, 2.0f}, kMiddle, {-11.0f, 0.0f}}}};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    Stroke(engine, "Bar" + std::to_string(i + 1), cross, bars[i], kWhite);
  }
  return cross;
}

// An X of four short strokes around the middle, `reach` pixels out; switched off.
engine::Object& Marker(engine::Engine& engine, engine::Object& parent, const std::string& name,
                       float reach, float length, float width, glm::vec3 colour) {
  engine::Object& marker =
      ui::AddGroup(engine, name, &parent, {{2.0f * reach, 2.0f * reach}, kMiddle});
  const float diagonal = reach * 0.7071f;
  const std::array<glm::vec2, 4> corners = {
      {{diagonal, diagonal}, {-diagonal, diagonal}, {-diagonal, -diagonal}, {diagonal, -diagonal}}};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    engine::Object& stroke = Stroke(engine, "Stroke" + std::to_string(i + 1), marker,
                                    {{length, width}, kMiddle, corners[i]}, colour);
    stroke.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, i % 2 == 0 ? 45.0f : -45.0f});
  }
  marker.SetActive(false);
  return marker;
}

void BuildMinimap(engine::Engine& engine, engine::Object& parent) {
  // The frame, then the ground, a little inside it.
  engine::Object& frame =
      Mark(engine, "MinimapFrame", parent, {{136.0f, 136.0f}, kTopRight, {-90.0f, -155.0f}},
           {0.05f, 0.05f, 0.05f}, 0.8f)
          .GetObject();
  engine::Object& ground =
      Mark(engine, "Minimap", frame, {{128.0f, 128.0f}, kMiddle}, {0.29f, 0.42f, 0.20f}, 0.85f)
          .GetObject();
  auto& view = ground.AddComponent<game::MinimapView>();
  view.groundCells =
      ui::AddGroup(engine, "MinimapGround", &ground, ui::kFill).AddComponent<engine::ColourGrid>();
  // An arrow: a shaft under two wings that meet at its tip, each with a dark edge so that it
  // reads on grass and on rock.
  engine::Object& arrow = ui::AddGroup(engine, "MapPlayer", &ground, {{24.0f, 24.0f}, kMiddle});
  Stroke(engine, "Shaft", arrow, {{4.0f, 13.0f}, kMiddle, {0.0f, -2.5f}},
         game::MinimapView::kPlayerColour);
  for (const float side : {-1.0f, 1.0f}) {
    Stroke(engine, side < 0.0f ? "LeftWing" : "RightWing", arrow,
           {{12.0f, 4.0f}, kMiddle, {side * 4.0f, 2.0f}}, game::MinimapView::kPlayerColour)
        .GetTransform()
        .SetLocalEulerAngles({0.0f, 0.0f, -side * 40.0f});
  }
  view.playerArrow = arrow;
}

// Chevrons that point up until turned: a tip and a shaft.
engine::Object& Arrow(engine::Engine& engine, engine::Object& parent, const std::string& name) {
  engine::Object& arrow = ui::AddGroup(engine, name, &parent, {{40.0f, 40.0f}, kMiddle});
  Stroke(engine, "Tip", arrow, {{18.0f, 18.0f}, kMiddle, {0.0f, 6.0f}}, kWarning)
      .GetTransform()
      .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  Stroke(engine, "Shaft", arrow, {{8.0f, 20.0f}, kMiddle, {0.0f, -8.0f}}, kWarning);
  arrow.SetActive(false);
  return arrow;
}

void BuildDanger(engine::Engine& engine, engine::Object& parent, kit::FPSPlayer& player) {
  engine::Object& dangerObject = ui::AddGroup(engine, "Danger", &parent, ui::kFill);
  auto& danger = dangerObject.AddComponent<game::DangerView>();
  if (const auto* motor = player.GetComponent<kit::PlayerMotor>()) {
    danger.view = motor->mainCamTransform;
  }
  // The struck side's edge, in the order ahead, right, behind, left.
  const std::array<Placement, 4> edges = {{{{0.0f, 0.0f}, kTop, {0.0f, -30.0f}},
                                           {{0.0f, 0.0f}, kRight, {-30.0f, 0.0f}},
                                           {{0.0f, 0.0f}, kBottom, {0.0f, 30.0f}},
                                           {{0.0f, 0.0f}, kLeft, {30.0f, 0.0f}}}};
  const std::array<const char*, 4> names = {"StruckAhead", "StruckRight", "StruckBehind",
                                            "StruckLeft"};
  for (std::size_t i = 0; i < edges.size(); ++i) {
    Placement edge = edges[i];
    edge.size = i % 2 == 0 ? glm::vec2(900.0f, 60.0f) : glm::vec2(60.0f, 520.0f);
    engine::Object& mark = Mark(engine, names[i], dangerObject, edge, kStruck, 0.55f).GetObject();
    mark.SetActive(false);
    danger.struckSides.emplace_back(mark);
  }
  for (int i = 1; i <= 3; ++i) {
    danger.arrows.emplace_back(Arrow(engine, dangerObject, "ChaserArrow" + std::to_string(i)));
  }
  engine::Object& warning =
      Mark(engine, "StrikeWarning", dangerObject, {{56.0f, 56.0f}, kMiddle, {0.0f, 110.0f}},
           {0.05f, 0.05f, 0.05f}, 0.7f)
          .GetObject();
  engine::Text& bang = ui::AddLabel(engine, "Mark", &warning, ui::kFill, "!", ui::Type::Heading);
  bang.color = kWarning;
  warning.SetActive(false);
  danger.strikeWarning = warning;
  // Under the first hunt's tips, clear of the on-screen controls and the opening words below.
  engine::Text& subtitle =
      ui::AddLabel(engine, "Subtitle", &dangerObject, {{480.0f, 40.0f}, kTop, {0.0f, -165.0f}}, "",
                   ui::Type::Body);
  subtitle.GetObject().SetActive(false);
  danger.subtitle = subtitle;
}

}  // namespace

game::Hud& BuildHud(engine::Engine& engine, engine::Object& controls, kit::FPSPlayer& player) {
  engine::Object& hudObject = ui::AddGroup(engine, "Hud", &controls, ui::kFill);
  auto& hud = hudObject.AddComponent<game::Hud>();
  hud.player = player;
  hud.hands = player.GetComponent<kit::PlayerWeapons>();
  hud.crosshair = Crosshair(engine, hudObject);
  hud.hitMarker = Marker(engine, hudObject, "HitMarker", 18.0f, 10.0f, 2.5f, kWhite);
  hud.killMarker = Marker(engine, hudObject, "KillMarker", 26.0f, 18.0f, 4.5f, kKillRed);
  engine::Text& coins = ui::AddLabel(engine, "CoinsRise", &hudObject,
                                     {{160.0f, 40.0f}, kMiddle, {0.0f, 45.0f}}, "", ui::Type::Body);
  coins.color = {0.96f, 0.80f, 0.26f};
  coins.GetObject().SetActive(false);
  hud.coinsRise = coins;

  hud.ammoText = ui::AddLabel(engine, "AmmoText", &hudObject,
                              {{240.0f, 50.0f}, kBottom, {0.0f, 60.0f}}, "", ui::Type::Subheading);
  hud.reloadHint = ui::AddLabel(engine, "ReloadHint", &hudObject,
                                {{300.0f, 40.0f}, kBottom, {0.0f, 105.0f}}, "", ui::Type::Body);

  // Beside the hit points' number.
  Mark(engine, "HealthBarBack", hudObject, {{150.0f, 14.0f}, kTopLeft, {355.0f, -75.0f}},
       {0.1f, 0.1f, 0.1f}, 0.7f);
  hud.healthBar = Mark(engine, "HealthBar", hudObject,
                       {{150.0f, 14.0f}, kTopLeft, {355.0f, -75.0f}}, kHealthGreen);

  BuildMinimap(engine, hudObject);
  BuildDanger(engine, hudObject, player);
  return hud;
}

void AddHuntRecord(engine::Engine& engine, game::Hud& hud, const game::GameManager& manager) {
  // Its own object: the HUD goes with the play controls when the hunt ends.
  auto& record = engine.CreateObject("HuntRecord").AddComponent<game::HuntRecord>();
  record.hands = hud.hands;
  record.wonPanel = manager.pnLevelComplete;
  record.lostPanel = manager.pnGameOver;
  // Beside the panels' buttons: the hunt on the left, the level's bests on the right.
  const auto column = [&engine](engine::Object* panel, const char* name, float x) {
    engine::Text& text = ui::AddLabel(engine, name, panel, {{340.0f, 190.0f}, kMiddle, {x, -40.0f}},
                                      "", ui::Type::Button);
    text.alignment = static_cast<std::int32_t>(engine::TextAlignment::MiddleLeft);
    return engine::Ref<engine::Text>(text);
  };
  record.wonText = column(manager.pnLevelComplete.Get(), "HuntRecordText", -400.0f);
  record.bestsText = column(manager.pnLevelComplete.Get(), "HuntBestsText", 400.0f);
  record.lostText = column(manager.pnGameOver.Get(), "HuntRecordText", -400.0f);
  hud.record = record;
}

void BuildTutorial(engine::Engine& engine, engine::Object& controls, kit::FPSPlayer& player) {
  // Under the counters at the top, clear of the controls.
  engine::Object& panel = ui::AddGroup(engine, "TutorialPanel", &controls, ui::kFill);
  auto& tutorial = panel.AddComponent<game::Tutorial>();
  tutorial.player = player;
  tutorial.hands = player.GetComponent<kit::PlayerWeapons>();
  tutorial.panel = panel;
  engine::Text& hint = ui::AddLabel(engine, "TutorialHint", &panel,
                                    {{440.0f, 56.0f}, kTop, {0.0f, -106.0f}}, "", ui::Type::Small);
  hint.color = kWarning;
  tutorial.hint = hint;
  ui::AddButton(engine, &panel, {{120.0f, 36.0f}, kTop, {300.0f, -106.0f}}, "Skip tips", tutorial,
                &game::Tutorial::SkipTutorial);
}

void AddHudSettings(engine::Engine& engine, engine::Object& settingsPanel,
                    const ui::Placement& toggles, const ui::Placement& replay) {
  auto& settings = settingsPanel.AddComponent<game::HudSettings>();
  const auto captionOf = [](engine::Button& button) {
    return button.GetObject().Children().front()->GetComponent<engine::Text>();
  };
  const auto half = [&toggles](float side) {
    return Placement{toggles.size, toggles.anchor,
                     toggles.offset + glm::vec2(side * (toggles.size.x / 2.0f + 10.0f), 0.0f)};
  };
  settings.subtitlesCaption =
      captionOf(ui::AddButton(engine, &settingsPanel, half(-1.0f), "Subtitles", settings,
                              &game::HudSettings::ToggleSubtitles));
  settings.northUpCaption =
      captionOf(ui::AddButton(engine, &settingsPanel, half(1.0f), "Map", settings,
                              &game::HudSettings::ToggleMinimapNorthUp));
  ui::AddButton(engine, &settingsPanel, replay, "Replay tutorial", settings,
                &game::HudSettings::ReplayTutorial);
}

}  // namespace scenes
