/*
 * Both overloads end at the engine's StoreModule; the component one finds its engine and forwards
 * to the other.
 */
#include "game/GameStore.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/store/StoreModule.h"

namespace game {

engine::KeyValueStore& StoreOf(engine::Engine& engine) {
  return engine.Get<engine::StoreModule>().Store();
}

engine::KeyValueStore& StoreOf(const engine::Component& component) {
  return StoreOf(component.GetEngine());
}

}  // namespace game
