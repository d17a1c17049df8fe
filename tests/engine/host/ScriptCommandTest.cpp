#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"
#include "engine/core/EchoText.h"
#include "engine/services/Network.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

using ScriptCommandTest = ScriptTest;

TEST_F(ScriptCommandTest, CommentsAndBlankLinesAreSkippedAndFailuresNameTheirLine) {
  engine.GetLog().Info("Lodge ready");
  const ScriptResult result =
      Run("# the lodge opens\n"
          "\n"
          "expect scene Lodge   # still here\n"
          "   \t\n"
          "expect log Lodge ready\n"
          "expect scene MainMenu\n"
          "expect scene Lodge\n");
  EXPECT_EQ(result.outcome, ScriptOutcome::Failed);
  EXPECT_EQ(result.message, "lodge.tgs:6: expected scene 'MainMenu', found 'Lodge'");
  // A script without any commands passes.
  EXPECT_EQ(Run("").outcome, ScriptOutcome::Passed);
}

TEST_F(ScriptCommandTest, ScriptMistakesAreReportedLikeFailures) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"jump 3",
       "unknown command 'jump'; commands: frames, wait, click, drag, key, touch, set, call, "
       "expect, dump, network"},
      {"frames", "missing N"},
      {"frames 2 3", "unexpected '3' at the end of the line"},
      {"frames -1", "N must be 0 or more, not -1"},
      {"frames 1.5", "N must be a whole number, not '1.5'"},
      {"wait soon", "SECONDS must be a number, not 'soon'"},
      {"wait -0.5", "SECONDS must be 0 or more, not -0.5"},
      {"wait 1e30", "SECONDS 1e+30 is more frames than a script may step"},
      {"wait nan", "SECONDS must be a number, not 'nan'"},
      {"expect colour Lodge",
       "expect takes scene, active, inactive, text, interactable, "
       "not-interactable, log, log-contains, int, float, absent, present or field, not "
       "'colour'"},
      {"expect log", "missing TEXT"},
      {"expect log-contains", "missing TEXT"},
      {"expect absent", "missing KEY"},
      {"expect present Coins now", "unexpected 'now' at the end of the line"},
      {"expect int Coins ~ 3", "unexpected '3' at the end of the line"},
      {"expect int Coins >=", "missing VALUE"},
      {"network", "missing on or off"},
      {"network maybe", "network takes on or off, not 'maybe'"},
      {"set bool Sound 1", "set takes int, float, text or field, not 'bool'"},
      {"key Hyper",
       "unknown key 'Hyper'; keys are A-Z, 0-9, Space, Return, Tab, Escape, "
       "Backspace, UpArrow, DownArrow, LeftArrow, RightArrow, LeftShift, "
       "RightShift, LeftControl, RightControl, F1-F12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure(c.line), std::string("lodge.tgs:1: ") + c.message) << c.line;
  }
  EXPECT_EQ(engine.Time().FrameCount(), 0u) << "a refused command steps nothing";
}

TEST_F(ScriptCommandTest, EchoedWordsAreEscapedAndCutToAReadableLength) {
  // The escape byte is shown as the four characters \x1B, so echoing a bad word cannot send
  // control codes to the terminal.
  EXPECT_EQ(Failure("network \x1b[2Jon"), "lodge.tgs:1: network takes on or off, not '\\x1B[2Jon'");
  const std::string longWord(10000, 'x');
  // A long word is cut to kMostEchoedChars, and its full size follows so that the reader can tell
  // that it was cut.
  EXPECT_EQ(Failure("network " + longWord), "lodge.tgs:1: network takes on or off, not '" +
                                                std::string(kMostEchoedChars, 'x') +
                                                "... (10000 bytes)'");
  // The same limit applies to text that comes from the store and not just to words of the script.
  store.SetString("adUnit", longWord);
  EXPECT_EQ(Failure("expect text adUnit short"),
            "lodge.tgs:1: expected text 'short' under 'adUnit', found text '" +
                std::string(kMostEchoedChars, 'x') + "... (10000 bytes)'");
}

TEST_F(ScriptCommandTest, FramesAndWaitStepTheRunsFixedStep) {
  ASSERT_EQ(Run("frames 3").message, "");
  EXPECT_EQ(engine.Time().FrameCount(), 3u);
  EXPECT_NEAR(engine.Time().UnscaledNow(), 0.3, 1e-9);

  engine.Time().SetTimeScale(0.0f);  // waiting is unscaled: a paused game still moves on
  ASSERT_EQ(Run("wait 1\nwait 0.25\nwait 0").message, "");
  // At 0.1 s a frame, wait 1 takes 10 frames, wait 0.25 is 2.5 frames and is rounded up to 3, and
  // wait 0 takes none. With the first 3 that makes 16 frames, or 1.6 s.
  EXPECT_EQ(engine.Time().FrameCount(), 3u + 10u + 3u);
  EXPECT_NEAR(engine.Time().UnscaledNow(), 1.6, 1e-9);
}

TEST(FramesForTest, CoversTheTimeWithWholeFrames) {
  struct Case {
    double seconds;
    double step;
    std::uint64_t frames;
  };
  // A part of a frame is rounded up: 0.35 / 0.1 is 3.5 and gives 4. Rounding error must not add a
  // frame, though: in doubles 0.07 / 0.01 comes out slightly above 7, and a plain ceiling would
  // give 8. A count too large for the type becomes UINT64_MAX.
  const Case cases[] = {
      {1.0, 1.0 / 60.0, 60},    {0.5, 1.0 / 60.0, 30},
      {60.0, 1.0 / 60.0, 3600}, {0.0, 0.1, 0},
      {0.01, 0.1, 1},           {0.35, 0.1, 4},
      {3.0, 0.1, 30},           {0.14, 0.02, 7},
      {0.07, 0.01, 7},          {1e30, 1.0 / 60.0, UINT64_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FramesFor(c.seconds, c.step), c.frames) << c.seconds << " s at " << c.step;
  }
}

TEST_F(ScriptCommandTest, AStopRequestEndsTheScriptAfterTheCurrentFrame) {
  // The condition becomes true once two frames have been stepped.
  ScriptRunner stoppable(
      engine, ScriptOptions{kStep, [this] { return engine.Time().FrameCount() >= 2; }, {}}, dumped);
  const ScriptResult result = stoppable.Run("frames 1\nframes 5\nframes 5\n", "long.tgs");
  EXPECT_EQ(result.outcome, ScriptOutcome::Stopped);
  EXPECT_EQ(result.message, "long.tgs:2: stopped by a signal");
  EXPECT_EQ(engine.Time().FrameCount(), 2u);
}

TEST_F(ScriptCommandTest, ExpectLogSeesEveryLineSinceTheRunnerStarted) {
  // This is logged outside any script, before Run is called, and is still found.
  engine.GetLog().Warning("Bear spawner has no spawn points");
  ASSERT_EQ(Run("expect log-contains no spawn points").message, "");
  // A failed search tells how many lines were looked at and quotes the last one, which helps to
  // tell a misspelt text from a silent log.
  EXPECT_EQ(Failure("expect log-contains Wolf spawner"),
            "lodge.tgs:1: expected a log line containing 'Wolf spawner', found none in 1 lines; "
            "the last: 'Bear spawner has no spawn points'");
}

// A level-10 run logs "level 10": that must not pass for level 1.
TEST_F(ScriptCommandTest, ExpectLogWantsTheWholeLineAndLogContainsAPartOfOne) {
  engine.GetLog().Info("level 10");
  // The text level 1 is a part of level 10, so log-contains accepts it. The check below shows that
  // expect log compares the whole line and does not.
  ASSERT_EQ(Run("expect log level 10\nexpect log-contains level 1").message, "");
  EXPECT_EQ(Failure("expect log level 1"),
            "lodge.tgs:1: expected a log line reading 'level 1', found none in 1 lines; the "
            "last: 'level 10'");
  EXPECT_EQ(Failure("expect log-contains level 2"),
            "lodge.tgs:1: expected a log line containing 'level 2', found none in 1 lines; the "
            "last: 'level 10'");
}

TEST_F(ScriptCommandTest, ExpectActiveAndInactiveNameWhatSwitchedAnObjectOff) {
  Object& hud = engine.CreateObject("Hud");
  Object& pause = engine.CreateObject("PausePanel", &hud);
  engine.CreateObject("Resume", &pause);
  // Resume is not switched off itself, but it is inactive because its parent is.
  pause.SetActive(false);
  ASSERT_EQ(Run("expect active Hud\nexpect inactive PausePanel\nexpect inactive Resume").message,
            "");
  // The message gives the full path of the object found, even though the script left out
  // PausePanel, and blames the ancestor that was switched off. For PausePanel itself the next
  // check wants the words switched off itself.
  EXPECT_EQ(Failure("expect active Hud/Resume"),
            "lodge.tgs:1: expected 'Hud/PausePanel/Resume' active, found it switched off by "
            "'Hud/PausePanel'");
  EXPECT_EQ(Failure("expect active PausePanel"),
            "lodge.tgs:1: expected 'Hud/PausePanel' active, found it switched off itself");
  EXPECT_EQ(Failure("expect inactive Hud"),
            "lodge.tgs:1: expected 'Hud' inactive, found it active");
}

TEST_F(ScriptCommandTest, StoreValuesAreWrittenAndCheckedByKind) {
  // An earlier value lets the script below show that set replaces what is there.
  store.SetString("Name", "old");
  // A text value is the rest of the line, so it may contain blanks. A float need not match to the
  // last digit: 0.75000003 passes against a stored 0.75, while 0.8 in the table below fails.
  ASSERT_EQ(Run("set int Coins 1500\n"
                "set float Volume 0.75\n"
                "set text Name Grey Wolf Lodge\n"
                "expect int Coins 1500\n"
                "expect float Volume 0.75000003\n"
                "expect text Name Grey Wolf Lodge\n")
                .message,
            "");
  EXPECT_EQ(store.GetInt("Coins"), 1500);
  EXPECT_EQ(store.GetString("Name"), "Grey Wolf Lodge");

  struct Case {
    const char* line;
    const char* message;
  };
  // The kind has to match as well as the number, so a stored int 1500 does not satisfy float 1500.
  // A number too big for an int, such as 99999999999, gets the same message as a word that is no
  // number.
  const Case cases[] = {
      {"expect int Coins 1000", "expected int 1000 under 'Coins', found int 1500"},
      {"expect float Coins 1500", "expected float 1500 under 'Coins', found int 1500"},
      {"expect float Volume 0.8", "expected float 0.8 under 'Volume', found float 0.75"},
      {"expect text Name Grey Wolf",
       "expected text 'Grey Wolf' under 'Name', found text "
       "'Grey Wolf Lodge'"},
      {"expect int Level 1", "expected int 1 under 'Level', found no such key"},
      {"expect int Coins lots", "an int VALUE must be a whole number, not 'lots'"},
      {"set int Coins 99999999999", "an int VALUE must be a whole number, not '99999999999'"},
      {"set float Volume loud", "a float VALUE must be a number, not 'loud'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure(c.line), std::string("lodge.tgs:1: ") + c.message) << c.line;
  }
  // The refused set commands in the table must leave the earlier value in place.
  EXPECT_EQ(store.GetInt("Coins"), 1500);
}

// So that a script can check that a kill paid 100 to 199 coins.
TEST_F(ScriptCommandTest, StoredNumbersCompareWithEveryOperator) {
  store.SetInt("Coins", 150);
  store.SetFloat("Volume", 0.75f);
  // The bounds sit right at the stored values, so <= and >= are told apart from < and >: 150
  // passes <= 150 here and fails < 150 in the table below.
  ASSERT_EQ(Run("expect int Coins >= 100\n"
                "expect int Coins < 200\n"
                "expect int Coins == 150\n"
                "expect int Coins != 151\n"
                "expect int Coins <= 150\n"
                "expect int Coins > -5\n"
                "expect float Volume > 0.5\n"
                "expect float Volume <= 0.75000003\n"
                "expect float Volume == 0.75\n")
                .message,
            "");
  struct Case {
    const char* line;
    const char* message;
  };
  // With an operator the message repeats the comparison as it was written. A missing key is
  // reported as missing and is not read as 0, and an int is not converted for a float comparison.
  const Case cases[] = {
      {"expect int Coins < 150", "expected int under 'Coins' < 150, found int 150"},
      {"expect int Coins >= 200", "expected int under 'Coins' >= 200, found int 150"},
      {"expect int Coins != 150", "expected int under 'Coins' != 150, found int 150"},
      {"expect float Volume > 0.75", "expected float under 'Volume' > 0.75, found float 0.75"},
      {"expect float Coins > 1", "expected float under 'Coins' > 1, found int 150"},
      {"expect int Lives > 0", "expected int under 'Lives' > 0, found no such key"},
      {"expect int Coins > many", "an int VALUE must be a whole number, not 'many'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure(c.line), std::string("lodge.tgs:1: ") + c.message) << c.line;
  }
}

TEST_F(ScriptCommandTest, ExpectAbsentAndPresentSeeKeysOfAnyKind) {
  store.SetInt("Coins", 5);
  store.SetString("Name", "");
  ASSERT_EQ(Run("expect present Coins\nexpect present Name\nexpect absent Level").message, "");
  // The message gives the kind and the value that were found, so an unwanted key can be recognised
  // from the failure alone.
  EXPECT_EQ(Failure("expect absent Coins"),
            "lodge.tgs:1: expected no value under 'Coins', found int 5");
  EXPECT_EQ(Failure("expect present Level"),
            "lodge.tgs:1: expected a value under 'Level', found no such key");
  store.DeleteKey("Coins");
  // Deleting one key must leave the other in place; DeleteAll then removes that one too.
  EXPECT_EQ(Run("expect absent Coins\nexpect present Name").message, "") << "a delete";
  store.DeleteAll();
  EXPECT_EQ(Run("expect absent Name").message, "") << "a reset";
}

TEST_F(ScriptCommandTest, NetworkSwitchesTheReachabilityForTheRestOfTheRun) {
  // The fixture adds no Network module, so the command fails with a message until the test adds
  // one.
  EXPECT_EQ(Failure("network off"), "lodge.tgs:1: this engine has no Network module");
  auto& network = engine.AddModule(
      std::make_unique<Network>([] { return Reachability::ReachableViaLocalAreaNetwork; }));
  // The switch has to hold over later frames and over the end of this script, because the module
  // is asked only after Run has returned.
  ASSERT_EQ(Run("network off\nframes 3").message, "");
  EXPECT_EQ(network.InternetReachability(), Reachability::NotReachable);
  ASSERT_EQ(Run("network on").message, "");
  // Switching on brings back the answer of the function the module was created with.
  EXPECT_EQ(network.InternetReachability(), Reachability::ReachableViaLocalAreaNetwork);
}

// A game adds its own commands; they read their words, act on the engine and fail like any other.
TEST_F(ScriptCommandTest, AGamesOwnCommandsRunBesideTheBuiltInOnes) {
  ScriptOptions options{kStep, {}, {}};
  options.commands["light"] = [](Engine& e, ScriptLine& line) -> Result<void> {
    const std::optional<std::string_view> name = line.Next();
    if (!name || !line.AtEnd()) {
      return engine::Failure{"light takes one NAME"};
    }
    e.CreateObject(std::string(*name));
    return {};
  };
  ScriptRunner withGame(engine, options, dumped);
  EXPECT_EQ(withGame.Run("light Fire\nexpect active Fire\n", "camp.tgs").message, "");
  EXPECT_EQ(withGame.Run("frames 1\nlight\n", "camp.tgs").message,
            "camp.tgs:2: light takes one NAME");
  EXPECT_EQ(
      withGame.Run("douse Fire\n", "camp.tgs").message,
      "camp.tgs:1: unknown command 'douse'; commands: frames, wait, click, drag, key, touch, set, "
      "call, expect, dump, network, light");
  EXPECT_EQ(
      Failure("light Fire"),
      "lodge.tgs:1: unknown command 'light'; commands: frames, wait, click, drag, key, touch, set, "
      "call, expect, dump, network")
      << "a runner without the game's commands";
}

TEST_F(ScriptCommandTest, ExpectTextReadsALabelWhenItsPathNamesAnObjectElseTheStore) {
  Object& play = ButtonPanel("Play", {640, 360});
  engine.CreateObject("Label", &play).AddComponent<Text>().text = "Play now";
  Object& score = engine.CreateObject("Score");
  score.AddComponent<Text>().text = "";
  // The store has a key with the same name as the button, so the checks can tell which of the two
  // was read.
  store.SetString("Play", "stored");

  EXPECT_EQ(Run("expect text Play Play now\nexpect text Score\nexpect text Greeting").message,
            "lodge.tgs:3: expected text '' under 'Greeting', found no such key")
      << "a label below the button, an empty label, then a key that is not there";
  // Although the store holds exactly this text under Play, the object's label decides and there is
  // no second try with the store.
  EXPECT_EQ(Failure("expect text Play stored"),
            "lodge.tgs:1: expected 'Play/Label' to show 'stored', found 'Play now'");
  EXPECT_EQ(Failure("expect text Greeting hello"),
            "lodge.tgs:1: expected text 'hello' under 'Greeting', found no such key");
  score.SetActive(false);
  // An object that exists but is switched off is an error too, and the command does not go on to
  // look in the store.
  EXPECT_EQ(Failure("expect text Score"),
            "lodge.tgs:1: no active object at 'Score'; inactive: Score");
}

TEST_F(ScriptCommandTest, KeyGoesDownInTheNextFrameAndUpInTheOneAfter) {
  engine.CreateObject("Player").AddComponent<KeyWatch>();
  // The key command steps the two frames itself: after frame 1 the key goes down in frame 2 and up
  // in frame 3, which is why the count below is 3. The key's name is accepted in lower case.
  ASSERT_EQ(
      Run("frames 1\nkey o\nexpect log O down in frame 2\nexpect log O up in frame 3").message, "");
  EXPECT_EQ(engine.Time().FrameCount(), 3u);
}

TEST_F(ScriptCommandTest, DumpListsActiveObjectsWithTheirDeclaredFields) {
  Object& camp = engine.CreateObject("Camp");
  camp.AddComponent<Marker>();
  Object& fire = engine.CreateObject("Fire", &camp);
  fire.AddComponent<Gauge>().label = "lit";
  // An inactive object has to be missing from the dump altogether.
  engine.CreateObject("Ashes", &camp).SetActive(false);
  ASSERT_EQ(Run("dump").message, "");
  // Each level of the tree indents by two more blanks, and an object's components are listed ahead
  // of its children. Fields appear in the order Describe declares them, with null for an unset
  // reference and [] for an empty list.
  EXPECT_EQ(dumped.str(),
            "scene Lodge\n"
            "Camp\n"
            "  - Marker\n"
            "  Fire\n"
            "    - Gauge count=0 level=0.5 armed=false label=lit spot=1 2 3 target=null "
            "partner=null herd=[]\n");
}

}  // namespace
}  // namespace engine::test
