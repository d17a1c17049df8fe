#pragma once
/// The hunter's HUD on the gameplay screen: crosshair, ammunition, the hit-point bar, the hit
/// and kill markers, the minimap, the danger arrows and warnings, and the subtitles.

#include "scenes/ui/Widgets.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game {
class GameManager;
class Hud;
}  // namespace game

namespace kit {
class FPSPlayer;
}

namespace scenes {

/// Builds the HUD under `controls` (the play controls' group, hidden with them behind a panel).
game::Hud& BuildHud(engine::Engine& engine, engine::Object& controls, kit::FPSPlayer& player);
/// Writes the hunt's record, kept through `hud`, on the manager's won and lost panels.
void AddHuntRecord(engine::Engine& engine, game::Hud& hud, const game::GameManager& manager);

/// The first hunt's tutorial under `controls`, and its replay on the settings panel.
void BuildTutorial(engine::Engine& engine, engine::Object& controls, kit::FPSPlayer& player);
/// Adds the HUD's settings to the settings panel: the subtitles and the minimap's north-up
/// toggles side by side on the row at `toggles`, the tutorial's replay at `replay`.
void AddHudSettings(engine::Engine& engine, engine::Object& settingsPanel,
                    const ui::Placement& toggles, const ui::Placement& replay);

}  // namespace scenes
