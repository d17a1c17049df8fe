#pragma once
/// The gameplay screen: play controls and read-outs, and the pause, end, settings, briefing and
/// notice panels, with every button bound to its handler.

namespace engine {
class Engine;
class Object;
class Text;
}  // namespace engine

namespace game {
class GameManager;
class MissionUI;
class ScoreScript;
class Statistics;
}  // namespace game

namespace kit {
class FPSPlayer;
}

namespace scenes {

/// What the level set-up and the kill tallies need of the screen.
struct GamePlayScreen {
  /// The level-9 countdown with its display, switched off.
  engine::Object& level9Timer;
  /// Shows the animals left out of the level's total.
  engine::Text& finalEnemyShowText;
};

/// Builds the screen under a new root "Canvas" and points the components' fields at its
/// widgets.
GamePlayScreen BuildGamePlayScreen(engine::Engine& engine, game::GameManager& manager,
                                   game::MissionUI& briefing, game::ScoreScript& rewards,
                                   game::Statistics& readouts, kit::FPSPlayer& player);

}  // namespace scenes
