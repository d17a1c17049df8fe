// Game code that throws at the frame boundary: the game logs it once, switches that component
// off and goes on; tests see it as an exception; assertions never return.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Probe.h"

namespace coretest {
namespace {

// Steps engines whose components throw from Start, Update, OnDisable or a routine, and checks the
// outcome under each failure policy. With SwitchOff the engine catches the exception, logs it,
// disables the component and goes on with the others; with Rethrow it leaves Step as a
// ComponentError. Rethrow is the default here, so tests of the first kind must set SwitchOff
// before they step. The last test covers a failed engine assertion, which reports to GoogleTest
// and then throws.
constexpr double kStep = 0.1;

enum class Breaks { InStart, InUpdate, InRoutine };

// Throws once in the chosen place, in its second frame for Update and routines.
struct Breaker : engine::Behaviour<Breaker> {
  static void Describe(engine::TypeBuilder<Breaker>& type) { type.Name("Breaker"); }
  // The test sets this after AddComponent, which is early enough because Start runs only once the
  // engine steps.
  Breaks where = Breaks::InUpdate;
  int updates = 0;
  int routineTicks = 0;
  void Start() override {
    if (where == Breaks::InStart) {
      throw std::runtime_error("no ammunition");
    }
    // A throw above leaves no routine behind, hence zero ticks for InStart. Tick is started before
    // ThrowLater, and one tick is expected by the time the throw ends both.
    StartRoutine(Tick());
    if (where == Breaks::InRoutine) {
      StartRoutine(ThrowLater());
    }
  }
  void Update() override {
    ++updates;
    if (where == Breaks::InUpdate && updates == 2) {
      throw std::out_of_range("no ammunition");
    }
  }
  engine::Routine Tick() {
    for (;;) {
      // Waits first, so merely starting the routine counts nothing. The loop has no exit and ends
      // only when the engine ends the component's routines.
      co_await engine::NextFrame();
      ++routineTicks;
    }
  }
  engine::Routine ThrowLater() {
    co_await engine::NextFrame();
    throw std::runtime_error("no ammunition");
  }
};

// Counts its frames.
struct Steady : engine::Behaviour<Steady> {
  static void Describe(engine::TypeBuilder<Steady>& type) { type.Name("Steady"); }
  int updates = 0;
  void Update() override { ++updates; }
};

struct FailureCase {
  const char* name;
  Breaks where;
  const char* hook;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class SwitchOffTest : public testing::TestWithParam<FailureCase> {
 protected:
  SwitchOffTest() { engine.SetFailurePolicy(engine::FailurePolicy::SwitchOff); }

  engine::Engine engine;
  // Declared after engine because it captures that engine's log, and members are built in the
  // order they are declared.
  engine::LogCapture log{engine.GetLog()};
};

TEST_P(SwitchOffTest, TheBrokenComponentIsLoggedOnceAndSwitchedOffWhileTheRestRunsOn) {
  engine::Object& rifle = engine.CreateObject("Rifle", &engine.CreateObject("Hunter"));
  engine.CreateObject("Before").AddComponent<Steady>();
  auto& breaker = rifle.AddComponent<Breaker>();
  breaker.where = GetParam().where;
  // Created after the breaker so that its update comes later in the frame; a frame cut short by
  // the throw would leave its count below 5.
  auto& after = engine.CreateObject("After").AddComponent<Steady>();
  // The failure comes in the second step at the latest, so at least three more steps could wrongly
  // log it again.
  for (int i = 0; i < 5; ++i) {
    engine.Step(kStep);
  }

  EXPECT_EQ(log.Count("'Hunter/Rifle' Breaker." + std::string(GetParam().hook) +
                      " threw: no ammunition; the component is switched off"),
            1)
      << "logged once, with the path, the type and the message";
  EXPECT_FALSE(breaker.Enabled());
  EXPECT_EQ(breaker.routineTicks, GetParam().where == Breaks::InStart ? 0 : 1)
      << "its routines end with it";
  EXPECT_EQ(after.updates, 5) << "the frame went on past it, and so did the next frames";
  EXPECT_EQ(engine.GetFailurePolicy(), engine::FailurePolicy::SwitchOff);
}

INSTANTIATE_TEST_SUITE_P(Places, SwitchOffTest,
                         testing::Values(FailureCase{"Start", Breaks::InStart, "Start"},
                                         FailureCase{"Update", Breaks::InUpdate, "Update"},
                                         FailureCase{"Routine", Breaks::InRoutine, "a routine"}),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           return info.param.name;
                         });

struct Thrower : engine::Behaviour<Thrower> {
  static void Describe(engine::TypeBuilder<Thrower>& type) { type.Name("Thrower"); }
  // An int carries no what(), so the engine has to supply a message of its own.
  void Update() override { throw 7; }
};

TEST(Failures, WhatIsNotAStdExceptionIsStillMetAndNamed) {
  engine::Engine engine;
  engine.SetFailurePolicy(engine::FailurePolicy::SwitchOff);
  engine::LogCapture log(engine.GetLog());
  std::vector<engine::ComponentFailure> watched;
  // The watcher receives the failure as separate fields; Describe() on them gives text that the
  // log must hold too.
  engine.SetFailureWatcher([&](const engine::ComponentFailure& f) { watched.push_back(f); });
  engine.CreateObject("Odd").AddComponent<Thrower>();
  engine.Step(kStep);
  engine.Step(kStep);
  ASSERT_EQ(watched.size(), 1u) << "switched off after the first";
  EXPECT_EQ(watched[0].objectPath, "Odd");
  EXPECT_EQ(watched[0].componentType, "Thrower");
  EXPECT_EQ(watched[0].where, "Update");
  EXPECT_EQ(watched[0].message, "an exception that is not a std::exception");
  EXPECT_TRUE(log.Contains(watched[0].Describe()));
}

struct LoudExit : engine::Behaviour<LoudExit> {
  static void Describe(engine::TypeBuilder<LoudExit>& type) { type.Name("LoudExit"); }
  void Update() override { throw std::runtime_error("jammed"); }
  void OnDisable() override { throw std::runtime_error("stuck"); }
};

TEST(Failures, AComponentWhoseOnDisableAlsoThrowsIsStillSwitchedOff) {
  engine::Engine engine;
  engine.SetFailurePolicy(engine::FailurePolicy::SwitchOff);
  engine::LogCapture log(engine.GetLog());
  auto& loud = engine.CreateObject("Loud").AddComponent<LoudExit>();
  // Switching off after the Update failure calls OnDisable, which throws in turn; both are logged
  // and the component still ends up disabled.
  engine.Step(kStep);
  EXPECT_FALSE(loud.Enabled());
  EXPECT_TRUE(log.Contains("'Loud' LoudExit.Update threw: jammed"));
  EXPECT_TRUE(log.Contains("'Loud' LoudExit.OnDisable threw: stuck"));
  // Emptied so that the last check sees only lines from the second step.
  log.Clear();
  engine.Step(kStep);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Failures, TestsSeeTheFailureAsAnExceptionOutOfStep) {
  engine::Engine engine;  // the tests' main makes Rethrow the default
  ASSERT_EQ(engine.GetFailurePolicy(), engine::FailurePolicy::Rethrow);
  auto& breaker = engine.CreateObject("Rifle").AddComponent<Breaker>();
  // Breaker by default throws in its second update, so this first step passes.
  engine.Step(kStep);
  try {
    engine.Step(kStep);
    ADD_FAILURE() << "Step returned";
  } catch (const engine::ComponentError& error) {
    EXPECT_EQ(error.Failure().where, "Update");
    EXPECT_STREQ(error.what(), "'Rifle' Breaker.Update threw: no ammunition");
  }
  EXPECT_TRUE(breaker.Enabled()) << "nothing is switched off for a test";
}

struct Missing : engine::Module {};

TEST(Failures, AFailedAssertionFailsTheTestAndNeverReturns) {
  engine::Engine engine;
  bool returned = false;
  // Takes the expected failure out of this test's own results and demands its text. The
  // logic_error is caught inside the block so that it does not escape through the macro; returned
  // stays false only if Get threw.
  EXPECT_NONFATAL_FAILURE(
      {
        try {
          (void)engine.Get<Missing>();
          returned = true;
        } catch (const std::logic_error&) {
        }
      },
      "the module was not added");
  EXPECT_FALSE(returned) << "Get must not hand out a reference to nothing";
}

}  // namespace
}  // namespace coretest
