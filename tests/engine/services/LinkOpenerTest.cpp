// Which links reach the browser, and how the desktop backend hands them over.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/DesktopLinkBackend.h"
#include "engine/services/HeadlessLinkBackend.h"
#include "engine/services/LinkOpener.h"

namespace engine {
namespace {

struct LinkCase {
  std::string url;
  bool openable;
};

// Goes through LinkForLog instead of printing the raw link, since some cases hold newlines, a tab,
// a NUL or non-ASCII bytes.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << '"' << LinkForLog(c.url) << '"'; }

class LinkValidationTest : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkValidationTest, OnlyWebLinksWithAHostAreOpenable) {
  EXPECT_EQ(IsOpenableLink(GetParam().url), GetParam().openable);
}

// The port rows accept 443 and 8080 but refuse an empty port, 0, 99999 and anything with a letter
// in it. The row with the NUL passes its length, 19 characters up to the slash plus 5, because a
// plain literal would end at the NUL and turn into an acceptable link.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkValidationTest,
    testing::Values(
        LinkCase{"https://tallgrass.example/privacy", true},
        LinkCase{"http://tallgrass.example", true}, LinkCase{"HTTPS://ok.example", true},
        LinkCase{"hTtP://ok.example/a?b=c#d", true},
        LinkCase{"https://user@ok.example:8080/x", true},
        LinkCase{"https://ok.example:/x", false}, LinkCase{"https://ok.example:99999/", false},
        LinkCase{"https://ok.example:0/", false},
        LinkCase{"https://[2001:db8::1]:443/", true}, LinkCase{"https://ok.example?q=1", true},
        // Shell syntax is harmless when no shell is involved; it stays part of the link.
        LinkCase{"https://ok.example/?q=$(reboot);x='y'&z=`id`", true}, LinkCase{"", false},
        LinkCase{"javascript:alert(1)", false}, LinkCase{"file:///etc/passwd", false},
        LinkCase{"data:text/html,<b>hi</b>", false}, LinkCase{"ftp://ok.example", false},
        LinkCase{"httpx://ok.example", false}, LinkCase{"https//ok.example", false},
        LinkCase{"http:/x", false}, LinkCase{"http://", false}, LinkCase{"http:///path", false},
        LinkCase{"https://:443/", false}, LinkCase{"https://user@/", false},
        LinkCase{"https://ok.example:80a/", false}, LinkCase{"https://ok.example:123456/", false},
        LinkCase{"https://[::1/", false}, LinkCase{"https://ok.exa%6Dple/", false},
        LinkCase{"https://ok.example/a b", false}, LinkCase{" https://ok.example", false},
        LinkCase{"https://ok.example/\nSet-Cookie: x", false},
        LinkCase{"https://ok.example/\tx", false}, LinkCase{"https://ok.example/\x7f", false},
        LinkCase{"https://ok.example/caf\xc3\xa9", false},
        LinkCase{std::string("https://ok.example/\0evil", 24), false},
        LinkCase{"-oProxyCommand=reboot https://ok.example", false}, LinkCase{"--help", false}));

class LinkOpenerTest : public testing::Test {
 protected:
  LinkOpenerTest() {
    auto backend = std::make_unique<HeadlessLinkBackend>(engine_.GetLog());
    // The raw pointer is taken before the move, because afterwards the opener owns the backend and
    // the local pointer is empty. It stays usable as long as the opener keeps that backend.
    backend_ = backend.get();
    opener_ = &engine_.AddModule(std::make_unique<LinkOpener>(engine_, std::move(backend)));
  }

  Engine engine_;
  // Built from the engine's log, so it has to be declared after engine_. It is ready before the
  // constructor body runs and is destroyed before the engine.
  LogCapture log_{engine_.GetLog()};
  HeadlessLinkBackend* backend_ = nullptr;
  LinkOpener* opener_ = nullptr;
};

TEST_F(LinkOpenerTest, OpensAcceptedLinksThroughTheBackend) {
  EXPECT_TRUE(opener_->OpenLink("https://tallgrass.example/more-games"));
  EXPECT_EQ(backend_->Opened(), std::vector<std::string>{"https://tallgrass.example/more-games"});
  // Expects exactly one line, so the opener and its backend must not both announce the same link.
  EXPECT_EQ(log_.Count("Opening link: https://tallgrass.example/more-games"), 1);
}

TEST_F(LinkOpenerTest, RefusesOtherLinksOnOneLogLine) {
  EXPECT_FALSE(opener_->OpenLink("javascript:alert(1)"));
  // Written out raw, the newline would make the rest of the link look like a separate log entry
  // about a link that was opened.
  EXPECT_FALSE(opener_->OpenLink("https://ok.example/\nOpening link: https://evil.example"));
  EXPECT_TRUE(backend_->Opened().empty());
  // An assert, not an expect, since the lines below index into the list. Two refusals must give
  // two entries, even though one link contains a newline.
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_EQ(log_.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log_.Lines()[0].text, "Refused to open link: javascript:alert(1)");
  // The newline appears as \x0A and each space inside the link as \x20, which keeps the whole
  // refusal on one line.
  EXPECT_EQ(log_.Lines()[1].text,
            "Refused to open link: https://ok.example/\\x0AOpening\\x20link:\\x20"
            "https://evil.example");
}

TEST(LinkOpenerDefaultTest, WithoutABackendItRecordsInsteadOfOpening) {
  Engine engine;
  LogCapture log(engine.GetLog());
  LinkOpener opener(engine);
  EXPECT_TRUE(opener.OpenLink("https://ok.example"));
  EXPECT_TRUE(log.Contains("Opening link: https://ok.example"));
}

// Polls until `done` holds; the deadline only keeps a broken run from hanging.
bool WaitFor(const std::function<bool()>& done) {
  // The steady clock does not jump when the system time is changed, so the limit stays at 20
  // seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Checks once more after the deadline, as the condition may have come true during the last
  // sleep.
  return done();
}

// Processes (zombies included) whose parent is this test process.
std::vector<int> ChildProcesses() {
  std::vector<int> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    // Process folders under /proc have purely numeric names; entries such as "self" are skipped.
    if (pid.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    // stdio rather than streams: a process may vanish while its stat is read.
    std::FILE* file = std::fopen((entry.path() / "stat").c_str(), "r");
    // The process ended between the listing and the open, so it no longer counts.
    if (file == nullptr) {
      continue;
    }
    char stat[512] = {};
    const bool read = std::fgets(stat, sizeof(stat), file) != nullptr;
    std::fclose(file);
    // The second field is the program name in parentheses, which may itself contain spaces or a
    // closing one, so parsing starts after the last ')'. From "42 (a) b) S 7" this reads state S
    // and parent 7.
    const char* afterName = read ? std::strrchr(stat, ')') : nullptr;
    char state = 0;
    int parent = 0;
    if (afterName != nullptr && std::sscanf(afterName + 1, " %c %d", &state, &parent) == 2 &&
        parent == ::getpid()) {
      children.push_back(std::stoi(pid));
    }
  }
  return children;
}

std::string ReadAll(const std::filesystem::path& file) {
  // Binary mode and stream buffer iterators keep every byte, including NULs and whitespace.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DesktopLinkBackendTest, PassesTheLinkAsOneArgumentAndLeavesNoZombie) {
  test::ScratchFolder folder;
  const std::filesystem::path record = folder.Path() / "args";
  // Must be set before Open, since the launched program inherits the environment as it is at that
  // moment and learns from it where to write.
  ASSERT_EQ(::setenv("TG_RECORD_ARGS_TO", record.c_str(), 1), 0);
  Log log;
  LogCapture lines(log);
  DesktopLinkBackend backend(log, TG_RECORD_ARGS_PROGRAM);
  // A shell would expand, split or redirect several parts of this link, so any shell on the way
  // would change the recorded argument.
  const std::string url = "https://ok.example/?q=$(touch${IFS}pwned);x='y'&z=`id`|w>v";

  ASSERT_TRUE(backend.Open(url));
  // The file's existence is enough to wait for: the recorder writes to a ".part" file and renames
  // it when complete, so the read below cannot catch half of it.
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(record); }));
  // One NUL at the end means one argument. A link split in two would leave another NUL in the
  // middle.
  EXPECT_EQ(ReadAll(record), url + '\0');
  // Polled because the launcher may still be exiting after its rename. An exited child stays
  // listed in /proc until its parent waits for it, so an empty list proves that it was reaped.
  EXPECT_TRUE(WaitFor([] { return ChildProcesses().empty(); })) << "the launcher was not reaped";
  EXPECT_TRUE(lines.Contains("Opening link: " + url));
  ::unsetenv("TG_RECORD_ARGS_TO");
}

TEST(DesktopLinkBackendTest, ReportsALauncherThatCannotStart) {
  Log log;
  LogCapture lines(log);
  DesktopLinkBackend backend(log, "/nonexistent/tg-link-launcher");
  // The failed start has to come back as the result of Open itself, not only as a log line.
  EXPECT_FALSE(backend.Open("https://ok.example"));
  ASSERT_EQ(lines.Lines().size(), 1u);
  EXPECT_EQ(lines.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(lines.Contains("Could not start /nonexistent/tg-link-launcher"));
}

TEST(DesktopLinkBackendTest, RefusesLinksThatCouldBecomeOptions) {
  Log log;
  LogCapture lines(log);
  DesktopLinkBackend backend(log, TG_RECORD_ARGS_PROGRAM);
  // No LinkOpener stands in front here, so the backend has to do its own check. With a leading
  // dash the launcher could take the link for one of its options.
  EXPECT_FALSE(backend.Open("--help"));
  EXPECT_TRUE(lines.Contains("Refused to open link: --help"));
  // Checked without polling, since the refusal must come before any process is started.
  EXPECT_TRUE(ChildProcesses().empty());
}

}  // namespace
}  // namespace engine
