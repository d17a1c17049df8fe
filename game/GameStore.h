#pragma once
/// How game components reach the run's key-value store: through their own engine.

namespace engine {
class Component;
class Engine;
class KeyValueStore;
}  // namespace engine

namespace game {

/// The store of `engine`; the engine must have a StoreModule (every host adds one).
engine::KeyValueStore& StoreOf(engine::Engine& engine);
/// The store of the engine `component` lives in.
engine::KeyValueStore& StoreOf(const engine::Component& component);

}  // namespace game
