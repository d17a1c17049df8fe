#include "scenes/LevelSelectionScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/touch/PadFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/LevelSelection.h"
#include "scenes/GameAudio.h"
#include "scenes/SettingsApplier.h"
#include "scenes/ui/Widgets.h"

namespace scenes {
namespace {

using game::LevelSelection;

constexpr int kButtonsPerRow = 5;
constexpr glm::vec2 kLevelButton{130.0f, 110.0f};
// Distance from one button to the next, so it must stay larger than kLevelButton: here 20 units
// remain free between columns and 30 between rows.
constexpr glm::vec2 kLevelSpacing{150.0f, 140.0f};
constexpr const char* kLockSprite = "Lock";

// The level buttons in rows of five across the left of the screen, each with its "lock" badge
// (shown until the level selection opens the button).
void BuildLevelButtons(engine::Engine& engine, engine::Object& panel, LevelSelection& selection,
                       std::size_t levelCount) {
  for (std::size_t i = 0; i < levelCount; ++i) {
    const auto level = static_cast<std::int32_t>(i + 1);
    const int column = static_cast<int>(i) % kButtonsPerRow;
    const int row = static_cast<int>(i) / kButtonsPerRow;
    const glm::vec2 cell{static_cast<float>(column), static_cast<float>(row)};
    const ui::Placement where{
        kLevelButton,
        {0.0f, 1.0f},
        {120.0f + cell.x * kLevelSpacing.x, -260.0f - cell.y * kLevelSpacing.y}};
    engine::Object& button = ui::AddButton(engine, &panel, where, std::to_string(level), selection,
                                           &LevelSelection::btnSelectLevel, level)
                                 .GetObject();
    ui::AddIcon(engine, "lock", &button, {{48.0f, 48.0f}, {1.0f, 1.0f}, {-20.0f, -20.0f}},
                kLockSprite);
    selection.levels.emplace_back(button);
  }
}

// The mission start dialog beside the level buttons, so another level can still be chosen.
engine::Object& BuildStartDialog(engine::Engine& engine, engine::Object& panel,
                                 LevelSelection& selection) {
  engine::Object& dialog =
      ui::AddPanel(engine, "startmission", &panel,
                   {{420.0f, 360.0f}, {1.0f, 0.5f}, {-250.0f, -20.0f}}, ui::Look::Dialog)
          .GetObject();
  ui::AddLabel(engine, "Briefing", &dialog, {{380.0f, 120.0f}, {0.5f, 1.0f}, {0.0f, -80.0f}},
               "Track the herd. Take them down.", ui::Type::Body);
  ui::AddButton(engine, &dialog, {{260.0f, 70.0f}, {0.5f, 0.0f}, {0.0f, 70.0f}}, "Start hunt",
                selection, &LevelSelection::playbutton);
  dialog.SetActive(false);
  return dialog;
}

}  // namespace

void BuildLevelSelection(engine::Engine& engine, std::size_t levelCount) {
  engine::Object& canvas = ui::AddGroup(engine, "Canvas", nullptr, ui::kFill);
  // A pad moves a focus between the screen's buttons and presses them.
  canvas.AddComponent<engine::touch::PadFocus>();
  canvas.AddComponent<SettingsApplier>();
  engine::Object& panel =
      ui::AddPanel(engine, "LevelPanel", &canvas, ui::kFill, ui::Look::Backdrop).GetObject();
  ui::AddLabel(engine, "Heading", &panel, {{800.0f, 90.0f}, {0.5f, 1.0f}, {0.0f, -80.0f}},
               "Choose your hunt", ui::Type::Heading);

  auto& selection = engine.CreateObject("LevelSelection").AddComponent<LevelSelection>();
  selection.BtnClickClip = kButtonClick;
  selection.lockSprite = kLockSprite;
  BuildLevelButtons(engine, panel, selection, levelCount);
  selection.startmission = BuildStartDialog(engine, panel, selection);

  ui::AddButton(engine, &panel, {{260.0f, 70.0f}, {0.0f, 0.0f}, {260.0f, 70.0f}}, "Timed hunt",
                selection, &LevelSelection::TDM);
  ui::AddButton(engine, &panel, {{200.0f, 70.0f}, {1.0f, 0.0f}, {-140.0f, 70.0f}}, "Back",
                selection, &LevelSelection::btn_back);
}

}  // namespace scenes
