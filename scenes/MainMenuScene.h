#pragma once
/// The main menu: the main buttons and counters, the shop with its coin, health-pack and grenade
/// tabs, the weapons, the daily chest, the elite mission, the settings and control layout, the
/// privacy notice and the pop-ups of the rewarded offers.

namespace engine {
class Engine;
}

namespace menus {
struct MenuSettings;
}

namespace scenes {

/// Builds "MainMenu" with the links and chest period of `settings`.
void BuildMainMenu(engine::Engine& engine, const menus::MenuSettings& settings);

}  // namespace scenes
