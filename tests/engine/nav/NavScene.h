#pragma once
// A bare engine with the NavMesh module, for agent tests: spawn agents, step frames.

#include <string>

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace navtest {

class NavScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  explicit NavScene(engine::NavMeshOptions options = {});

  // An object named `name` at `at` with a NavMeshAgent (under `parent` when given).
  engine::NavMeshAgent& SpawnAgent(glm::vec3 at, std::string name = "Wolf",
                                   engine::Object* parent = nullptr);
  // Steps frames of kFrame until `seconds` of game time have passed.
  void Run(float seconds);
  // Steps frames until `done()` or `seconds` run out; true when `done()` came first.
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      engine.Step(kFrame);
      if (done()) {
        return true;
      }
    }
    return false;
  }

  engine::Engine engine;
  engine::NavMesh& nav;
};

}  // namespace navtest
