#pragma once
// Small headless scenes for the survival framework: a framework player on flat ground, and
// helpers that record what the player's channels announce.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "GameTestEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "survival/events/PlayerEventHandler.h"
#include "survival/vitals/GenericVitals.h"

namespace Thornvale::test {

class SurvivalScene : public ::testing::Test {
 protected:
  SurvivalScene() : engine(game.Engine()) {}

  // A static box whose top face is at height `top`, 40 x 40 wide.
  engine::Object& Ground(float top = 0.0f) {
    engine::Object& ground = engine.CreateObject("Ground");
    ground.GetTransform().SetPosition({0.0f, top - 0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
    return ground;
  }

  // The player root with its hub (and vitals when asked) at `at`.
  PlayerEventHandler& Player(glm::vec3 at = glm::vec3(0.0f), bool withVitals = true) {
    engine::Object& player = engine.CreateObject("Player");
    player.GetTransform().SetPosition(at);
    auto& hub = player.AddComponent<PlayerEventHandler>();
    if (withVitals) {
      vitals = &player.AddComponent<GenericVitals>();
    }
    return hub;
  }

  // Runs `build` as a scene builder, so the components wake only once everything is set up.
  void Load(const std::function<void()>& build) {
    engine.RegisterScene("SurvivalTest", [build](engine::Engine&) { build(); });
    engine.LoadScene("SurvivalTest");
  }

  void Frames(int count) { game.Frames(count); }
  void Seconds(double seconds) { game.Seconds(seconds); }

  game::test::GameTestEngine game;
  engine::Engine& engine;
  GenericVitals* vitals = nullptr;
};

}  // namespace Thornvale::test
