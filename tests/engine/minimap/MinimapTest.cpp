// The minimap's marker list: markers come and go with their objects, and a removed marker stays
// off the map even when its object stays or is switched on again.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/minimap/Minimap.h"
#include "engine/minimap/MinimapMarker.h"

namespace {

// Reduces the list to its paths, so one comparison checks both which markers are shown and their
// order.
std::vector<std::string> Paths(const engine::Minimap& map) {
  std::vector<std::string> paths;
  for (const engine::MinimapEntry& entry : map.Markers()) {
    paths.push_back(entry.path);
  }
  return paths;
}

TEST(Minimap, ListsShownMarkersWithPositionAndHeading) {
  engine::Engine engine;
  auto& map = engine.AddModule(std::make_unique<engine::Minimap>());
  engine::Object& player = engine.CreateObject("Player");
  player.AddComponent<engine::MinimapMarker>().icon = "Player";
  player.GetTransform().SetPosition({3.0f, 1.0f, -4.0f});
  player.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  engine::Object& wolf = engine.CreateObject("Wolf");
  wolf.AddComponent<engine::MinimapMarker>();

  // The list keeps the order in which the markers were added here, so entry 0 is Player and entry
  // 1 Wolf. Wolf's icon was never set, which makes "Animal" the marker's default.
  const std::vector<engine::MinimapEntry> entries = map.Markers();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].icon, "Player");
  EXPECT_EQ(entries[0].position, glm::vec3(3.0f, 1.0f, -4.0f));
  EXPECT_NEAR(entries[0].heading, 90.0f, 1e-3f);
  EXPECT_EQ(entries[1].icon, "Animal");

  // Switching an object off or on shows in the very next call, with no step between, whereas the
  // destroyed wolf below is looked for only after a step.
  wolf.SetActive(false);
  EXPECT_EQ(Paths(map), std::vector<std::string>{"Player"});
  wolf.SetActive(true);
  EXPECT_EQ(Paths(map), (std::vector<std::string>{"Player", "Wolf"}));
  engine.Destroy(wolf);
  engine.Step(0.1);
  EXPECT_EQ(Paths(map), std::vector<std::string>{"Player"});
}

TEST(Minimap, ARemovedMarkerLeavesAtOnceAndForGood) {
  engine::Engine engine;
  auto& map = engine.AddModule(std::make_unique<engine::Minimap>());
  engine::Object& cow = engine.CreateObject("Cow");
  auto& marker = cow.AddComponent<engine::MinimapMarker>();
  marker.RemoveMarker();
  EXPECT_TRUE(map.Markers().empty());
  EXPECT_FALSE(marker.Shown());
  // Switching the object off and on is what brings a hidden marker back in the test above, so here
  // it must not undo RemoveMarker.
  cow.SetActive(false);
  cow.SetActive(true);
  EXPECT_TRUE(map.Markers().empty());
}

TEST(Minimap, WithoutTheModuleAMarkerMarksNothing) {
  engine::Engine engine;
  auto& marker = engine.CreateObject("Bear").AddComponent<engine::MinimapMarker>();
  EXPECT_FALSE(marker.Shown());
  // There is nothing to check afterwards: the call passes by returning normally although no map
  // exists to remove from.
  marker.RemoveMarker();
}

}  // namespace
