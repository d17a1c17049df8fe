// Event hubs and the ways components find them: initial channels, hub search, copies, the
// singletons, and listeners whose component was destroyed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/Assets.h"
#include "engine/services/DataReader.h"
#include "survival/events/EntityBehaviour.h"
#include "survival/events/GUIBehaviour.h"
#include "survival/events/GameController.h"
#include "survival/events/MonoSingleton.h"
#include "survival/events/ScriptableSingleton.h"

namespace Thornvale {
namespace {

class Probe : public engine::Behaviour<Probe, PlayerBehaviour> {
 public:
  static void Describe(engine::TypeBuilder<Probe>& type) { type.Name("Probe"); }
  int deaths = 0;
  void On_Death() { ++deaths; }
  bool Approve() { return true; }
};

// Has no behaviour of its own. It exposes the Controller and Player lookups inherited from the GUI
// base.
class Screen : public engine::Behaviour<Screen, GUISystem::GUIBehaviour> {
 public:
  static void Describe(engine::TypeBuilder<Screen>& type) { type.Name("Screen"); }
};

class Weather : public engine::Behaviour<Weather, MonoSingleton<Weather>> {
 public:
  static void Describe(engine::TypeBuilder<Weather>& type) { type.Name("Weather"); }
};

// The least an asset type needs for ScriptableSingleton: a type name, matched against the "type"
// entry of the JSON files, and a FromJson that builds the object.
struct Almanac {
  static constexpr const char* kAssetType = "Almanac";
  int days = 0;
  static std::shared_ptr<Almanac> FromJson(const nlohmann::json& json, const std::string& file) {
    auto almanac = std::make_shared<Almanac>();
    engine::DataReader(json, file, "almanac").Integer("days", almanac->days, 1, 1000);
    return almanac;
  }
};

TEST(PlayerEventHandlerTest, StartsWithItsDocumentedChannels) {
  engine::Engine engine;
  auto& hub = engine.CreateObject("Player").AddComponent<PlayerEventHandler>();
  EXPECT_EQ(hub.Health.Get(), 100.0f);
  EXPECT_TRUE(hub.IsGrounded.Get());
  EXPECT_EQ(hub.MovementSpeedFactor.Get(), 1.0f);
  EXPECT_EQ(hub.Defense.Get(), 0);
  EXPECT_EQ(hub.RaycastData.Get(), nullptr);
  for (const Activity* activity :
       {&hub.Sleep, &hub.Walk, &hub.SelectBuildable, &hub.Run, &hub.Crouch, &hub.Jump, &hub.Aim}) {
    EXPECT_FALSE(activity->Active());
  }
  // Attempts that carry arguments fail while no tryer is set, but the argument-free ones in the
  // loop below succeed. A hub without its gameplay components therefore refuses damage yet still
  // approves an attack.
  EXPECT_FALSE(hub.ChangeHealth.Try(HealthEventData(-10.0f)));
  EXPECT_FALSE(hub.RotateObject.Try(15.0f));
  EXPECT_FALSE(hub.ChangeEquippedItem.Try(nullptr, true));
  EXPECT_FALSE(hub.StartSleeping.Try(nullptr));
  for (Attempt<>* attempt : {&hub.InteractOnce, &hub.DestroyEquippedItem, &hub.AttackOnce,
                             &hub.AttackContinuously, &hub.PlaceObject}) {
    EXPECT_TRUE(attempt->Try());
  }
}

// An activity needs at least one start tryer. With none, TryStart returns false and logs a
// warning, so a missing component does not go unnoticed.
TEST(PlayerEventHandlerTest, StartingAnActivityNobodyApprovesIsRefusedWithAWarning) {
  engine::Engine engine;
  engine::LogCapture log(engine.GetLog());
  auto& hub = engine.CreateObject("Player").AddComponent<PlayerEventHandler>();
  EXPECT_FALSE(hub.Run.TryStart());
  EXPECT_EQ(log.Count("[Activity] - You tried to start an activity which has no tryer (if no one "
                      "checks if the activity can start, it won't start)."),
            1);
}

TEST(EntityBehaviourTest, FindsTheHubOnAnAncestorAndAGUIFindsNoPlayerWithoutController) {
  engine::Engine engine;
  engine::Object& root = engine.CreateObject("Player");
  auto& hub = root.AddComponent<PlayerEventHandler>();
  // Hand sits two levels below the hub, so the search has to go past the direct parent.
  engine::Object& hand = engine.CreateObject("Hand", &engine.CreateObject("Arm", &root));
  auto& probe = hand.AddComponent<Probe>();
  EXPECT_EQ(probe.Player(), &hub);
  EXPECT_EQ(probe.Entity(), &hub);

  // Hud has no GUIController above it. The player exists in the scene, but the lookup still gives
  // null because it goes through the controller.
  auto& loose = engine.CreateObject("Hud").AddComponent<Screen>();
  EXPECT_EQ(loose.Controller(), nullptr);
  EXPECT_EQ(loose.Player(), nullptr);

  engine::Object& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<GUISystem::GUIController>();
  // Blood is not below the player's object, so the hub it finds can only have come through the
  // canvas controller.
  auto& screen = engine.CreateObject("Blood", &canvas).AddComponent<Screen>();
  EXPECT_EQ(screen.Player(), &hub);
  EXPECT_EQ(GameController::LocalPlayer(engine), &hub);
}

TEST(EntityEventHandlerTest, ACopyHasFreshChannelsAndItsOwnHub) {
  engine::Engine engine;
  engine::Object& original = engine.CreateTemplate("Cannibal");
  auto& hub = original.AddComponent<AIEventHandler>();
  engine::Object& child = engine.CreateObject("Body", &original);
  child.AddComponent<Probe>();
  int heard = 0;
  // Both the listener and the health of 10 are put on the original so that a copy that took over
  // either one would be caught.
  hub.Death.AddListener(nullptr, [&heard] { ++heard; });
  hub.Health.SetAndDontUpdate(10.0f);

  engine::Object& copy = engine.Instantiate(original);
  auto* copiedHub = copy.GetComponent<AIEventHandler>();
  ASSERT_NE(copiedHub, nullptr);
  // The copy has the starting health of 100, not the original's 10.
  EXPECT_EQ(copiedHub->Health.Get(), 100.0f);
  copiedHub->Death.Send();
  EXPECT_EQ(heard, 0);
  // The copied child looks up its own hub, so it must find the one on the copied root and not keep
  // a link to the template's.
  EXPECT_EQ(copy.Children().front()->GetComponent<Probe>()->Entity(), copiedHub);
}

TEST(EntityEventHandlerTest, ADestroyedListenerIsNotCalled) {
  engine::Engine engine;
  auto& hub = engine.CreateObject("Player").AddComponent<PlayerEventHandler>();
  engine::Object& watcher = engine.CreateObject("Watcher");
  auto& probe = watcher.AddComponent<Probe>();
  // The probe is registered as the receiver, which is how the hub can tell that the listener is
  // gone. The null receiver used in other tests has no such tie.
  hub.Death.AddListener(&probe, &Probe::On_Death);
  hub.Death.Send();
  EXPECT_EQ(probe.deaths, 1);
  engine.Destroy(watcher);
  // The step lets the destruction take effect before the next send.
  engine.Step(0.01);
  hub.Death.Send();  // would reach freed memory if it were called
}

TEST(EntityEventHandlerTest, AnActivityWhoseApproversWereDestroyedHasNoTryer) {
  engine::Engine engine;
  engine::LogCapture log(engine.GetLog());
  auto& hub = engine.CreateObject("Player").AddComponent<PlayerEventHandler>();
  engine::Object& legs = engine.CreateObject("Legs");
  auto& approver = legs.AddComponent<Probe>();
  hub.Run.AddStartTryer(&approver, &Probe::Approve);
  hub.Run.AddStopTryer(&approver, &Probe::Approve);
  ASSERT_TRUE(hub.Run.TryStart());
  engine.Destroy(legs);
  engine.Step(0.01);

  EXPECT_FALSE(hub.Run.TryStop());  // refused silently, as without stop tryers
  EXPECT_TRUE(hub.Run.Active());
  hub.Run.ForceStop();
  EXPECT_FALSE(hub.Run.TryStart());
  EXPECT_FALSE(hub.Run.Active());
  EXPECT_EQ(log.Count("[Activity] - You tried to start an activity which has no tryer (if no one "
                      "checks if the activity can start, it won't start)."),
            1);

  // A live approver beside the destroyed one decides alone.
  auto& arms = engine.CreateObject("Arms").AddComponent<Probe>();
  hub.Run.AddStartTryer(&arms, &Probe::Approve);
  EXPECT_TRUE(hub.Run.TryStart());
}

TEST(MonoSingletonTest, FindsTheFirstActiveInstanceAndSearchesAgainWhenItIsGone) {
  engine::Engine engine;
  EXPECT_EQ(Weather::Instance(engine), nullptr);
  // The inactive instance is created first, so it would be returned if the search ignored the
  // active state.
  engine::Object& off = engine.CreateObject("Off");
  off.AddComponent<Weather>();
  off.SetActive(false);
  auto& first = engine.CreateObject("First").AddComponent<Weather>();
  auto& second = engine.CreateObject("Second").AddComponent<Weather>();
  EXPECT_EQ(Weather::Instance(engine), &first);
  engine.Destroy(first.GetObject());
  engine.Step(0.01);
  // A destroyed instance is not handed out again: the next access searches anew and finds the
  // second one.
  EXPECT_EQ(Weather::Instance(engine), &second);
}

TEST(ScriptableSingletonTest, LoadsTheFirstAssetOfItsTypeOrReportsThatThereIsNone) {
  engine::test::ScratchFolder scratch;
  engine::Engine engine;
  engine::LogCapture log(engine.GetLog());
  engine.AddModule(std::make_unique<engine::Assets>(scratch.Path()));
  const std::string missing =
      "[ScriptableSingleton] - No object of type 'Almanac' was found in the project!";

  EXPECT_EQ(ScriptableSingleton<Almanac>::Instance(engine), nullptr);
  EXPECT_EQ(ScriptableSingleton<Almanac>::Instance(engine), nullptr);
  EXPECT_EQ(log.Count(missing), 2);  // searched again on every access

  // A damaged file may be the asset: it is named with what is wrong with it.
  scratch.Write("Almanac.json", R"({"type": "Almanac", "days": )");
  EXPECT_EQ(ScriptableSingleton<Almanac>::Instance(engine), nullptr);
  EXPECT_TRUE(log.Contains("Almanac.json: not valid JSON (line 1, column ")) << "named, and why";
  std::filesystem::remove(scratch.Path() / "Almanac.json");

  scratch.Write("other.json", R"({"type": "Recipes", "days": 1})");
  scratch.Write("world/b.json", R"({"type": "Almanac", "days": 365})");
  scratch.Write("world/a.json", R"({"type": "Almanac", "days": "many"})");
  auto almanac = ScriptableSingleton<Almanac>::Instance(engine);
  ASSERT_NE(almanac, nullptr);
  EXPECT_EQ(almanac->days, 365);
  EXPECT_TRUE(log.Contains("world/a.json: almanac.days:"));
  EXPECT_EQ(ScriptableSingleton<Almanac>::Instance(engine), almanac);
}

}  // namespace
}  // namespace Thornvale
