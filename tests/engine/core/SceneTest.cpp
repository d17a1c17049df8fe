/*
 * Follows scene changes from request to finished swap. Scenes are registered as builder functions
 * under a name, and LoadScene tears down the current objects and runs the builder: at once between
 * frames, at the end of the frame when called during one. SceneHooks and Probe write to one
 * journal, which shows how module hooks and component callbacks interleave. The remaining tests
 * cover what survives a load, references to vanished objects, and work posted from another thread.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace coretest {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A class-wide slot, as the game's managers keep them.
struct Manager : engine::Behaviour<Manager> {
  static void Describe(engine::TypeBuilder<Manager>& type) { type.Name("Manager"); }
  // Static, so it outlives each engine and is shared by the tests in this program. Being a Ref, it
  // reads null once its manager is gone, where a raw pointer would dangle.
  static inline engine::Ref<Manager> instance;
  void Awake() override { instance = this; }
};

// Notes every scene switch, as the store commits on one.
struct SceneHooks : engine::Module {
  Journal* journal;
  explicit SceneHooks(Journal* j) : journal(j) {}
  void OnBeforeSceneLoad() override { journal->push_back("before"); }
  void OnSceneLoaded() override { journal->push_back("loaded"); }
};

// Loads a scene from Update, as a menu button does.
struct Loader : engine::Behaviour<Loader> {
  static void Describe(engine::TypeBuilder<Loader>& type) { type.Name("Loader"); }
  std::string target;
  Journal* journal = nullptr;
  void Update() override {
    if (!target.empty()) {
      GetEngine().LoadScene(target);
      // The load waits for the end of the frame, so this component is still alive here. Clearing
      // the name keeps a later Update from asking again.
      target.clear();
      journal->push_back("requested");
    }
  }
};

TEST(Scenes, LoadRequestedDuringAFrameHappensAtItsEndAndReplacesTheScene) {
  Journal journal;
  engine::Engine engine;
  engine.AddModule(std::make_unique<SceneHooks>(&journal));
  engine.RegisterScene("Menu", [&](engine::Engine& e) {
    e.CreateObject("Play").AddComponent<Loader>().journal = &journal;
    e.CreateObject("Panel").AddComponent<Probe>(&journal, "menu");
  });
  engine.RegisterScene("Field", [&](engine::Engine& e) {
    e.CreateObject("Ground").AddComponent<Probe>(&journal, "field");
  });
  engine.LoadScene("Menu");
  EXPECT_EQ(engine.ActiveScene(), "Menu");
  // Lets the menu's components start first, so that no Start line mixes into the sequence checked
  // below.
  engine.Step(kStep);
  engine::Ref<engine::Object> panel(engine.RootObjects()[1]);
  engine.RootObjects()[0]->GetComponent<Loader>()->target = "Field";
  journal.clear();
  engine.Step(kStep);
  // The old scene finishes its updates, "before" comes ahead of its teardown, and "loaded" follows
  // only once the new objects are awake.
  EXPECT_EQ(journal, (Journal{"requested", "menu.Update", "before", "menu.OnDisable",
                              "menu.OnDestroy", "field.Awake", "field.OnEnable", "loaded"}));
  EXPECT_EQ(engine.ActiveScene(), "Field");
  EXPECT_FALSE(panel);
  ASSERT_EQ(engine.RootObjects().size(), 1u);
  EXPECT_EQ(engine.RootObjects()[0]->Name(), "Ground");
}

TEST(Scenes, PersistentObjectsSurviveAndInstanceSlotsReadNullAfterTheirSceneIsGone) {
  engine::Engine engine;
  engine.RegisterScene("A", [](engine::Engine& e) {
    e.CreateObject("GameManager").AddComponent<Manager>();
    engine::Object& ads = e.CreateObject("Ads");
    e.CreateObject("AdsChild", &ads);
    // Marking the root is enough: its child is carried over with it.
    ads.MarkPersistent();
  });
  engine.RegisterScene("B", [](engine::Engine& e) { e.CreateObject("Menu"); });
  engine.LoadScene("A");
  EXPECT_TRUE(Manager::instance);
  engine.LoadScene("B");
  EXPECT_FALSE(Manager::instance);
  std::vector<std::string> names;
  for (engine::Object* root : engine.RootObjects()) {
    names.push_back(root->Name());
  }
  // The survivor keeps its place ahead of the objects the new scene creates.
  EXPECT_EQ(names, (std::vector<std::string>{"Ads", "Menu"}));
  EXPECT_EQ(engine.RootObjects()[0]->Children().size(), 1u);
}

TEST(Scenes, UnknownSceneIsLoggedAndChangesNothing) {
  engine::Engine engine;
  engine::LogCapture log(engine.GetLog());
  engine.RegisterScene("Menu", [](engine::Engine& e) { e.CreateObject("Play"); });
  engine.LoadScene("Menu");
  engine.LoadScene("Nowhere");
  // The unknown name is refused before anything is torn down, so the menu and its one object
  // remain.
  EXPECT_EQ(engine.ActiveScene(), "Menu");
  EXPECT_EQ(engine.RootObjects().size(), 1u);
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' is not registered"));
}

TEST(Scenes, RefsToSlotsStaySafeAfterTheEngineIsGone) {
  {
    engine::Engine engine;
    engine.CreateObject("GameManager").AddComponent<Manager>();
    EXPECT_TRUE(Manager::instance);
  }
  EXPECT_FALSE(Manager::instance) << "a slot from a finished engine must read null";
}

TEST(Scenes, PostedWorkFromAnotherThreadRunsOnTheNextFrame) {
  engine::Engine engine;
  int ran = 0;
  std::thread worker([&] { engine.Post([&] { ++ran; }); });
  // Joining first guarantees the work is queued, so a count of 0 shows that posting alone does not
  // run it. The counter needs no lock because only Step, on this thread, executes the posted
  // function.
  worker.join();
  EXPECT_EQ(ran, 0);
  engine.Step(kStep);
  EXPECT_EQ(ran, 1);
  // A second step shows that posted work runs once and is not kept.
  engine.Step(kStep);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace coretest
