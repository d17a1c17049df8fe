#pragma once
/// The main menu's trophy page and the button that opens it.

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace scenes {

/// Adds the "Trophies" button to `mainPanel` and the page itself over `canvas`.
void AddTrophyPage(engine::Engine& engine, engine::Object& canvas, engine::Object& mainPanel);

}  // namespace scenes
