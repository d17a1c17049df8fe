/*
 * Runs short scripts against Gauge components and checks the outcome, the exact failure message or
 * the C++ fields behind them. The fixture builds the scene first, so scripts reach objects by path
 * while the tests read the same Gauges through camp and camp.partner. Scripts run one after
 * another in a test share that scene, which lets one Run write values and later ones compare them.
 * An empty message from Run stands for a script with no failed line.
 */
#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"

namespace engine::test {
namespace {

// Camp carries a Gauge pointing at Wolf, at Den's Gauge and at both; Den sits under the
// switched-off Night group, which field commands still reach.
class ScriptFieldTest : public ScriptTest {
 protected:
  // The engine comes from the base class, so it already exists when the initialiser list creates
  // Camp and binds the reference to its Gauge.
  ScriptFieldTest() : camp(engine.CreateObject("Camp").AddComponent<Gauge>()) {
    Object& wolf = engine.CreateObject("Wolf");
    Object& night = engine.CreateObject("Night");
    Object& den = engine.CreateObject("Den", &night);
    // Night goes inactive before Den gets its Gauge, so that component is added under an inactive
    // parent and every later use of it goes through an inactive object.
    night.SetActive(false);
    camp.target = wolf;
    camp.partner = den.AddComponent<Gauge>();
    camp.herd = {wolf, den};
  }

  Gauge& camp;
};

TEST_F(ScriptFieldTest, SetWritesEveryValueKindAndExpectComparesWithEveryOperator) {
  // One value of each settable kind, written in a single script. The text and the vector both hold
  // spaces, so the value is the whole rest of the line and not just its next word. ASSERT stops
  // the test here, since the table below compares against these values.
  ASSERT_EQ(Run("set field Camp Gauge count 7\n"
                "set field Camp Gauge level 0.25\n"
                "set field Camp Gauge armed true\n"
                "set field Camp Gauge label dusk at the lake\n"
                "set field Camp Gauge spot 4 5.5 -6\n"
                "set field Night/Den Gauge count 3\n")
                .message,
            "");
  EXPECT_EQ(camp.count, 7);
  EXPECT_FLOAT_EQ(camp.level, 0.25f);
  EXPECT_TRUE(camp.armed);
  EXPECT_EQ(camp.label, "dusk at the lake");
  EXPECT_EQ(camp.spot, glm::vec3(4.0f, 5.5f, -6.0f));
  EXPECT_EQ(camp.partner->count, 3);

  struct Case {
    const char* comparison;
    bool holds;
  };
  // The rows read the values set above and test the ordering operators at their edges: with count
  // at 7, "< 8" holds and "< 7" does not, while "<= 7" holds and "<= 6" does not. 0.25000001
  // equals level because neighbouring floats near 0.25 lie about 3e-8 apart, so it rounds to 0.25.
  // References are written as paths, with the component after a colon, and lists in brackets.
  const Case cases[] = {
      {"count == 7", true},
      {"count != 7", false},
      {"count < 8", true},
      {"count < 7", false},
      {"count <= 7", true},
      {"count <= 6", false},
      {"count > 6", true},
      {"count > 7", false},
      {"count >= 7", true},
      {"count >= 8", false},
      {"level == 0.25", true},
      {"level == 0.25000001", true},
      {"level == 0.26", false},
      {"level != 0.26", true},
      {"level < 0.3", true},
      {"level < 0.25", false},
      {"level <= 0.25", true},
      {"level > 0.25", false},
      {"level > 0.2", true},
      {"level >= 0.3", false},
      {"armed == true", true},
      {"armed != false", true},
      {"armed == 0", false},
      {"label == dusk at the lake", true},
      {"label == dusk", false},
      {"label != dusk", true},
      {"spot == 4 5.5 -6", true},
      {"spot == 4 5.5 6", false},
      {"target == Wolf", true},
      {"target != null", true},
      {"partner == Night/Den:Gauge", true},
      {"herd == [Wolf, Night/Den]", true},
      {"herd == [Wolf]", false},
  };
  for (const Case& c : cases) {
    const ScriptResult result = Run("expect field Camp Gauge " + std::string(c.comparison));
    // A row marked false accepts any outcome other than Passed, so it does not tell a comparison
    // that came out false from one that was refused.
    EXPECT_EQ(result.outcome == ScriptOutcome::Passed, c.holds)
        << c.comparison << ": " << result.message;
  }
  EXPECT_EQ(Failure("expect field Camp Gauge count > 7"),
            "lodge.tgs:1: expected 'Camp' Gauge.count > 7, found 7");
  EXPECT_EQ(Failure("expect field Camp Gauge target == Night"),
            "lodge.tgs:1: expected 'Camp' Gauge.target == Night, found Wolf");
}

TEST_F(ScriptFieldTest, CallRunsOperationsWithAndWithoutAnInt) {
  // Add takes a signed number: 0 + 5 - 2 leaves 3, which also shows that calls build on each other
  // within a script.
  ASSERT_EQ(Run("call Camp Gauge Add 5\ncall Camp Gauge Add -2\n").message, "");
  EXPECT_EQ(camp.count, 3);
  ASSERT_EQ(Run("call Camp Gauge Reset\ncall Night/Den Gauge Add 4").message, "");
  EXPECT_EQ(camp.count, 0);
  EXPECT_EQ(camp.partner->count, 4) << "operations reach inactive objects too";
}

TEST_F(ScriptFieldTest, MistakesNameWhatExists) {
  struct Case {
    const char* line;
    const char* message;
  };
  // The expected texts list Gauge's fields and operations in full, so adding, renaming or
  // reordering one means changing these rows as well.
  const Case cases[] = {
      {"set field Camp Gauge speed 3",
       "Gauge has no field 'speed'; its fields: count, level, armed, label, spot, target, "
       "partner, herd"},
      {"expect field Camp Gauge speed == 3",
       "Gauge has no field 'speed'; its fields: count, level, armed, label, spot, target, "
       "partner, herd"},
      {"set field Camp Rifle ammo 3", "'Camp' has no Rifle on it or below; on it: Gauge"},
      {"call Wolf Gauge Reset", "'Wolf' has no Gauge on it or below; on it: (none)"},
      {"call Camp Gauge Fire", "Gauge has no operation 'Fire'; its operations: Reset, Add"},
      {"call Camp Gauge Add", "missing Gauge.Add's INT"},
      {"call Camp Gauge Add x", "INT must be a whole number, not 'x'"},
      {"call Camp Gauge Reset 3", "Gauge.Reset takes no INT, not '3'"},
      {"set field Camp Gauge count many", "Gauge.count (int) cannot hold 'many'"},
      {"set field Camp Gauge spot 1 2", "Gauge.spot (vector) cannot hold '1 2'"},
      {"set field Camp Gauge target Wolf",
       "Gauge.target is a reference (object) and cannot be set from a script"},
      {"expect field Camp Gauge armed < true",
       "only == and != compare bool fields like Gauge.armed"},
      {"expect field Camp Gauge label >= a", "only == and != compare text fields like Gauge.label"},
      {"expect field Camp Gauge level == high", "Gauge.level (float) cannot hold 'high'"},
      {"expect field Camp Gauge count ~ 3", "OP must be one of == != < <= > >=, not '~'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure(c.line), std::string("lodge.tgs:1: ") + c.message) << c.line;
  }
  EXPECT_EQ(camp.count, 0) << "a refused command changes nothing";
}

}  // namespace
}  // namespace engine::test
