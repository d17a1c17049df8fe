// Game code that throws during a script: the script fails at the line whose frame met it, and
// stops stepping there, whether the engine switches the component off (as a run does) or the
// failure leaves the frame (as in tests).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "HostTestSupport.h"
#include "engine/ui/Button.h"

namespace engine::test {
namespace {

// Throws in its third Update.
class Jammer : public Behaviour<Jammer> {
 public:
  static void Describe(TypeBuilder<Jammer>& type) { type.Name("Jammer"); }
  void Update() override {
    if (++updates_ == 3) {
      throw std::runtime_error("the bolt jammed");
    }
  }

 private:
  int updates_ = 0;
};

struct PolicyCase {
  const char* name;
  FailurePolicy policy;
};

void PrintTo(const PolicyCase& c, std::ostream* out) { *out << c.name; }

class ScriptFailureTest : public ScriptTest, public testing::WithParamInterface<PolicyCase> {
 protected:
  ScriptFailureTest() { engine.SetFailurePolicy(GetParam().policy); }
};

TEST_P(ScriptFailureTest, AThrowingUpdateFailsTheLineWhoseFramesMetIt) {
  engine.CreateObject("Rifle", &engine.CreateObject("Hunter")).AddComponent<Jammer>();
  const ScriptResult result = Run("frames 1\n\nframes 10\nexpect log never reached");
  EXPECT_EQ(result.outcome, ScriptOutcome::Failed);
  EXPECT_EQ(result.message, "lodge.tgs:3: 'Hunter/Rifle' Jammer.Update threw: the bolt jammed");
  EXPECT_EQ(engine.Time().FrameCount(), 3u) << "no frame is stepped after the failure";
}

TEST_P(ScriptFailureTest, AThrowingClickHandlerFailsTheClick) {
  ButtonPanel("Fire", {640, 360});
  ButtonPanel("Reload", {640, 100}).GetComponent<Button>()->onClick.Add([] {
    throw std::logic_error("no magazine");
  });
  EXPECT_EQ(Failure("click Fire\nclick Reload\nclick Fire"),
            "lodge.tgs:2: 'Reload' Button.OnClick threw: no magazine");
}

INSTANTIATE_TEST_SUITE_P(Policies, ScriptFailureTest,
                         testing::Values(PolicyCase{"SwitchOff", FailurePolicy::SwitchOff},
                                         PolicyCase{"Rethrow", FailurePolicy::Rethrow}),
                         [](const testing::TestParamInfo<PolicyCase>& info) {
                           return info.param.name;
                         });

TEST_F(ScriptTest, ARunGoesOnPastASwitchedOffComponentOnceTheScriptHasEnded) {
  engine.SetFailurePolicy(FailurePolicy::SwitchOff);
  Jammer& jammer = engine.CreateObject("Rifle").AddComponent<Jammer>();
  EXPECT_EQ(Run("frames 5").outcome, ScriptOutcome::Failed);
  EXPECT_FALSE(jammer.Enabled());
  EXPECT_EQ(Run("frames 5").outcome, ScriptOutcome::Passed)
      << "the failure belongs to the script that met it";
}

}  // namespace
}  // namespace engine::test
