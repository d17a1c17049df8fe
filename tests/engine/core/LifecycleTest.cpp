/*
 * Pins down when component callbacks fire by letting Probe components write to a Journal and
 * comparing the sequence. Awake and OnEnable come during the call that creates or activates an
 * object outside a scene build, while Start, Update and OnDestroy need a Step. Several tests clear
 * or filter the journal between steps, so that an expectation covers one transition.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace coretest {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Keeps the lines that begin with the prefix, in their order. Searching backwards from position 0
// can match only at the start, so "off" keeps "off.Awake" and drops "tally.Awake".
Journal Only(const Journal& journal, const std::string& prefix) {
  Journal kept;
  for (const auto& line : journal) {
    if (line.rfind(prefix, 0) == 0) {
      kept.push_back(line);
    }
  }
  return kept;
}

TEST(Lifecycle, RuntimeComponentRunsAwakeEnableStartUpdateDisableDestroy) {
  Journal journal;
  engine::Engine engine;
  engine::Object& object = engine.CreateObject("Thing");
  object.AddComponent<Probe>(&journal, "p");
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
  engine.Step(kStep);
  engine.Step(kStep);
  object.SetActive(false);
  // Switching the object off has already written OnDisable, so the destruction adds only OnDestroy
  // in the next step, with no second OnDisable.
  engine.Destroy(object);
  EXPECT_EQ(journal.back(), "p.OnDisable") << "destroy waits for the end of the frame";
  engine.Step(kStep);
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update",
                              "p.OnDisable", "p.OnDestroy"}));
}

TEST(Lifecycle, SceneObjectsWakeOnlyAfterTheWholeSceneIsBuilt) {
  Journal journal;
  engine::Engine engine;
  engine.RegisterScene("Field", [&](engine::Engine& e) {
    e.CreateObject("A").AddComponent<Probe>(&journal, "a");
    journal.push_back("built A");
    e.CreateObject("B").AddComponent<Probe>(&journal, "b");
    journal.push_back("built B");
  });
  // Called outside a frame, the load is carried out at once, so the journal is complete without a
  // Step.
  engine.LoadScene("Field");
  EXPECT_EQ(journal,
            (Journal{"built A", "built B", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisabledComponentSkipsStart) {
  Journal journal;
  engine::Engine engine;
  engine::Object& group = engine.CreateObject("Level2");
  group.SetActive(false);
  engine::Object& child = engine.CreateObject("Tally", &group);
  child.AddComponent<Probe>(&journal, "tally");
  auto& off = child.AddComponent<Probe>(&journal, "off");
  // Disabled before it has ever woken: activating the group later gives it Awake, which does not
  // depend on the enabled switch, but no OnEnable.
  off.SetEnabled(false);
  engine.Step(kStep);
  EXPECT_TRUE(journal.empty()) << "nothing wakes below an inactive group";

  group.SetActive(true);
  EXPECT_EQ(journal, (Journal{"tally.Awake", "tally.OnEnable", "off.Awake"}));
  engine.Step(kStep);
  EXPECT_EQ(Only(journal, "off"), (Journal{"off.Awake"})) << "disabled: no Start, no Update";
  off.SetEnabled(true);
  engine.Step(kStep);
  EXPECT_EQ(Only(journal, "off"),
            (Journal{"off.Awake", "off.OnEnable", "off.Start", "off.Update"}));
}

TEST(Lifecycle, UpdateRunsInCreationOrderAndStartsPrecedeUpdates) {
  Journal journal;
  engine::Engine engine;
  engine::Object& late = engine.CreateObject("Late");
  auto& second = late.AddComponent<Probe>(&journal, "2");
  // Disabled before the first step, so its Start is still owed when "3" has already started and
  // ticked.
  second.SetEnabled(false);
  engine.CreateObject("Early").AddComponent<Probe>(&journal, "3");
  engine.Step(kStep);
  second.SetEnabled(true);
  // Drops the OnEnable that enabling has just written, along with the first frame's lines.
  journal.clear();
  engine.Step(kStep);
  // "2" starts a frame late but still ticks before "3", which was created after it.
  EXPECT_EQ(journal, (Journal{"2.Start", "2.Update", "3.Update"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Journal journal;
  engine::Engine engine;
  struct Spawner : engine::Behaviour<Spawner> {
    static void Describe(engine::TypeBuilder<Spawner>& type) { type.Name("Spawner"); }
    Journal* journal = nullptr;
    bool done = false;
    void Update() override {
      if (!done) {
        done = true;
        // The new component wakes inside this call, but this frame's starts have already run
        // before the updates, so its Start and first Update fall in the next frame. The done flag
        // keeps the second step from adding another one.
        GetObject().AddComponent<Probe>(journal, "new");
      }
    }
  };
  engine.CreateObject("S").AddComponent<Spawner>().journal = &journal;
  engine.Step(kStep);
  EXPECT_EQ(journal, (Journal{"new.Awake", "new.OnEnable"}));
  engine.Step(kStep);
  EXPECT_EQ(journal, (Journal{"new.Awake", "new.OnEnable", "new.Start", "new.Update"}));
}

TEST(Lifecycle, ParentDeactivationDisablesChildrenAndReactivationEnablesThem) {
  Journal journal;
  engine::Engine engine;
  engine::Object& panel = engine.CreateObject("Panel");
  engine::Object& label = engine.CreateObject("Label", &panel);
  label.AddComponent<Probe>(&journal, "label");
  engine.Step(kStep);
  journal.clear();
  panel.SetActive(false);
  EXPECT_FALSE(label.ActiveInHierarchy());
  // The child's own switch is untouched by its parent; only the combined state in the hierarchy
  // changes. That is why switching the panel back on is enough to enable the label again.
  EXPECT_TRUE(label.ActiveSelf());
  engine.Step(kStep);
  panel.SetActive(true);
  engine.Step(kStep);
  // The step taken while the panel was off adds no Update, and no second Start follows because the
  // label started in the first step.
  EXPECT_EQ(journal, (Journal{"label.OnDisable", "label.OnEnable", "label.Update"}));
}

TEST(Lifecycle, DestroyedParentTakesChildrenAndTheirCallbacks) {
  Journal journal;
  engine::Engine engine;
  engine::Object& root = engine.CreateObject("Root");
  engine::Object& child = engine.CreateObject("Child", &root);
  child.AddComponent<Probe>(&journal, "child");
  engine::Ref<engine::Object> childRef(child);
  engine.Step(kStep);
  journal.clear();
  engine.Destroy(root);
  engine.Step(kStep);
  // Destruction is deferred, so the child still gets one last Update in that frame before it is
  // disabled and destroyed.
  EXPECT_EQ(journal, (Journal{"child.Update", "child.OnDisable", "child.OnDestroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(engine.RootObjects().empty());
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  Journal journal;
  engine::Engine engine;
  engine::Object& object = engine.CreateObject("Thing");
  auto& probe = object.AddComponent<Probe>(&journal, "p");
  engine::Ref<Probe> ref(probe);
  engine.Step(kStep);
  engine.Destroy(probe);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  engine.Step(kStep);
  EXPECT_FALSE(ref);
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(Only(journal, "p").back(), "p.OnDestroy");
}

}  // namespace
}  // namespace coretest
