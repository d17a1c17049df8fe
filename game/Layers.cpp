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
    // The navigation crowd keeps the animals apart; as bodies they would only cost a contact
    // test for every neighbour of a herd bunched round the player, every step.
    layers.SetMeet(kAnimalLayer, kAnimalLayer, false);
    physics->SetLayerCollisions(layers);
  }
}

}  // namespace game
