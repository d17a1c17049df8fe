/*
 * Creates the engine before the module that `nav` refers to, then places agents and steps time on
 * that same engine.
 */
#include "NavScene.h"

#include <memory>

namespace navtest {

NavScene::NavScene(engine::NavMeshOptions options)
    : nav(engine.AddModule(std::make_unique<engine::NavMesh>(engine, std::move(options)))) {}

engine::NavMeshAgent& NavScene::SpawnAgent(glm::vec3 at, std::string name, engine::Object* parent) {
  engine::Object& object = engine.CreateObject(std::move(name), parent);
  object.GetTransform().SetPosition(at);
  return object.AddComponent<engine::NavMeshAgent>();
}

void NavScene::Run(float seconds) {
  // Rounds up to whole frames: 0.05 s runs two.
  for (float t = 0.0f; t < seconds; t += kFrame) {
    engine.Step(kFrame);
  }
}

}  // namespace navtest
