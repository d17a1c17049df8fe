// What game code may do while things are being torn down or switched: load a scene from Awake,
// start routines or create objects in OnDestroy, copy an object under its own child.

#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"

namespace coretest {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A loading screen: moves on to the next scene as soon as it wakes.
struct MoveOn : engine::Behaviour<MoveOn> {
  // next is filled in through the reference AddComponent returns, so Awake must run later than
  // that assignment or it would ask for a scene with no name set.
  static void Describe(engine::TypeBuilder<MoveOn>& type) { type.Name("MoveOn"); }
  std::string next;
  void Awake() override { GetEngine().LoadScene(next); }
};

TEST(Teardown, ASceneLoadAskedForInAwakeOfANewSceneWaitsForTheEndOfTheFrame) {
  engine::Engine engine;
  engine.RegisterScene("LoadingScene", [](engine::Engine& e) {
    e.CreateObject("Loader").AddComponent<MoveOn>().next = "GamePlay";
  });
  engine.RegisterScene("GamePlay", [](engine::Engine& e) { e.CreateObject("Ground"); });
  engine.LoadScene("LoadingScene");
  // Before any frame is stepped the loading scene is the active one and its single root object is
  // in place. Only the Step below brings the switch, after which Ground is the first root object.
  EXPECT_EQ(engine.ActiveScene(), "LoadingScene");
  ASSERT_EQ(engine.RootObjects().size(), 1u);
  EXPECT_EQ(engine.RootObjects()[0]->Name(), "Loader");
  engine.Step(kStep);
  EXPECT_EQ(engine.ActiveScene(), "GamePlay");
  EXPECT_EQ(engine.RootObjects()[0]->Name(), "Ground");
}

// Misbehaves on the way out, as careless game code might.
struct Mourner : engine::Behaviour<Mourner> {
  static void Describe(engine::TypeBuilder<Mourner>& type) { type.Name("Mourner"); }
  // Linger has no end of its own, so a routine count of zero later in the test means that it was
  // refused or removed, not that it ran out.
  engine::Routine Linger() {
    for (;;) {
      co_await engine::NextFrame();
    }
  }
  void OnDisable() override { StartRoutine(Linger()); }
  void OnDestroy() override {
    StartRoutine(Linger());
    // The new object goes under the dying object's parent, which in the test is Herd and is being
    // destroyed too. It therefore joins a tree that is already on its way out.
    GetEngine().CreateObject("Carcass", GetObject().Parent());
  }
};

TEST(Teardown, RoutinesAndObjectsStartedInTheLastCallbacksGoWithTheTree) {
  engine::Engine engine;
  engine::LogCapture log(engine.GetLog());
  engine::Object& herd = engine.CreateObject("Herd");
  engine.CreateObject("Boar", &herd).AddComponent<Mourner>();
  engine.Step(kStep);
  engine.Destroy(herd);
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_EQ(engine.Routines().Count(), 0u);
  // The refusal is a log line that names the object by its path, not an exception, so OnDestroy
  // goes on to create the carcass.
  EXPECT_TRUE(log.Contains("Routine not started: Herd/Boar is being destroyed"));
  EXPECT_TRUE(engine.RootObjects().empty()) << "the carcass made under the dying herd goes too";
  EXPECT_EQ(engine.AllObjects().size(), 0u);
}

TEST(Teardown, CopyPlacedUnderTheOriginalsOwnChildIsOneCopy) {
  engine::Engine engine;
  engine::Object& panel = engine.CreateObject("Panel");
  engine::Object& row = engine.CreateObject("Row", &panel);
  // The destination lies inside the source. A copy that walked the live tree would meet its own
  // output under Row and copy that as well.
  engine::Object& copy = engine.Instantiate(panel, &row);
  EXPECT_EQ(copy.Parent(), &row);
  ASSERT_EQ(copy.Children().size(), 1u);
  EXPECT_TRUE(copy.Children()[0]->Children().empty());
  // Panel, Row and one copy of each make 4.
  EXPECT_EQ(engine.AllObjects().size(), 4u);
}

TEST(Teardown, PersistentObjectSwitchedOffAndOnByABuilderHearsBothAndKeepsPlaying) {
  Journal journal;
  engine::Engine engine;
  engine::Ref<engine::Object> music;
  engine.RegisterScene("Menu", [&](engine::Engine& e) {
    engine::Object& object = e.CreateObject("Music");
    object.AddComponent<Probe>(&journal, "music");
    object.MarkPersistent();
    music = object;
  });
  engine.RegisterScene("Field", [&](engine::Engine&) {
    // The object ends the builder as active as it began, yet the off and the on must each be
    // heard. A switch that compared only the state before and after the load would report neither.
    music->SetActive(false);
    music->SetActive(true);
  });
  engine.LoadScene("Menu");
  engine.Step(kStep);
  // Dropping what the Menu scene and its first frame recorded leaves the journal with just the
  // callbacks caused by the change to Field.
  journal.clear();
  engine.LoadScene("Field");
  engine.Step(kStep);
  EXPECT_EQ(journal, (Journal{"music.OnDisable", "music.OnEnable", "music.Update"}));
}

struct Faulty : engine::Behaviour<Faulty> {
  static void Describe(engine::TypeBuilder<Faulty>& type) { type.Name("Faulty"); }
  int ticks = 0;
  // The wait comes before the throw, so the exception leaves from inside Step and not from the
  // code that starts the routine.
  engine::Routine Throw() {
    co_await engine::Seconds(0.1);
    throw std::runtime_error("broken step");
  }
  engine::Routine Tick() {
    for (;;) {
      co_await engine::Seconds(0.1);
      ++ticks;
    }
  }
};

TEST(Teardown, ARoutineThatThrowsDoesNotCostTheOthersTheirTurn) {
  engine::Engine engine;
  auto& faulty = engine.CreateObject("Faulty").AddComponent<Faulty>();
  // The throwing routine is started ahead of the counting one, and both wait 0.1 s, so they fall
  // due in the same frame.
  faulty.StartRoutine(faulty.Throw());
  faulty.StartRoutine(faulty.Tick());
  // The exception still reaches the caller of Step, but ticks is already 1 by then: the other
  // routine had its turn in that very frame.
  EXPECT_THROW(engine.Step(0.1), std::runtime_error);
  EXPECT_EQ(faulty.ticks, 1);
  // This Step has no guard around it, so it also shows that the broken routine does not throw a
  // second time.
  engine.Step(0.1);
  EXPECT_EQ(faulty.ticks, 2);
}

}  // namespace
}  // namespace coretest
