/*
 * Runs the prefs subcommand in-process against a scratch folder and checks its exit status, its
 * printed text and what is left in the store. Each call of the fixture's helper is a complete
 * command line, so a later call sees the work of an earlier one through the folder. Some checks go
 * round the command and look at the folder itself, with StoredInt or by asking whether the store
 * file exists. The last test forks a child that keeps the store open, and two pipes keep the two
 * processes in step.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "RunTallgrass.h"
#include "ScratchFolder.h"
#include "app/PrefsCommand.h"
#include "app/Product.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace app::test {
namespace {

using engine::KeyValueStore;
using engine::test::ScratchFolder;

class PrefsCommandTest : public testing::Test {
 protected:
  Outcome Prefs(std::vector<std::string> args) {
    // The folder option goes ahead of the subcommand, so {"list"} becomes --data-dir <folder>
    // prefs list. The vector is taken by value, which leaves the caller's own list unchanged.
    args.insert(args.begin(), {"--data-dir", folder.Path().string(), "prefs"});
    return RunTallgrass(args);
  }
  bool StoreFileExists() const {
    return std::filesystem::exists(folder.Path() / KeyValueStore::kFileName);
  }

  ScratchFolder folder;
};

TEST_F(PrefsCommandTest, SetListGetDeleteAndResetWorkOnTheSavedStore) {
  ASSERT_EQ(Prefs({"set", "int", "Coins", "1500"}).status, 0);
  ASSERT_EQ(Prefs({"set", "int", "Level", "-3"}).status, 0) << "a negative number is a value";
  ASSERT_EQ(Prefs({"set", "float", "Volume", "0.75"}).status, 0);
  ASSERT_EQ(Prefs({"set", "text", "Name", "Grey\tWolf \\ Lodge\n"}).status, 0);
  ASSERT_EQ(Prefs({"set", "text", "Coins Spent", "--", "--all"}).status, 0)
      << "a key with a space, a value that looks like an option after --";

  // The expected lines are in key order, not in the order of the set calls: "Coins Spent" was
  // stored last. Tabs, backslashes and newlines inside a value are escaped, so an entry stays one
  // line of three tab-separated fields.
  const Outcome listed = Prefs({"list"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "Coins\tint\t1500\n"
            "Coins Spent\ttext\t--all\n"
            "Level\tint\t-3\n"
            "Name\ttext\tGrey\\tWolf \\\\ Lodge\\n\n"
            "Volume\tfloat\t0.75\n");
  // Two newlines end the output: one belongs to the stored value, the other is added by get.
  EXPECT_EQ(Prefs({"get", "Name"}).out, "Grey\tWolf \\ Lodge\n\n") << "get prints the bare value";
  EXPECT_EQ(Prefs({"get", "Volume"}).out, "0.75\n");

  ASSERT_EQ(Prefs({"delete", "Coins"}).status, 0);
  // StoredInt gives -1 for an absent key but also for a store that will not open; reading Level as
  // -3 next rules out the second.
  EXPECT_EQ(StoredInt(folder.Path(), "Coins"), -1);
  EXPECT_EQ(StoredInt(folder.Path(), "Level"), -3);
  ASSERT_EQ(Prefs({"reset"}).status, 0);
  EXPECT_EQ(Prefs({"list"}).out, "");
}

TEST_F(PrefsCommandTest, AnAbsentKeyIsAnErrorLine) {
  // Another key is stored first, so the refusals below are about the missing key and not about a
  // missing store.
  ASSERT_EQ(Prefs({"set", "int", "Coins", "5"}).status, 0);
  for (const char* action : {"get", "delete"}) {
    const Outcome absent = Prefs({action, "Gold"});
    EXPECT_EQ(absent.status, kPrefsRefused) << action;
    EXPECT_EQ(absent.out, "");
    EXPECT_EQ(absent.err, "tallgrass: no preference 'Gold'\n");
  }
}

TEST_F(PrefsCommandTest, BadNumbersAreRefusedBeforeTheStoreIsOpened) {
  struct Case {
    const char* kind;
    const char* value;
    const char* error;
  };
  // 2147483648 is one more than the largest 32-bit int, and 1e99 is a well-formed decimal that is
  // too large for a float.
  const Case cases[] = {
      {"int", "1.5", "'1.5' is not a whole number from -2147483648 to 2147483647"},
      {"int", "2147483648", "'2147483648' is not a whole number from -2147483648 to 2147483647"},
      {"int", "", "'' is not a whole number from -2147483648 to 2147483647"},
      {"int", "0x10", "'0x10' is not a whole number from -2147483648 to 2147483647"},
      {"float", "abc", "'abc' is not a finite decimal number"},
      {"float", "1e99", "'1e99' is not a finite decimal number"},
      {"float", "nan", "'nan' is not a finite decimal number"},
      {"float", "inf", "'inf' is not a finite decimal number"},
  };
  for (const Case& c : cases) {
    const Outcome refused = Prefs({"set", c.kind, "Coins", c.value});
    EXPECT_EQ(refused.status, kPrefsBadValue) << c.value;
    EXPECT_EQ(refused.err, std::string("tallgrass: ") + c.error + "\n");
  }
  // The folder is new for this test, so a store file could only have come from one of the refused
  // commands.
  EXPECT_FALSE(StoreFileExists());
}

TEST_F(PrefsCommandTest, ReadingAFolderWithoutAStoreCreatesNothing) {
  const Outcome listed = Prefs({"list"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "");
  EXPECT_EQ(Prefs({"get", "Coins"}).status, kPrefsRefused);
  EXPECT_FALSE(StoreFileExists());
}

// Another game process holds the folder: a child that opens the store and waits to be told to go.
TEST_F(PrefsCommandTest, EveryActionIsRefusedWhileAnotherProcessHoldsTheFolder) {
  ASSERT_EQ(Prefs({"set", "int", "Coins", "5"}).status, 0);
  // The child reports on `ready` with one byte. Nothing is ever written to `release`: closing its
  // write end is the signal to go.
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    ::close(release[1]);  // else the child would hold its own release pipe open
    engine::Log log;
    // `held` stays in scope while the child blocks in read, which keeps the store open. The child
    // then leaves through _exit, so it neither returns into the test runner nor runs the parent's
    // exit handlers.
    auto held = KeyValueStore::Open(folder.Path(), StoreOptions(), log);
    const char opened = held ? 'y' : 'n';
    (void)!::write(ready[1], &opened, 1);
    char ignored;
    (void)!::read(release[0], &ignored, 1);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char opened = 0;
  // Blocks until the child has tried to open the store. The parent has closed its own copy of the
  // write end, so a child that dies early gives end of file here instead of a hang.
  ASSERT_EQ(::read(ready[0], &opened, 1), 1);
  ASSERT_EQ(opened, 'y');

  const std::vector<std::vector<std::string>> actions = {
      {"list"}, {"get", "Coins"}, {"set", "int", "Coins", "9"}, {"delete", "Coins"}, {"reset"}};
  for (const auto& action : actions) {
    const Outcome refused = Prefs(action);
    EXPECT_EQ(refused.status, kPrefsRefused) << action[0];
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "tallgrass: the save folder '" + folder.Path().string() +
                               "' is in use by another Tallgrass process (pid " +
                               std::to_string(child) + ")\n")
        << action[0];
  }
  ::close(release[1]);
  int status = 0;
  // The release pipe must be closed before this wait, or both processes would block forever.
  // Waiting also makes sure the holder is gone before StoredInt opens the store.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(ready[0]);
  // Still 5, so neither the set to 9, the delete nor the reset got through.
  EXPECT_EQ(StoredInt(folder.Path(), "Coins"), 5);
}

}  // namespace
}  // namespace app::test
