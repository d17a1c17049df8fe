// The store under the faults a player's machine produces: damaged files, a disk that refuses
// writes, a game killed mid-commit, and a second game started on the same save folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ResultText.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SetAside.h"
#include "engine/store/StoreModule.h"
#include "tests/engine/store/CommitLoop.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/engine/store/TestStoreOptions.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StoreFaultTest : public testing::Test {
 public:
  Result<std::unique_ptr<KeyValueStore>> Open() {
    return KeyValueStore::Open(folder.Path(), test::TestStoreOptions(), log);
  }

  fs::path DbPath() const { return folder.Path() / KeyValueStore::kFileName; }

  // A committed store big enough to span many pages, so damage inside it is not all free space.
  void CommitManyEntries() {
    auto opened = Open();
    ASSERT_TRUE(opened) << test::ErrorOf(opened);
    for (int index = 0; index < 400; ++index) {
      (*opened)->SetString("entry" + std::to_string(index), std::string(100, 'v'));
    }
    ASSERT_TRUE((*opened)->Save());
  }

  // Runs SQL on the store file directly, the way another program could have changed it.
  void RunSql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << text;
  }

  test::ScratchFolder folder;
  Log log;
  LogCapture capture{log};
};

// ---------------------------------------------------------------------------------------------
// A file that is not a valid store is kept aside byte for byte and replaced by a fresh store.

// `prefs.db.corrupt-YYYYMMDD-HHMMSS`, optionally followed by `-<n>`.
bool IsAsideName(std::string_view name) {
  constexpr std::string_view kPrefix = "prefs.db.corrupt-";
  constexpr std::string_view kStamp = "dddddddd-dddddd";
  if (!name.starts_with(kPrefix) || name.size() < kPrefix.size() + kStamp.size()) {
    return false;
  }
  name.remove_prefix(kPrefix.size());
  for (std::size_t i = 0; i < kStamp.size(); ++i) {
    bool digit = name[i] >= '0' && name[i] <= '9';
    if (kStamp[i] == 'd' ? !digit : name[i] != kStamp[i]) {
      return false;
    }
  }
  name.remove_prefix(kStamp.size());
  if (name.empty()) {
    return true;
  }
  return name.size() >= 2 && name[0] == '-' &&
         name.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

class DamagedFileTest;

struct DamageCase {
  const char* name;
  std::function<void(DamagedFileTest&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public StoreFaultTest, public testing::WithParamInterface<DamageCase> {
 public:
  void Truncate(std::uintmax_t size) { fs::resize_file(DbPath(), size); }

  void Overwrite(std::size_t offset, std::size_t count, char byte) {
    std::string bytes = test::ReadBytes(DbPath());
    ASSERT_LE(offset + count, bytes.size());
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, byte);
    test::WriteBytes(DbPath(), bytes);
  }

  static std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
      c = static_cast<char>(random() & 0xff);
    }
    return bytes;
  }
};

TEST_P(DamagedFileTest, IsKeptAsideAndReplacedByAFreshStore) {
  GetParam().damage(*this);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<std::string> suffixes = {"", "-wal", "-shm"};
  std::vector<std::optional<std::string>> before;
  for (const std::string& suffix : suffixes) {
    fs::path path = DbPath().string() + suffix;
    before.push_back(fs::exists(path) ? std::optional(test::ReadBytes(path)) : std::nullopt);
  }
  capture.Clear();

  {
    auto opened = Open();
    ASSERT_TRUE(opened) << test::ErrorOf(opened);
    EXPECT_TRUE((*opened)->Entries().empty());
    (*opened)->SetInt("level", 3);
    EXPECT_TRUE((*opened)->Save());
  }

  std::vector<fs::path> aside = test::FilesContaining(folder.Path(), ".corrupt-");
  fs::path copy = aside.empty() ? fs::path() : aside.front();
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(copy.parent_path(), folder.Path());
  EXPECT_TRUE(IsAsideName(copy.filename().string())) << copy;
  for (std::size_t i = 0; i < suffixes.size(); ++i) {
    fs::path moved = copy.string() + suffixes[i];
    if (before[i]) {
      ASSERT_TRUE(fs::exists(moved)) << moved;
      // The -shm file is only an index SQLite rebuilds from the WAL; it holds no entries.
      if (suffixes[i] != "-shm") {
        EXPECT_TRUE(test::ReadBytes(moved) == *before[i]) << "the copy changed: " << moved;
      }
    }
  }

  ASSERT_EQ(capture.Lines().size(), 1u);
  const LogLine& line = capture.Lines().front();
  RecordProperty("report", line.text);
  EXPECT_GE(line.level, LogLevel::Warning);
  EXPECT_NE(line.text.find(DbPath().string()), std::string::npos) << line.text;
  EXPECT_NE(line.text.find(copy.string()), std::string::npos) << line.text;

  // The fresh store is a normal store from now on: no second report, no second copy.
  capture.Clear();
  auto reopened = Open();
  ASSERT_TRUE(reopened) << test::ErrorOf(reopened);
  EXPECT_EQ((*reopened)->GetInt("level"), 3);
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(test::FilesContaining(folder.Path(), ".corrupt-"), aside);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFileTest,
    testing::Values(
        DamageCase{"GarbageBytes",
                   [](DamagedFileTest& d) {
                     test::WriteBytes(d.folder.Path() / "prefs.db",
                                      DamagedFileTest::Garbage(8192, 1));
                   }},
        DamageCase{"PlainText",
                   [](DamagedFileTest& d) {
                     test::WriteBytes(d.folder.Path() / "prefs.db", "level=3\nscore=120\n");
                   }},
        DamageCase{"GarbageWithCompanions",
                   [](DamagedFileTest& d) {
                     fs::path db = d.folder.Path() / "prefs.db";
                     test::WriteBytes(db, DamagedFileTest::Garbage(4096, 2));
                     test::WriteBytes(db.string() + "-wal", DamagedFileTest::Garbage(5000, 3));
                     test::WriteBytes(db.string() + "-shm", DamagedFileTest::Garbage(32768, 4));
                   }},
        DamageCase{"TruncatedInsideTheHeader",
                   [](DamagedFileTest& d) {
                     d.CommitManyEntries();
                     d.Truncate(60);
                   }},
        DamageCase{"TruncatedToHalf",
                   [](DamagedFileTest& d) {
                     d.CommitManyEntries();
                     d.Truncate(fs::file_size(d.DbPath()) / 2 / 4096 * 4096);
                   }},
        DamageCase{"TruncatedInsideTheLastPage",
                   [](DamagedFileTest& d) {
                     d.CommitManyEntries();
                     d.Truncate(fs::file_size(d.DbPath()) - 100);
                   }},
        DamageCase{"OverwrittenPage",
                   [](DamagedFileTest& d) {
                     d.CommitManyEntries();
                     d.Overwrite(4096, 4096, '\xa5');
                   }},
        DamageCase{"ForeignDatabase",
                   [](DamagedFileTest& d) {
                     d.RunSql("CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('x')");
                   }},
        DamageCase{"ForeignApplicationId",
                   [](DamagedFileTest& d) {
                     d.CommitManyEntries();
                     d.RunSql("PRAGMA application_id = 7");
                   }},
        DamageCase{"NewerLayoutVersion",
                   [](DamagedFileTest& d) {
                     d.CommitManyEntries();
                     d.RunSql("PRAGMA user_version = 2");
                   }},
        DamageCase{"ExtraTable",
                   [](DamagedFileTest& d) {
                     d.CommitManyEntries();
                     d.RunSql("CREATE TABLE extra (x)");
                   }},
        DamageCase{"UnreadableEntry",
                   [](DamagedFileTest& d) {
                     d.CommitManyEntries();
                     d.RunSql(
                         "PRAGMA ignore_check_constraints = ON; "
                         "INSERT INTO entries VALUES ('bad', 1, 'not a float')");
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(StoreFaultTest, AnEmptyFileIsAFirstStartNotDamage) {
  // What a game killed between creating the file and its first commit leaves behind.
  test::WriteBytes(DbPath(), "");
  auto opened = Open();
  ASSERT_TRUE(opened) << test::ErrorOf(opened);
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_TRUE(test::FilesContaining(folder.Path(), ".corrupt-").empty());
}

TEST_F(StoreFaultTest, DamageTwiceKeepsBothCopies) {
  // Both copies usually get the same second in their name; the second must not replace the first.
  for (const char* contents : {"first damaged file", "second damaged file"}) {
    test::WriteBytes(DbPath(), contents);
    auto opened = Open();
    ASSERT_TRUE(opened) << test::ErrorOf(opened);
  }
  std::vector<std::string> copies;
  for (const fs::path& path : test::FilesContaining(folder.Path(), ".corrupt-")) {
    std::string name = path.filename().string();
    bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (!companion) {
      copies.push_back(test::ReadBytes(path));
    }
  }
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

// SetAside picks the first name free for the file and every companion, and never replaces.
struct AsideNameCase {
  const char* name;
  std::vector<std::string> taken;
  std::string expected;
};

void PrintTo(const AsideNameCase& c, std::ostream* out) { *out << c.name; }

class SetAsideTest : public testing::TestWithParam<AsideNameCase> {};

TEST_P(SetAsideTest, PicksAFreeNameAndMovesTheCompanions) {
  test::ScratchFolder folder;
  fs::path file = folder.Path() / "prefs.db";
  test::WriteBytes(file, "main");
  test::WriteBytes(file.string() + "-wal", "wal");
  for (const std::string& name : GetParam().taken) {
    test::WriteBytes(folder.Path() / name, "taken " + name);
  }

  const Result<fs::path> aside = SetAside(file, "20240102-030405");

  ASSERT_TRUE(aside) << test::ErrorOf(aside);
  const fs::path& moved = *aside;
  EXPECT_EQ(moved, folder.Path() / GetParam().expected);
  EXPECT_EQ(test::ReadBytes(moved), "main");
  EXPECT_EQ(test::ReadBytes(moved.string() + "-wal"), "wal");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  for (const std::string& name : GetParam().taken) {
    EXPECT_EQ(test::ReadBytes(folder.Path() / name), "taken " + name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, SetAsideTest,
    testing::Values(AsideNameCase{"NothingTaken", {}, "prefs.db.corrupt-20240102-030405"},
                    AsideNameCase{"NameTaken",
                                  {"prefs.db.corrupt-20240102-030405"},
                                  "prefs.db.corrupt-20240102-030405-1"},
                    AsideNameCase{"OnlyACompanionNameTaken",
                                  {"prefs.db.corrupt-20240102-030405-shm"},
                                  "prefs.db.corrupt-20240102-030405-1"},
                    AsideNameCase{"SeveralTaken",
                                  {"prefs.db.corrupt-20240102-030405",
                                   "prefs.db.corrupt-20240102-030405-1-wal"},
                                  "prefs.db.corrupt-20240102-030405-2"}),
    [](const testing::TestParamInfo<AsideNameCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// A disk that refuses writes.
//
// Tests run as root, where permission bits do not stop writes, and an open file keeps working
// after its folder is made read-only anyway. A file-size limit (RLIMIT_FSIZE) does stop them:
// the kernel fails every write past the limit with EFBIG, the same path a full disk takes
// (ENOSPC), through SQLite's real I/O. SIGXFSZ is ignored meanwhile so the write fails instead
// of the process being killed.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &savedAction_);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  void Lift() {
    if (active_) {
      setrlimit(RLIMIT_FSIZE, &saved_);
      sigaction(SIGXFSZ, &savedAction_, nullptr);
      active_ = false;
    }
  }

 private:
  rlimit saved_{};
  struct sigaction savedAction_ {};
  bool active_ = true;
};

std::int64_t CountOnDisk(const fs::path& db, const std::string& key) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(raw, "SELECT count(*) FROM entries WHERE key = ?1", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::int64_t count = -1;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    count = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  sqlite3_close(raw);
  return count;
}

TEST_F(StoreFaultTest, RefusedWritesKeepTheChangesPendingUntilASaveSucceeds) {
  auto opened = Open();
  ASSERT_TRUE(opened) << test::ErrorOf(opened);
  KeyValueStore& store = **opened;
  store.SetInt("score", 100);
  store.SetInt("doomed", 1);
  ASSERT_TRUE(store.Save());

  store.SetString("layout", std::string(1 << 20, 'L'));
  store.SetInt("score", 250);
  store.DeleteKey("doomed");

  std::uintmax_t largest = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    largest = std::max(largest, entry.file_size());
  }
  // The commit must write about 1 MiB; well under that the limit is sure to be hit.
  ASSERT_LT(largest, std::uintmax_t{256} * 1024);
  capture.Clear();
  {
    FileSizeLimit limit(largest + 4096);
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE("attempt " + std::to_string(attempt));
      EXPECT_FALSE(store.Save());
      EXPECT_TRUE(store.HasPendingChanges());
      EXPECT_EQ(store.GetInt("score"), 250);
      EXPECT_FALSE(store.HasKey("doomed"));
      // Nothing of the refused transaction reached the file.
      EXPECT_EQ(CountOnDisk(DbPath(), "layout"), 0);
      EXPECT_EQ(CountOnDisk(DbPath(), "doomed"), 1);
    }
  }
  ASSERT_EQ(capture.Lines().size(), 2u) << "one line per failed save";
  for (const LogLine& line : capture.Lines()) {
    EXPECT_EQ(line.level, LogLevel::Error);
    RecordProperty("report", line.text);
    EXPECT_NE(line.text.find(DbPath().string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("File too large"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("3 pending changes"), std::string::npos) << line.text;
  }

  capture.Clear();
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_TRUE(capture.Lines().empty());
  opened->reset();

  auto reopened = Open();
  ASSERT_TRUE(reopened) << test::ErrorOf(reopened);
  EXPECT_EQ((*reopened)->GetInt("score"), 250);
  EXPECT_EQ((*reopened)->GetString("layout").size(), std::size_t{1} << 20);
  EXPECT_FALSE((*reopened)->HasKey("doomed"));
}

// The browser copies the save out of page memory from this hook: it must hear every commit
// that is in the file, and only those.
TEST_F(StoreFaultTest, TheCommittedHookHearsEveryCommitInTheFileAndNoOther) {
  auto opened = Open();
  ASSERT_TRUE(opened) << test::ErrorOf(opened);
  KeyValueStore& store = **opened;
  std::vector<std::int64_t> layoutRowsSeen;
  store.SetCommittedHook([&] { layoutRowsSeen.push_back(CountOnDisk(DbPath(), "layout")); });

  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(layoutRowsSeen.empty()) << "nothing was pending, so nothing was committed";

  store.SetInt("score", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(layoutRowsSeen, std::vector<std::int64_t>{0});

  store.SetString("layout", std::string(1 << 20, 'L'));
  {
    FileSizeLimit limit(256 * 1024);
    EXPECT_FALSE(store.Save());
  }
  EXPECT_EQ(layoutRowsSeen, std::vector<std::int64_t>{0}) << "a refused commit is not heard";

  ASSERT_TRUE(store.Save());
  EXPECT_EQ(layoutRowsSeen, (std::vector<std::int64_t>{0, 1})) << "heard once it is in the file";
}

TEST_F(StoreFaultTest, TheModuleRemembersARefusedCommitUntilOneSucceeds) {
  auto opened = Open();
  ASSERT_TRUE(opened) << test::ErrorOf(opened);
  StoreModule module(std::move(*opened));
  module.OnQuit();
  EXPECT_FALSE(module.LastCommitFailed());
  module.Store().SetString("layout", std::string(1 << 20, 'L'));
  {
    FileSizeLimit limit(rlim_t{256} * 1024);
    module.OnQuit();
    EXPECT_TRUE(module.LastCommitFailed()) << "the host turns this into a failed run";
  }
  module.OnSuspend();
  EXPECT_FALSE(module.LastCommitFailed());
}

// ---------------------------------------------------------------------------------------------
// kill -9 in the middle of commits: the next start sees one whole transaction.

std::string HelperPath() { return TG_STORE_TEST_HELPER; }

TEST_F(StoreFaultTest, AKilledGameLeavesOneWholeTransaction) {
  std::random_device device;
  unsigned seed = device();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> commitsBeforeKill(0, 12);
  std::uniform_int_distribution<int> extraMicroseconds(0, 3000);

  std::int32_t lastReported = 0;
  int roundsAheadOfReport = 0;
  constexpr int kRounds = 30;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    {
      test::ChildProcess child({HelperPath(), "commit-loop", folder.Path().string()});
      int wanted = commitsBeforeKill(random);
      for (int seen = 0; seen < wanted; ++seen) {
        std::optional<std::string> line = child.ReadLine();
        ASSERT_TRUE(line.has_value()) << "the committing process stopped early";
        ASSERT_FALSE(line->starts_with("error")) << *line;
        lastReported = std::stoi(*line);
      }
      ::usleep(static_cast<useconds_t>(extraMicroseconds(random)));
      child.Kill();
      // Whatever it reported before dying was committed too.
      while (std::optional<std::string> line = child.ReadLine()) {
        ASSERT_FALSE(line->starts_with("error")) << *line;
        lastReported = std::stoi(*line);
      }
      int status = child.Wait();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "the committing process ended by itself, status " << status;
    }

    auto opened = Open();
    ASSERT_TRUE(opened) << test::ErrorOf(opened);
    const KeyValueStore& store = **opened;
    std::int32_t generation = store.GetInt(test::CommitLoopKey(0), -1);
    if (lastReported == 0 && generation == -1) {
      EXPECT_TRUE(store.Entries().empty()) << "killed before its first commit";
      continue;
    }
    // The transaction in flight at the kill may or may not have made it; nothing older may.
    EXPECT_GE(generation, lastReported);
    EXPECT_LE(generation, lastReported + 1);
    roundsAheadOfReport += generation > lastReported ? 1 : 0;
    for (int index = 0; index < test::kCommitLoopKeys; ++index) {
      ASSERT_EQ(store.GetInt(test::CommitLoopKey(index), -1), generation) << "key " << index;
    }
    EXPECT_EQ(store.GetString("label"), test::CommitLoopLabel(generation));
    EXPECT_EQ(store.GetFloat("ratio", -1.0f), test::CommitLoopRatio(generation));
    EXPECT_EQ(store.Entries().size(), std::size_t{test::kCommitLoopKeys + 2});
    lastReported = generation;
  }
  RecordProperty("roundsAheadOfReport", roundsAheadOfReport);
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
  EXPECT_TRUE(test::FilesContaining(folder.Path(), ".corrupt-").empty());
}

// ---------------------------------------------------------------------------------------------
// One save folder, one game.

TEST_F(StoreFaultTest, ASecondStoreInTheSameProcessIsRefusedUntilTheFirstCloses) {
  auto first = Open();
  ASSERT_TRUE(first) << test::ErrorOf(first);
  auto second = Open();
  ASSERT_FALSE(second);
  EXPECT_NE(second.Error().find("is already open in this process"), std::string::npos)
      << second.Error();
  EXPECT_NE(second.Error().find(folder.Path().string()), std::string::npos) << second.Error();

  first->reset();
  auto third = Open();
  EXPECT_TRUE(third) << test::ErrorOf(third);
}

// Deleting the lock file lets a second store in; the first must then not commit over what the
// second wrote, whether the file is gone or replaced by the second's own.
TEST_F(StoreFaultTest, AStoreWhoseLockFileWasRemovedRefusesToCommit) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    auto game = Open();
    ASSERT_TRUE(game) << test::ErrorOf(game);
    (*game)->SetInt("score", 100);
    ASSERT_TRUE((*game)->Save());
    fs::remove(folder.Path() / KeyValueStore::kLockFileName);
    {
      auto other = Open();
      ASSERT_TRUE(other) << test::ErrorOf(other);
      (*other)->SetInt("score", 5000);
      ASSERT_TRUE((*other)->Save()) << "the other process's write is acknowledged";
      if (!replaced) {
        other->reset();
        fs::remove(folder.Path() / KeyValueStore::kLockFileName);
      }
    }
    capture.Clear();
    (*game)->SetInt("score", 150);
    const Result<void> refused = (*game)->Save();
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("was removed or replaced while the store was open"),
              std::string::npos)
        << refused.Error();
    EXPECT_TRUE((*game)->HasPendingChanges());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines().front().level, LogLevel::Error);
    game->reset();
    auto reopened = Open();
    ASSERT_TRUE(reopened) << test::ErrorOf(reopened);
    EXPECT_EQ((*reopened)->GetInt("score"), 5000);
  }
}

enum class Release { Exit, Kill };

void PrintTo(Release release, std::ostream* out) {
  *out << (release == Release::Exit ? "OtherExits" : "OtherKilled");
}

class OtherProcessLockTest : public StoreFaultTest, public testing::WithParamInterface<Release> {};

TEST_P(OtherProcessLockTest, IsRefusedWhileTheOtherGameRuns) {
  test::ChildProcess other({HelperPath(), "hold", folder.Path().string()});
  ASSERT_EQ(other.ReadLine(), std::optional<std::string>("ready"));

  auto refused = Open();
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Error().find("in use by another Testgame process"), std::string::npos)
      << refused.Error();
  EXPECT_NE(refused.Error().find("(pid " + std::to_string(other.Pid()) + ")"), std::string::npos)
      << refused.Error();

  if (GetParam() == Release::Exit) {
    other.CloseInput();
  } else {
    other.Kill();
  }
  other.Wait();
  auto opened = Open();
  EXPECT_TRUE(opened) << test::ErrorOf(opened);
}

INSTANTIATE_TEST_SUITE_P(Releases, OtherProcessLockTest,
                         testing::Values(Release::Exit, Release::Kill),
                         [](const testing::TestParamInfo<Release>& info) {
                           return info.param == Release::Exit ? "OtherExits" : "OtherKilled";
                         });

// The application id and the name in messages are the program's own, from its options.
TEST_F(StoreFaultTest, AStoreOfAnotherProgramIsKeptAsideAndNamedByThisOne) {
  {
    auto other = KeyValueStore::Open(folder.Path(), StoreOptions{0x4F544852, "Othergame"}, log);
    ASSERT_TRUE(other) << test::ErrorOf(other);
    (*other)->SetInt("level", 4);
    ASSERT_TRUE((*other)->Save());
  }
  auto opened = Open();
  ASSERT_TRUE(opened) << test::ErrorOf(opened);
  EXPECT_FALSE((*opened)->HasKey("level"));
  EXPECT_TRUE(capture.Contains("(not a Testgame store (application id 1330923602))"));
  EXPECT_FALSE(test::FilesContaining(folder.Path(), "prefs.db.corrupt-").empty());
}

TEST_F(StoreFaultTest, AnotherGameIsRefusedWhileThisOneRuns) {
  auto opened = Open();
  ASSERT_TRUE(opened) << test::ErrorOf(opened);
  test::ChildProcess other({HelperPath(), "hold", folder.Path().string()});
  std::optional<std::string> answer = other.ReadLine();
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->starts_with("error: ")) << *answer;
  EXPECT_NE(
      answer->find("in use by another Testgame process (pid " + std::to_string(::getpid()) + ")"),
      std::string::npos)
      << *answer;
  int status = other.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

}  // namespace
}  // namespace engine
