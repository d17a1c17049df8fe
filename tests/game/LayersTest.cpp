/*
 * Applies the game's layer set-up to a bare engine, then reads back the layer names and, where
 * physics is present, which layers may collide.
 */
#include "game/Layers.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace {

TEST(GameLayers, AreNamedAndKeepTheHerdOutOfStaticGeometry) {
  engine::Engine engine;
  // Added before SetUpLayers, because the collision rules checked below live in this module.
  auto& physics = engine.AddModule(std::make_unique<engine::Physics>(engine));
  game::SetUpLayers(engine);
  EXPECT_EQ(engine.Layers().NameToLayer("Player"), game::kPlayerLayer);
  EXPECT_EQ(engine.Layers().NameToLayer("Animal"), game::kAnimalLayer);
  EXPECT_EQ(engine.Layers().Name(0), "Default") << "the engine's own names stay";
  const engine::LayerCollisionMatrix& layers = physics.LayerCollisions();
  EXPECT_TRUE(layers.KinematicApartFromStatic(game::kAnimalLayer));
  EXPECT_FALSE(layers.KinematicApartFromStatic(game::kPlayerLayer));
  EXPECT_TRUE(layers.Meet(game::kPlayerLayer, game::kAnimalLayer)) << "animals reach the player";
  EXPECT_FALSE(layers.Meet(game::kAnimalLayer, game::kAnimalLayer)) << "the crowd parts them";
}

// Naming must not depend on the physics module, so the set-up has to work when none was added.
TEST(GameLayers, AreNamedOnAnEngineWithoutPhysics) {
  engine::Engine engine;
  game::SetUpLayers(engine);
  EXPECT_EQ(engine.Layers().Name(game::kAnimalLayer), "Animal");
}

}  // namespace
