#pragma once
/// The settings page and its controls page, shared by the main menu and the gameplay screen.

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace menus {
class SettingsMenu;
}

namespace scenes {

/// Builds "OptionsPanel" (every setting with its value and buttons to step it, "Controls" and
/// "Back") and "BindingsPanel" (every action with its key and its pad control, each a button
/// that takes the next one pressed, the page's message, "Reset" and "Back") under `canvas`, both
/// switched off, with the menu component that runs them on the canvas.
menus::SettingsMenu& AddSettingsPage(engine::Engine& engine, engine::Object& canvas);

}  // namespace scenes
