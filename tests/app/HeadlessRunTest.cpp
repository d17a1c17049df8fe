#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ResultText.h"
#include "RunTallgrass.h"
#include "ScratchFolder.h"
#include "app/Product.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

namespace app::test {
namespace {

using engine::Engine;
using engine::KeyValueStore;
using engine::kRunFailed;
using engine::test::ScratchFolder;

// Gives back at most the first `count` lines, fewer when the text is shorter. Each gets a newline,
// even a last line that had none.
std::string Lines(const std::string& text, std::size_t count) {
  std::istringstream in(text);
  std::string line;
  std::string first;
  for (std::size_t i = 0; i < count && std::getline(in, line); ++i) {
    first += line + "\n";
  }
  return first;
}

// Counts newline characters, so a last line without one is not counted. A result of 1 therefore
// means one finished line and not just some text.
std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class HeadlessRunTest : public testing::Test {
 protected:
  std::string Data() const { return folder.Path().string(); }
  // The stream is a temporary that closes at the end of its statement, so the script is complete
  // on disk before a run reads it. A file of the same name is replaced.
  std::string WriteScript(const std::string& name, const std::string& text) {
    const std::filesystem::path file = folder.Path() / name;
    std::ofstream(file) << text;
    return file.string();
  }

  ScratchFolder folder;
};

TEST_F(HeadlessRunTest, RunsTheFirstSceneForTheGivenTimeAndCommitsOnQuit) {
  const Outcome run =
      RunTallgrass({"--headless", "--seconds", "1", "--step", "0.1", "--data-dir", Data()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Lines(run.out, 2),
            "Headless run: seed 1, step 0.1 s, save folder '" + Data() + "'\nThe fire is lit\n");
  // 1 s in steps of 0.1 s must make exactly 10 frames, although 0.1 has no exact binary form and
  // adding it ten times does not give exactly 1.
  EXPECT_EQ(StoredInt(folder.Path(), "frames"), 10);

  // The same save folder is used again, yet the count becomes 30 and not 40: each run stores its
  // own frames over the old value. 0.5 s at 60 steps a second gives the 30.
  ASSERT_EQ(RunTallgrass({"--headless", "--seconds", "0.5", "--data-dir", Data()}).status, 0);
  EXPECT_EQ(StoredInt(folder.Path(), "frames"), 30) << "the default step is 1/60 s";
}

TEST_F(HeadlessRunTest, WithoutADisplayTheFirstLineSaysSoAndTheRunIsHeadless) {
  // No display server to be found, whatever the machine running the tests has.
  const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  // Copied into a string because the pointer getenv returns may not survive the unsetenv below.
  const std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const Outcome run = RunTallgrass({"--seconds", "0", "--data-dir", Data()});
  // The environment belongs to the whole process, so it is put back before the first ASSERT, which
  // would leave the test at once and keep the variables unset for later ones. A variable that was
  // unset or empty before stays unset.
  if (!display.empty()) {
    setenv("DISPLAY", display.c_str(), 1);
  }
  if (!wayland.empty()) {
    setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  }
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string first = Lines(run.out, 1);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // line begins with this text. The middle of the line is left open, as the reason given there may
  // differ.
  EXPECT_EQ(first.rfind("tallgrass: no display", 0), 0u) << first;
  EXPECT_NE(first.find(", running headless\n"), std::string::npos) << first;
  EXPECT_NE(run.out.find("Headless run: seed 1"), std::string::npos);
}

TEST_F(HeadlessRunTest, AScreenshotNeedsAWindow) {
  const Outcome run =
      RunTallgrass({"--headless", "--screenshot", Data() + "/shot.png", "--data-dir", Data()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tallgrass: --screenshot needs a window; this run is headless\n");
  // The request is refused as a whole and leaves no image behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(Data() + "/shot.png"));
}

TEST_F(HeadlessRunTest, AScreenshotNeedsAFileName) {
  // Checked before any window opens: an empty name would end a windowed run writing nothing.
  for (const char* mode : {"--headless", "--stats"}) {
    SCOPED_TRACE(mode);
    const Outcome run =
        RunTallgrass({mode, "--seconds", "0", "--screenshot", "", "--data-dir", Data()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--screenshot: must name a file"), std::string::npos) << run.err;
  }
}

TEST_F(HeadlessRunTest, TheSeedDecidesTheRandomDraws) {
  // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot stand in a lambda
  // that returns one. Each call stores its draw over the last, so the value is read before the
  // next run.
  const auto drawWith = [this](const std::string& seed) {
    EXPECT_EQ(RunTallgrass({"--headless", "--seconds", "0.1", "--seed", seed, "--data-dir", Data()})
                  .status,
              0);
    return StoredInt(folder.Path(), "draw");
  };
  const std::int32_t first = drawWith("42");
  EXPECT_EQ(drawWith("42"), first);
  EXPECT_NE(drawWith("43"), first);
}

TEST_F(HeadlessRunTest, TheLogFileIsAppendedOneLinePerLogLine) {
  const std::string log = (folder.Path() / "run.log").string();
  // Both runs write to one log file. The expected text is the same start twice over, so a second
  // run that truncated the file would fail.
  for (int run = 0; run < 2; ++run) {
    // With 0 seconds no time is played, but the two start-up lines are still logged, which keeps
    // the expected text short.
    ASSERT_EQ(
        RunTallgrass({"--headless", "--seconds", "0", "--log", log, "--data-dir", Data() + "/save"})
            .status,
        0);
  }
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string start = "Headless run: seed 1, step 0.0166667 s, save folder '" + Data() +
                            "/save'\nThe fire is lit\n";
  EXPECT_EQ(text.str(), start + start);

  // Parent folders are not created for the log, so a missing one ends the run with the system's
  // own reason in the message.
  const Outcome refused = RunTallgrass({"--headless", "--log", Data() + "/no/such/dir/run.log"});
  EXPECT_EQ(refused.status, kRunFailed);
  EXPECT_EQ(refused.err, "tallgrass: cannot open the log file '" + Data() +
                             "/no/such/dir/run.log': No such file or directory\n");
}

TEST_F(HeadlessRunTest, ALogFileThatCannotBeWrittenIsReportedOnceAndFailsTheRun) {
  // On Linux /dev/full opens normally and then fails each write as if the disk were full, so this
  // gets past the check for a log that cannot be opened.
  const Outcome full = RunTallgrass(
      {"--headless", "--seconds", "0.1", "--log", "/dev/full", "--data-dir", Data() + "/save"});
  EXPECT_EQ(full.status, kRunFailed);
  // The run logs more than one line, so comparing the whole error text also shows that later
  // failed writes add nothing to it.
  EXPECT_EQ(full.err,
            "tallgrass: cannot write the log file '/dev/full': No space left on device\n");
  // 0.1 s at 1/60 s a step makes 6 frames. A broken log changes the exit status but neither stops
  // the game nor keeps it from saving.
  EXPECT_EQ(StoredInt(folder.Path() / "save", "frames"), 6) << "the run itself went on";
}

TEST_F(HeadlessRunTest, AScriptDrivesTheRunAndItsFailureIsOneLineWithFileAndLine) {
  const std::string passing = WriteScript("pass.tgs",
                                          "expect scene Camp\n"
                                          "expect log The fire is lit\n"
                                          "frames 4\n"
                                          "set int Coins 1000\n");
  const Outcome passed = RunTallgrass({"--headless", "--script", passing, "--data-dir", Data()});
  EXPECT_EQ(passed.status, 0) << passed.err;
  EXPECT_EQ(passed.err, "");
  // The value set by the script's last line is found after the run, so a script run commits its
  // store at the end as a timed one does.
  EXPECT_EQ(StoredInt(folder.Path(), "Coins"), 1000);
  EXPECT_EQ(StoredInt(folder.Path(), "frames"), 4) << "a script run steps only what it asks";

  const std::string failing = WriteScript("fail.tgs", "frames 1\nexpect scene MainMenu\n");
  const Outcome failed = RunTallgrass({"--headless", "--script", failing, "--data-dir", Data()});
  EXPECT_EQ(failed.status, kRunFailed);
  EXPECT_EQ(failed.err, failing + ":2: expected scene 'MainMenu', found 'Camp'\n");

  // A script that cannot be read is a bad argument: nothing runs.
  const struct {
    std::string script;
    std::string why;
  } unreadable[] = {{Data() + "/none.tgs", "No such file or directory"},
                    {Data(), "Is a directory"}};
  for (const auto& c : unreadable) {
    const Outcome refused =
        RunTallgrass({"--headless", "--script", c.script, "--data-dir", Data()});
    // A different status from the failed expectation above: an unreadable script counts as a wrong
    // argument, a failed expectation as a failed run.
    EXPECT_EQ(refused.status, kBadCommandLine) << c.script;
    EXPECT_EQ(refused.err, "tallgrass: " + c.script + ": cannot read the script: " + c.why + "\n");
    EXPECT_EQ(refused.out, "") << "the run did not start";
  }
}

TEST_F(HeadlessRunTest, AStopSignalEndsTheRunAfterTheFrameInOrder) {
  struct Case {
    int signal;
    bool script;
  };
  // A closed terminal, a quit key, a timer or a user signal stops the run as SIGTERM does.
  for (const Case& c : {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGINT, true},
                        Case{SIGHUP, false}, Case{SIGQUIT, true}, Case{SIGUSR1, false},
                        Case{SIGUSR2, false}, Case{SIGALRM, true}, Case{SIGPIPE, false}}) {
    // The script asks for 200 frames, so a count of 3 can only come from the signal, which breaks
    // off a `frames` command in the middle as well.
    const std::string script = WriteScript("long.tgs", "frames 100\nframes 100\n");
    const Outcome run =
        c.script ? RunTallgrass({"--headless", "--script", script, "--data-dir", Data()},
                                TrackerGame(3, c.signal))
                 : RunTallgrass({"--headless", "--data-dir", Data()}, TrackerGame(3, c.signal));
    // Follows the shell's convention of 128 plus the signal number: SIGINT is 2 and gives 130,
    // SIGTERM is 15 and gives 143.
    EXPECT_EQ(run.status, 128 + c.signal) << "signal " << c.signal;
    EXPECT_EQ(StoredInt(folder.Path(), "frames"), 3) << "stopped after frame 3 and committed";
    EXPECT_NE(run.out.find("Stopping on signal " + std::to_string(c.signal)), std::string::npos);
  }
}

TEST_F(HeadlessRunTest, ScriptsSeeTheLinesLoggedWhileTheRunStarted) {
  // Puts plain text where the preferences file belongs, so opening the store has to log a warning
  // before the first scene and the script begin.
  std::ofstream(folder.Path() / KeyValueStore::kFileName) << "not a database at all";
  const std::string script = WriteScript("aside.tgs",
                                         "expect log-contains is not a valid store\n"
                                         "expect log-contains Headless run: seed 1\n"
                                         "expect log The fire is lit\n");
  const Outcome run = RunTallgrass({"--headless", "--script", script, "--data-dir", Data()});
  // The unreadable preferences cost only a warning; the run goes on and ends with status 0.
  EXPECT_EQ(run.status, 0) << run.err;
  // The warning comes even before the headless header line, as the store is opened first.
  EXPECT_EQ(run.out.rfind("warning: Preferences file '", 0), 0u) << run.out;
}

TEST_F(HeadlessRunTest, AHeldSaveFolderEndsTheRunWithOneLineAndLeavesTheFileAlone) {
  engine::Log log;
  // While this store object lives the folder is taken, and the run below has to find it so.
  auto held = KeyValueStore::Open(folder.Path(), StoreOptions(), log);
  ASSERT_TRUE(held) << engine::test::ErrorOf(held);
  (*held)->SetInt("frames", 77);
  // Saved before the run, so that 77 is on disk and a run that wrote its own frame count would be
  // noticed.
  ASSERT_TRUE((*held)->Save());

  const Outcome run = RunTallgrass({"--headless", "--data-dir", Data()});
  EXPECT_EQ(run.status, kRunFailed);
  // Refused before the header line is logged, so the one error line is all there is to see.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(LineCount(run.err), 1u) << run.err;
  EXPECT_NE(run.err.find("tallgrass: the save folder '" + Data() + "'"), std::string::npos)
      << run.err;
  // Lets go of the folder first; only then is the value on disk read back.
  held->reset();
  EXPECT_EQ(StoredInt(folder.Path(), "frames"), 77);
}

TEST_F(HeadlessRunTest, AFirstSceneThatIsNotRegisteredIsAStartUpError) {
  // Registration succeeds but adds no scene, so the run gets as far as looking for its default
  // first scene, Camp, and fails there.
  const engine::Game game = WithScenes([](Engine&) { return engine::Result<void>(); });
  const Outcome run = RunTallgrass({"--headless", "--data-dir", Data()}, game);
  EXPECT_EQ(run.status, kRunFailed);
  EXPECT_EQ(run.err, "tallgrass: the first scene 'Camp' is not registered\n");
}

TEST_F(HeadlessRunTest, SceneOpensTheNamedSceneInsteadOfTheFirstOne) {
  // Both scenes are empty and differ only in name, so the script's expectation rests on which of
  // them was opened.
  const engine::Game game = WithScenes([](Engine& e) -> engine::Result<void> {
    e.RegisterScene("Camp", [](Engine&) {});
    e.RegisterScene("Lake", [](Engine&) {});
    return {};
  });
  const std::string script = WriteScript("lake.tgs", "expect scene Lake\n");
  const Outcome lake = RunTallgrass(
      {"--headless", "--scene", "Lake", "--script", script, "--data-dir", Data()}, game);
  EXPECT_EQ(lake.status, 0) << lake.err;

  // The error names the scene asked for, not Camp: an unknown name does not fall back to the
  // default.
  const Outcome nowhere =
      RunTallgrass({"--headless", "--scene", "Nowhere", "--data-dir", Data()}, game);
  EXPECT_EQ(nowhere.status, kRunFailed);
  EXPECT_EQ(nowhere.err, "tallgrass: the first scene 'Nowhere' is not registered\n");
}

TEST_F(HeadlessRunTest, BadGameDataStopsTheRunBeforeAnythingIsPlayed) {
  // Registering scenes is where game data is read, so a Failure from it ends the run. Its text
  // reaches the user unchanged behind the program's name.
  const engine::Game game = WithScenes([](Engine&) -> engine::Result<void> {
    return engine::Failure{"levels.json: world.size: must be a number"};
  });
  const Outcome run = RunTallgrass({"--headless", "--data-dir", Data()}, game);
  EXPECT_EQ(run.status, kRunFailed);
  EXPECT_EQ(run.err, "tallgrass: levels.json: world.size: must be a number\n");
}

TEST(CommandLineTest, BadValuesGiveOneErrorLineAndANonZeroStatus) {
  ScratchFolder folder;
  const std::string data = folder.Path().string();
  // Besides plain nonsense the list holds limits: a step of 1e-300 would need more frames for one
  // second than can be counted, 1e-9 is refused even without a duration, and 18446744073709551616
  // is 2^64, one more than an unsigned 64-bit seed can hold. The prefs lines have a missing
  // action, a missing value, an unknown type and an extra word.
  const std::vector<std::string> cases[] = {
      {"--step", "0"},
      {"--step", "-0.5"},
      {"--step", "nan"},
      {"--step", "fast"},
      {"--seconds", "-1"},
      {"--seconds", "inf"},
      {"--step", "1e-300", "--seconds", "1"},
      {"--step", "1e-9"},
      {"--seed", "-1"},
      {"--seed", "12x"},
      {"--seed", "18446744073709551616"},
      {"--assets", data + "/missing"},
      {"--windowed"},
      {"--data-dir", data, "prefs"},
      {"--data-dir", data, "prefs", "set", "int", "Coins"},
      {"--data-dir", data, "prefs", "set", "bool", "Sound", "1"},
      {"--data-dir", data, "prefs", "list", "extra"},
  };
  for (const auto& args : cases) {
    const Outcome run = RunTallgrass(args);
    // Joins the arguments for the failure messages, since one loop body checks all the cases.
    std::string shown;
    for (const std::string& arg : args) {
      shown += arg + " ";
    }
    EXPECT_EQ(run.status, kBadCommandLine) << shown;
    EXPECT_EQ(run.out, "") << shown;
    // Exactly one finished line: a wrong argument brings no usage text and no second complaint.
    EXPECT_EQ(LineCount(run.err), 1u) << shown << run.err;
    EXPECT_EQ(run.err.rfind("tallgrass: ", 0), 0u) << shown << run.err;
  }
  // Several cases name this folder as the save folder, so it would hold a file had one of them got
  // as far as opening its store.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "nothing ran";
}

}  // namespace
}  // namespace app::test
