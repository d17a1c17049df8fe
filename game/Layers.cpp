#include "game/Layers.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace game {

void SetUpLayers(engine::Engine& engine) {
  engine.Layers().SetName(kPlayerLayer, "Player");
  engine.Layers().SetName(kAnimalLayer, "Animal");
  if (auto* physics = engine.Find<engine::Physics>()) {
    engine::LayerCollisionMatrix layers = physics->LayerCollisions();
    layers.SetKinematicApartFromStatic(kAnimalLayer, true);
    physics->SetLayerCollisions(layers);
  }
}

}  // namespace game
