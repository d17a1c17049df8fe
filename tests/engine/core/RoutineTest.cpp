/*
 * Drives coroutines frame by frame and counts when they resume. Runner supplies routines that wait
 * for seconds or for the next frame, and the fixture advances the engine in steps of 0.1 s.
 * StartRoutine runs a routine up to its first wait at once; later steps resume it when that wait
 * is over. A routine is tied to the component that started it and ends when the object is
 * deactivated or destroyed, or its scene is replaced.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace coretest {
namespace {

constexpr double kStep = 0.1;

// Runs whatever routine a test hands it and notes when each step happens.
class Runner : public engine::Behaviour<Runner> {
 public:
  static void Describe(engine::TypeBuilder<Runner>& type) { type.Name("Runner"); }

  // The counter is held by pointer across the wait, so it must outlive the routine.
  engine::Routine Countdown(double seconds, int* fired) {
    co_await engine::Seconds(seconds);
    ++*fired;
  }
  // Counts before waiting, so starting it gives 1 and each further frame adds 1.
  engine::Routine EveryFrame(int* frames) {
    for (;;) {
      ++*frames;
      co_await engine::NextFrame();
    }
  }
  // The tag is taken by value because a coroutine keeps its parameters across a wait; a reference
  // to a temporary string would dangle by the time it is used.
  engine::Routine Tagged(double seconds, Journal* journal, std::string tag) {
    co_await engine::Seconds(seconds);
    journal->push_back(tag);
  }
  // The switch-off stands before the first wait, so it happens while StartRoutine is still running
  // this routine. The line after the wait must never be reached.
  engine::Routine SwitchOwnObjectOff(int* after) {
    GetObject().SetActive(false);
    co_await engine::NextFrame();
    ++*after;
  }
};

struct Fixture {
  engine::Engine engine;
  engine::Object& object = engine.CreateObject("Timer");
  Runner& runner = object.AddComponent<Runner>();
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Step(kStep);
    }
  }
};

TEST(Routines, SecondsWaitGameTimeAndStandStillAtTimeScaleZero) {
  Fixture f;
  int fired = 0;
  f.runner.StartRoutine(f.runner.Countdown(1.0, &fired));
  // Nine steps make 0.9 s of game time. The hundred frozen frames add nothing, so a single step at
  // normal speed completes the second.
  f.Steps(9);
  EXPECT_EQ(fired, 0);
  f.engine.Time().SetTimeScale(0.0f);
  f.Steps(100);
  EXPECT_EQ(fired, 0) << "frozen time must not end the wait";
  f.engine.Time().SetTimeScale(1.0f);
  f.Steps(1);
  EXPECT_EQ(fired, 1);
}

TEST(Routines, HalfTimeScaleTakesTwiceTheFrames) {
  Fixture f;
  int fired = 0;
  f.engine.Time().SetTimeScale(0.5f);
  f.runner.StartRoutine(f.runner.Countdown(1.0, &fired));
  // At half scale a step adds 0.05 s: 19 steps give 0.95 s and the 20th reaches 1.0, while
  // unscaled time reaches 2.0.
  f.Steps(19);
  EXPECT_EQ(fired, 0);
  f.Steps(1);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(f.engine.Time().Now(), 1.0, 1e-9);
  EXPECT_NEAR(f.engine.Time().UnscaledNow(), 2.0, 1e-9);
}

TEST(Routines, WakeInTimeOrderWithTiesInStartOrder) {
  Fixture f;
  Journal journal;
  // The longest wait is started first, so running in plain start order would fail the check.
  f.runner.StartRoutine(f.runner.Tagged(0.3, &journal, "late"));
  f.runner.StartRoutine(f.runner.Tagged(0.1, &journal, "first"));
  f.runner.StartRoutine(f.runner.Tagged(0.1, &journal, "second"));
  f.Steps(5);
  EXPECT_EQ(journal, (Journal{"first", "second", "late"}));
}

TEST(Routines, NextFrameResumesOncePerFrameAndZeroSecondsStillWaitsAFrame) {
  Fixture f;
  int frames = 0;
  f.runner.StartRoutine(f.runner.EveryFrame(&frames));
  EXPECT_EQ(frames, 1) << "a routine runs to its first wait when started";
  f.Steps(3);
  EXPECT_EQ(frames, 4);
  int fired = 0;
  f.runner.StartRoutine(f.runner.Countdown(0.0, &fired));
  EXPECT_EQ(fired, 0);
  f.Steps(1);
  EXPECT_EQ(fired, 1);
}

TEST(Routines, EndWithDeactivationAndDestructionButNotWithDisabling) {
  Fixture f;
  int frames = 0;
  f.runner.StartRoutine(f.runner.EveryFrame(&frames));
  f.runner.SetEnabled(false);
  f.Steps(2);
  EXPECT_EQ(frames, 3) << "a disabled component's routines keep running";
  f.object.SetActive(false);
  f.Steps(2);
  EXPECT_EQ(frames, 3);
  f.object.SetActive(true);
  f.Steps(2);
  EXPECT_EQ(frames, 3) << "reactivation does not bring routines back";

  f.runner.StartRoutine(f.runner.EveryFrame(&frames));
  // Only the new routine counts; the one started earlier ended with the deactivation.
  EXPECT_EQ(f.engine.Routines().Count(), 1u);
  f.engine.Destroy(f.object);
  f.Steps(1);
  EXPECT_EQ(f.engine.Routines().Count(), 0u);
}

TEST(Routines, StopEndsOneRoutineAndStaleIdsAreHarmless) {
  Fixture f;
  int a = 0;
  int b = 0;
  engine::RoutineId first = f.runner.StartRoutine(f.runner.EveryFrame(&a));
  f.runner.StartRoutine(f.runner.EveryFrame(&b));
  f.runner.StopRoutine(first);
  EXPECT_FALSE(f.runner.IsRoutineRunning(first));
  f.Steps(2);
  // The stopped routine keeps the 1 from its start, while the other reaches 1 + 2 = 3.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  f.runner.StopRoutine(first);  // again: nothing happens
  // The freed slot is reused; the old id must not reach the new routine.
  int c = 0;
  engine::RoutineId third = f.runner.StartRoutine(f.runner.EveryFrame(&c));
  f.runner.StopRoutine(first);
  EXPECT_TRUE(f.runner.IsRoutineRunning(third));
}

TEST(Routines, RoutineThatSwitchesItsOwnObjectOffEndsSafely) {
  Fixture f;
  int after = 0;
  f.runner.StartRoutine(f.runner.SwitchOwnObjectOff(&after));
  // Switching the object back on must not revive the routine that was cut off at its wait.
  f.object.SetActive(true);
  f.Steps(3);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(f.engine.Routines().Count(), 0u);
}

TEST(Routines, StartOnInactiveObjectIsRefusedWithAWarning) {
  Fixture f;
  engine::LogCapture log(f.engine.GetLog());
  f.object.SetActive(false);
  int fired = 0;
  // A refused start returns an id that tests as false, and the warning names the object.
  EXPECT_FALSE(f.runner.StartRoutine(f.runner.Countdown(0.1, &fired)));
  EXPECT_TRUE(log.Contains("Routine not started: Timer is inactive"));
  f.Steps(3);
  EXPECT_EQ(fired, 0);
}

TEST(Routines, SceneLoadEndsTheOldScenesRoutines) {
  engine::Engine engine;
  int fired = 0;
  engine.RegisterScene("A", [&](engine::Engine& e) {
    auto& runner = e.CreateObject("Timer").AddComponent<Runner>();
    (void)runner;
  });
  engine.RegisterScene("B", [](engine::Engine&) {});
  engine.LoadScene("A");
  auto* runner = engine.RootObjects().front()->GetComponent<Runner>();
  // This pointer dies with scene A, so it must not be used after the next load.
  runner->StartRoutine(runner->Countdown(0.5, &fired));
  engine.LoadScene("B");
  // Ten steps cover 1 s, twice the wait, so a surviving routine would have fired.
  for (int i = 0; i < 10; ++i) {
    engine.Step(kStep);
  }
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

}  // namespace
}  // namespace coretest
