/*
 * Checks how values from JSON are written into a component's described fields. A small component
 * registers one field of each kind, and the tests pass JSON objects to ApplyFieldOverrides, which
 * returns an empty string on success or a message that names the type and field. Good values must
 * arrive converted; bad ones must be explained and leave the component's count at its default.
 */
#include "engine/services/FieldOverrides.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace {

// A countdown with a tunable of every kind a level file can set, and a scene reference.
struct Countdown : engine::Behaviour<Countdown> {
  // The registered name, not the struct's, opens the error messages. Two fields differ only in the
  // case of their first letter, so lookup has to be case-sensitive.
  static void Describe(engine::TypeBuilder<Countdown>& type) {
    type.Name("Timers")
        .Field("timess", &Countdown::timess)
        .Field("speed", &Countdown::speed)
        .Field("running", &Countdown::running)
        .Field("label", &Countdown::label)
        .Field("spawn", &Countdown::spawn)
        .Field("Timess", &Countdown::display);
  }
  // The default doubles as a marker: the error test expects it to be unchanged after each bad
  // entry.
  std::int32_t timess = 120;
  float speed = 1.0f;
  bool running = true;
  std::string label;
  glm::vec3 spawn{0.0f};
  engine::Ref<engine::Object> display;
};

TEST(FieldOverrides, SetsEveryValueKindFromJson) {
  engine::Engine engine;
  auto& countdown = engine.CreateObject("Level9Timer").AddComponent<Countdown>();
  const auto fields = nlohmann::json::parse(
      R"({"timess": 3, "speed": 2, "running": false, "label": "Hurry", "spawn": [1, 2.5, -3]})");
  // The whole number 2 is accepted for the float field, whereas the error cases show that 1.5 is
  // refused for the integer.
  EXPECT_EQ(engine::ApplyFieldOverrides(countdown, fields), "");
  EXPECT_EQ(countdown.timess, 3);
  EXPECT_EQ(countdown.speed, 2.0f);
  EXPECT_FALSE(countdown.running);
  EXPECT_EQ(countdown.label, "Hurry");
  EXPECT_EQ(countdown.spawn, glm::vec3(1, 2.5f, -3));
}

TEST(FieldOverrides, BadEntriesNameTheFieldAndWhatWasWrong) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The large numbers guard against silent narrowing: 3000000000 is above the 32-bit limit of
  // 2147483647, 18446744073709551615 would turn into -1 if cut to 32 bits, and 1e300 is far beyond
  // a float's range.
  const Case cases[] = {
      {R"({"timess": 1.5})",
       "Timers.timess: must be a whole number in the 32-bit range, found 1.5"},
      {R"({"timess": 3000000000})", "Timers.timess: must be a whole number in the 32-bit range"},
      {R"({"timess": "120"})", "Timers.timess: must be a whole number"},
      {R"({"timess": 18446744073709551615})", "Timers.timess: must be a whole number"},
      {R"({"speed": 1e300})", "Timers.speed: must be a number within the 32-bit float range"},
      {R"({"speed": true})",
       "Timers.speed: must be a number within the 32-bit float range, found true"},
      {R"({"running": 1})", "Timers.running: must be true or false, found 1"},
      {R"({"label": 7})", "Timers.label: must be a string, found 7"},
      {R"({"spawn": [1, 2]})", "Timers.spawn: must be an array of three numbers"},
      {R"({"spawn": [1, 2, "x"]})", "Timers.spawn: must be an array of three numbers"},
      {R"({"Timess": "Canvas/Time"})", "Timers.Timess: a reference (object) is set by the scene"},
      {R"({"tmess": 3})", "Timers.tmess: no such field (fields: timess, speed, running"},
      {R"([3])", "Timers: tunables must be an object"},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    auto& countdown = engine.CreateObject("Level9Timer").AddComponent<Countdown>();
    const std::string error = engine::ApplyFieldOverrides(countdown, nlohmann::json::parse(c.json));
    // The expected text may be just a part of the message, so several cases leave out its end.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    EXPECT_EQ(countdown.timess, 120) << c.json;
  }
}

}  // namespace
