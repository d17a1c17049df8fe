// Every sprite the game names exists in data/sprites and reads as a picture: the ones the
// screens' widgets carry in every scene (hidden panels and templates too), the level locks,
// the theme's and the survival items' icons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "GameTestEngine.h"
#include "ResultText.h"
#include "engine/core/Engine.h"
#include "engine/render/Png.h"
#include "engine/ui/Image.h"
#include "game/LevelSelection.h"
#include "game/SceneNames.h"
#include "scenes/Scenes.h"
#include "scenes/survival/SurvivalSandbox.h"
#include "scenes/ui/Theme.h"
#include "survival/items/ItemDatabase.h"

namespace {

// The sprites named by the live objects of the loaded scene.
void CollectSprites(const engine::Engine& engine, std::set<std::string>& names) {
  for (const engine::Object* object : engine.AllObjects()) {
    if (const auto* image = object->GetComponent<engine::Image>();
        image && !image->sprite.empty()) {
      names.insert(image->sprite);
    }
    if (const auto* selection = object->GetComponent<game::LevelSelection>()) {
      names.insert(selection->lockSprite);
      names.insert(selection->multipleLockSprite.begin(), selection->multipleLockSprite.end());
    }
  }
}

TEST(SpriteNames, EverySpriteTheGameNamesIsAPictureInTheDataFolder) {
  game::test::GameTestEngine game;
  const engine::Result<void> registered = scenes::RegisterAll(game.Engine());
  ASSERT_TRUE(registered) << engine::test::ErrorOf(registered);

  std::set<std::string> names;
  for (const char* scene :
       {game::scene::kSplash, game::scene::kMainMenu, game::scene::kLevelSelection,
        game::scene::kLoading, game::scene::kGamePlay, scenes::kSurvivalSandboxScene}) {
    game.Engine().LoadScene(scene);
    game.Frames(2);
    CollectSprites(game.Engine(), names);
  }
  const scenes::ui::Theme& theme = game.Engine().Get<scenes::ui::ThemeModule>().Get();
  for (const scenes::ui::Surface* surface : {&theme.button, &theme.tab, &theme.selectedTab}) {
    names.insert(surface->sprite);
  }
  for (const scenes::ui::Surface& look : theme.looks) {
    names.insert(look.sprite);
  }
  const std::filesystem::path data = TALLGRASS_DATA_DIR;
  std::ifstream items(data / "survival" / "ItemDatabase.json");
  const auto database = Thornvale::ItemDatabase::FromJson(nlohmann::json::parse(items), "items");
  for (const auto& category : database->m_Categories) {
    for (const auto& item : category.m_Items) {
      names.insert(item->m_Icon);
    }
  }
  names.erase("");

  for (const char* expected :
       {"Lock", "Coin", "HealthPack", "Grenade", "Cog", "Chest", "Ak47", "Pistol", "M416", "Mp5",
        "Sniper", "ButtonFrame", "PanelFrame", "MenuBackdrop"}) {
    EXPECT_TRUE(names.count(expected)) << expected << " is drawn somewhere";
  }
  for (const std::string& name : names) {
    const engine::Result<engine::Picture> picture =
        engine::ReadPng(data / "sprites" / (name + ".png"));
    EXPECT_TRUE(picture) << name << ": " << (picture ? "" : picture.Error());
  }
}

}  // namespace
