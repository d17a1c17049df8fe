// Graphs from data: the shipped animal graphs play their attacks, and bad data names its file
// and field.

#include "engine/anim/AnimatorGraphJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "ResultText.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace animtest {
namespace {

// Parses the file anew on each call, so a test may alter its copy freely. If the file can't be
// opened the text stays empty and parse throws, which fails the calling test.
nlohmann::json ShippedAnimators() {
  std::ifstream in(TALLGRASS_DATA_DIR "/animators.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// Hears the attack clip's events with the game time they came at.
class Claws : public engine::Behaviour<Claws> {
 public:
  static void Describe(engine::TypeBuilder<Claws>& type) {
    // These names must match the operation names in the shipped clip events, since that is how an
    // event finds its method.
    type.Name("Claws")
        .Operation("TurnOnAttackPoint", &Claws::On)
        .Operation("TurnOffAttackPoint", &Claws::Off);
  }
  void On() { opened.push_back(GetEngine().Time().Now()); }
  void Off() { closed.push_back(GetEngine().Time().Now()); }
  std::vector<double> opened;
  std::vector<double> closed;
};

TEST(AnimatorData, EveryShippedModelKindHasItsGraphAndItsOwnAttackTimes) {
  const engine::Result<engine::AnimatorLibrary> read =
      engine::ReadAnimatorLibrary(ShippedAnimators(), "animators.json");
  ASSERT_TRUE(read) << engine::test::ErrorOf(read);
  for (const char* kind : {"Bear", "Cow", "Elephant", "Boar", "Lion", "Rhino", "Stag", "Wolf"}) {
    ASSERT_EQ(read->count(kind), 1u) << kind;
  }
  // A lion strikes: the attack point opens at 0.45 s into its attack and closes at 0.85 s.
  engine::Engine engine;
  engine::Object& lion = engine.CreateObject("Lion");
  auto& claws = lion.AddComponent<Claws>();
  auto& animator = lion.AddComponent<engine::Animator>();
  animator.SetGraph(read->at("Lion"));
  for (const char* parameter : {"walk", "run", "Attack", "Die"}) {
    EXPECT_TRUE(animator.HasParameter(parameter)) << parameter;
  }
  constexpr double kStep = 0.01;
  engine.Step(kStep);
  animator.SetTrigger("Attack");
  const double struck = engine.Time().Now();
  for (int i = 0; i < 200; ++i) {
    engine.Step(kStep);
  }
  ASSERT_EQ(claws.opened.size(), 1u);
  ASSERT_EQ(claws.closed.size(), 1u);
  EXPECT_NEAR(claws.opened[0] - struck, 0.45, 2 * kStep);
  EXPECT_NEAR(claws.closed[0] - struck, 0.85, 2 * kStep);
  EXPECT_EQ(animator.CurrentStateName(0), "idle") << "back to idle after the strike";
}

TEST(AnimatorData, BadDataIsRefusedWithThePlaceAndTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  const std::string good = R"({"name": "Base", "entry": "idle", "states": [
      {"name": "idle", "clip": {"length": 1, "loop": true}}]})";
  const Case cases[] = {
      {R"({"layers": []})", "g.layers"},
      {R"({"parameters": [{"name": "walk", "kind": "boolean"}], "layers": [LAYER]})",
       "g.parameters[0].kind: must be one of bool, trigger, float, int, found 'boolean'"},
      {R"({"layers": [LAYER], "extra": 1})", "g.extra: unknown field"},
      {R"({"layers": [{"name": "Base", "entry": "idle", "states": [{"name": "idle"}]}]})",
       "g.layers[0].states[0].clip: missing"},
      {R"({"layers": [{"name": "Base", "entry": "idle", "states": [
          {"name": "idle", "clip": {"length": "long"}}]}]})",
       "g.layers[0].states[0].clip.length: must be a number from 0 to 600"},
      {R"({"layers": [{"name": "Base", "entry": "idle", "states": [
          {"name": "idle", "clip": {"length": 1e300}}]}]})",
       "g.layers[0].states[0].clip.length: must be a number from 0 to 600"},
      {R"({"layers": [{"name": "Base", "entry": "idle", "states": [5]}]})",
       "g.layers[0].states[0]: must be an object, found number"},
      {R"({"parameters": [{"name": "speed", "kind": "float"}], "layers": [{"name": "Base",
          "entry": "idle", "states": [{"name": "idle", "clip": {"length": 1}}],
          "transitions": [{"from": "idle", "to": "idle", "conditions":
          [{"parameter": "speed", "mode": "greater", "threshold": -1e300}]}]}]})",
       "g.layers[0].transitions[0].conditions[0].threshold: must be a number from -1e+06 to 1e+06"},
      {R"({"layers": [{"name": "Base", "entry": "idle", "states": [
          {"name": "idle", "clip": {"length": 1, "events": [{"time": 0.5}]}}]}]})",
       "g.layers[0].states[0].clip.events[0].operation: missing"},
      {R"({"layers": [{"name": "Base", "entry": "idle", "states": [{"name": "idle", "clip":
          {"length": 1, "events": [{"time": 0.5, "operation": "Step", "int": 4294967297}]}}]}]})",
       "g.layers[0].states[0].clip.events[0].int: must be a whole number from -2147483648 to "
       "2147483647"},
      {R"({"layers": [{"name": "Base", "entry": "idle", "states": [
          {"name": "idle", "clip": {"length": 1}}],
          "transitions": [{"from": "idle", "to": "Rnu", "exitTime": 1}]}]})",
       "g.layers[0].transitions[0].to"},
  };
  for (const Case& c : cases) {
    std::string text = c.json;
    if (auto at = text.find("LAYER"); at != std::string::npos) {
      text.replace(at, 5, good);
    }
    const engine::Result<std::shared_ptr<const engine::AnimatorGraph>> read =
        engine::ReadAnimatorGraph(nlohmann::json::parse(text), "animators.json", "g");
    ASSERT_FALSE(read) << c.json;
    EXPECT_EQ(read.Error().rfind(std::string("animators.json: ") + c.error, 0), 0u)
        << c.json << " gave: " << read.Error();
  }
}

TEST(AnimatorData, ModelsNameAKnownGraphAndOnlyItsStates) {
  nlohmann::json library = ShippedAnimators();
  library["models"]["Wolf"]["graph"] = "bird";
  EXPECT_EQ(engine::ReadAnimatorLibrary(library, "animators.json").Error(),
            "animators.json: models.Wolf.graph: no graph named 'bird'");
  library = ShippedAnimators();
  library["models"]["Wolf"]["clips"]["howl"] = {{"length", 2}};
  EXPECT_EQ(engine::ReadAnimatorLibrary(library, "animators.json").Error(),
            "animators.json: models.Wolf.clips.howl: no state of that name in the graph");
}

}  // namespace
}  // namespace animtest
