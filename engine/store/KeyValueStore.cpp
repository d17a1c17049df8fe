#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/FolderLock.h"
#include "engine/store/IoFailureVfs.h"
#include "engine/store/SetAside.h"

namespace engine {
namespace {

constexpr int kLayoutVersion = 1;
// Only outside tools can hold SQLite's own locks (the folder lock keeps other stores out).
constexpr int kBusyTimeoutMilliseconds = 2000;

// The type column holds the value's index in KeyValueStore::Value.
enum class ValueType : int { Int = 0, Float = 1, Text = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<0, KeyValueStore::Value>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<1, KeyValueStore::Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<2, KeyValueStore::Value>, std::string>);

// Floats are kept as their 32-bit pattern: a REAL column would turn NaN into NULL and lose
// payloads. The CHECK keeps every row readable by the loader below.
constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL CHECK (typeof(key) = 'text'), "
    "type INTEGER NOT NULL, value NOT NULL, "
    "CHECK ((type = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
    "OR (type = 1 AND typeof(value) = 'integer' AND value BETWEEN 0 AND 4294967295) "
    "OR (type = 2 AND typeof(value) = 'text'))) WITHOUT ROWID";

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Appended rather than built with "'" + text: GCC 12 reports a false -Wrestrict on that form.
std::string QuotedKey(std::string_view key) {
  constexpr std::size_t kShown = 60;
  std::string text = "'";
  text += key.substr(0, kShown);
  text += key.size() > kShown ? "...'" : "'";
  return text;
}

// SQLite's own message plus the refused system call behind it: "disk I/O error" alone does not
// tell a full disk from a read-only one.
std::string Describe(sqlite3* db, int code) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  std::string failure = TakeIoFailure();
  if (!failure.empty()) {
    text += " (" + failure + ")";
  }
  return text;
}

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  int bytes = sqlite3_column_bytes(statement, column);
  return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

template <typename OnRow>
int Query(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) {
    return code;
  }
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    onRow(raw);
  }
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

int Step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool SameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
  if (a.index() != b.index()) {
    return false;
  }
  if (const auto* floatA = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*floatA) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// Makes renames and new files in the folder survive a power loss.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// What the file's own header gives away before SQLite touches it. SQLite reads a truncated file
// as if the missing tail were zeros, and quick_check cannot tell zeroed entries from real ones,
// so a short file is caught here. Empty when nothing is wrong (or the file is absent or empty,
// which is a first start).
std::string HeaderProblem(const std::filesystem::path& file) {
  constexpr std::size_t kHeaderSize = 100;
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size == 0) {
    return {};
  }
  std::array<unsigned char, kHeaderSize> header{};
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return {};
  }
  ssize_t bytes = ::pread(fd, header.data(), header.size(), 0);
  ::close(fd);
  constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
  if (bytes != static_cast<ssize_t>(kHeaderSize) ||
      std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
    return "not an SQLite file";
  }
  std::uint32_t pageSize = (std::uint32_t{header[16]} << 8) | header[17];
  pageSize = pageSize == 1 ? 65536 : pageSize;
  if (pageSize < 512 || pageSize > 65536 || !std::has_single_bit(pageSize)) {
    return "bad page size " + std::to_string(pageSize);
  }
  // Pages not yet copied back from the WAL (or a rollback journal) may be missing from the
  // file for good reason; SQLite's own checks judge those.
  std::filesystem::path wal = file;
  wal += "-wal";
  std::filesystem::path journal = file;
  journal += "-journal";
  std::uintmax_t walSize = std::filesystem::file_size(wal, error);
  if ((!error && walSize > 0) || std::filesystem::exists(journal, error)) {
    return {};
  }
  // The page count in the header is trusted only when written by the same change as the
  // counter beside it.
  bool countValid = BigEndian32(&header[24]) == BigEndian32(&header[92]);
  std::uintmax_t expected = std::uintmax_t{BigEndian32(&header[28])} * pageSize;
  if ((countValid && expected > 0 && size < expected) || size % pageSize != 0) {
    return "truncated: " + std::to_string(size) + " bytes, " +
           (countValid ? std::to_string(expected) : std::string("a whole number of pages")) +
           " expected";
  }
  return {};
}

// A file: URI naming `file` read-only and immutable; the URI's own characters are escaped.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      std::array<char, 4> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "%%%02X", static_cast<unsigned char>(c));
      uri += escaped.data();
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

enum class OpenOutcome { Ok, Damaged, Failed };

struct OpenProblem {
  OpenOutcome outcome = OpenOutcome::Ok;
  std::string detail;
};

}  // namespace

class KeyValueStore::Database {
 public:
  // Opens and checks the file and loads every entry into `values`. Null with `problem` set when
  // the file is damaged or not ours (Damaged) or cannot be used at all (Failed).
  static std::unique_ptr<Database> Open(const std::filesystem::path& file, bool readOnly,
                                        const StoreOptions& options, Log& log,
                                        std::map<std::string, Value, std::less<>>& values,
                                        OpenProblem& problem);

  ~Database() {
    statements_ = {};
    sqlite3_close_v2(db_);
  }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // One transaction with the pending changes; on failure it is rolled back and the failure says
  // which step failed and why.
  Result<void> Commit(bool deleteAll, const std::set<std::string, std::less<>>& dirtyKeys,
                      const std::map<std::string, Value, std::less<>>& values);

 private:
  enum StatementId { kBegin, kCommit, kRollback, kUpsert, kDeleteOne, kDeleteAll, kCount };

  explicit Database(sqlite3* db) : db_(db) {}

  bool Fail(OpenProblem& problem, int code, const std::string& step) const;
  bool Check(const StoreOptions& options, bool readOnly, OpenProblem& problem, bool& fresh);
  bool Prepare(OpenProblem& problem);
  bool Load(std::map<std::string, Value, std::less<>>& values, OpenProblem& problem) const;
  sqlite3_stmt* Get(StatementId id) const { return statements_[id].get(); }

  sqlite3* db_;
  std::array<Statement, kCount> statements_;
  std::string journalMode_;
};

bool KeyValueStore::Database::Fail(OpenProblem& problem, int code, const std::string& step) const {
  problem.outcome = IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
  problem.detail = step + ": " + Describe(db_, code);
  return false;
}

bool KeyValueStore::Database::Check(const StoreOptions& options, bool readOnly,
                                    OpenProblem& problem, bool& fresh) {
  std::vector<std::string> report;
  int code = Query(db_, "PRAGMA quick_check",
                   [&](sqlite3_stmt* row) { report.push_back(ColumnText(row, 0)); });
  if (code != SQLITE_OK) {
    return Fail(problem, code, "checking the file");
  }
  if (report.size() != 1 || report.front() != "ok") {
    problem.outcome = OpenOutcome::Damaged;
    problem.detail = "quick_check: " + (report.empty() ? std::string("no answer") : report.front());
    return false;
  }

  std::int64_t applicationId = 0;
  std::int64_t layoutVersion = 0;
  std::vector<std::array<std::string, 3>> objects;
  code = Query(db_, "PRAGMA application_id",
               [&](sqlite3_stmt* row) { applicationId = sqlite3_column_int64(row, 0); });
  if (code == SQLITE_OK) {
    code = Query(db_, "PRAGMA user_version",
                 [&](sqlite3_stmt* row) { layoutVersion = sqlite3_column_int64(row, 0); });
  }
  if (code == SQLITE_OK) {
    code = Query(db_, "SELECT type, name, sql FROM sqlite_schema", [&](sqlite3_stmt* row) {
      objects.push_back({ColumnText(row, 0), ColumnText(row, 1), ColumnText(row, 2)});
    });
  }
  if (code != SQLITE_OK) {
    return Fail(problem, code, "reading the layout");
  }

  // SQLite itself reads a zero-length file as an empty database; that is a first start (or a
  // start after a crash before the first commit), not damage.
  fresh = objects.empty() && applicationId == 0 && layoutVersion == 0;
  if (!fresh) {
    problem.outcome = OpenOutcome::Damaged;
    if (applicationId != options.applicationId) {
      problem.detail = "not a " + options.productName + " store (application id " +
                       std::to_string(applicationId) + ")";
      return false;
    }
    if (layoutVersion != kLayoutVersion) {
      problem.detail = "unknown layout version " + std::to_string(layoutVersion);
      return false;
    }
    std::array<std::string, 3> expected = {"table", "entries", kCreateTable};
    if (objects.size() != 1 || objects.front() != expected) {
      problem.detail = "unexpected tables";
      return false;
    }
    problem.outcome = OpenOutcome::Ok;
  }

  if (readOnly) {
    if (fresh) {
      problem.outcome = OpenOutcome::Failed;
      problem.detail = "the folder is read-only and holds no store yet";
      return false;
    }
    return true;
  }
  std::string journalMode;
  code = Query(db_, "PRAGMA journal_mode = WAL",
               [&](sqlite3_stmt* row) { journalMode = ColumnText(row, 0); });
  if (code != SQLITE_OK) {
    return Fail(problem, code, "switching to WAL");
  }
  journalMode_ = journalMode;
  code = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    return Fail(problem, code, "setting synchronous mode");
  }

  if (fresh) {
    std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable + "; " +
                         "PRAGMA application_id = " + std::to_string(options.applicationId) + "; " +
                         "PRAGMA user_version = " + std::to_string(kLayoutVersion) + "; COMMIT";
    code = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      Fail(problem, code, "creating the store");
      if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      }
      return false;
    }
  }
  return true;
}

bool KeyValueStore::Database::Load(std::map<std::string, Value, std::less<>>& values,
                                   OpenProblem& problem) const {
  std::string badKey;
  bool bad = false;
  int code = Query(db_, "SELECT key, type, value FROM entries", [&](sqlite3_stmt* row) {
    std::string key = ColumnText(row, 0);
    std::int64_t type = sqlite3_column_int64(row, 1);
    int storage = sqlite3_column_type(row, 2);
    std::int64_t number = sqlite3_column_int64(row, 2);
    bool ok = sqlite3_column_type(row, 0) == SQLITE_TEXT;
    if (ok && type == static_cast<int>(ValueType::Int) && storage == SQLITE_INTEGER &&
        number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
      values.emplace(std::move(key), static_cast<std::int32_t>(number));
    } else if (ok && type == static_cast<int>(ValueType::Float) && storage == SQLITE_INTEGER &&
               number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
      values.emplace(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
    } else if (ok && type == static_cast<int>(ValueType::Text) && storage == SQLITE_TEXT) {
      values.emplace(std::move(key), ColumnText(row, 2));
    } else if (!bad) {
      bad = true;
      badKey = key;
    }
  });
  if (code != SQLITE_OK) {
    return Fail(problem, code, "reading the entries");
  }
  if (bad) {
    problem.outcome = OpenOutcome::Damaged;
    problem.detail = "unreadable entry " + QuotedKey(badKey);
    return false;
  }
  return true;
}

bool KeyValueStore::Database::Prepare(OpenProblem& problem) {
  std::array<const char*, kCount> sql{};
  sql[kBegin] = "BEGIN IMMEDIATE";
  sql[kCommit] = "COMMIT";
  sql[kRollback] = "ROLLBACK";
  sql[kUpsert] =
      "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
  sql[kDeleteOne] = "DELETE FROM entries WHERE key = ?1";
  sql[kDeleteAll] = "DELETE FROM entries";
  for (int id = 0; id < kCount; ++id) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db_, sql[id], -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statements_[id].reset(raw);
    if (code != SQLITE_OK) {
      return Fail(problem, code, "preparing statements");
    }
  }
  return true;
}

std::unique_ptr<KeyValueStore::Database> KeyValueStore::Database::Open(
    const std::filesystem::path& file, bool readOnly, const StoreOptions& options, Log& log,
    std::map<std::string, Value, std::less<>>& values, OpenProblem& problem) {
  std::string headerProblem = HeaderProblem(file);
  if (!headerProblem.empty()) {
    problem = {OpenOutcome::Damaged, headerProblem};
    return nullptr;
  }
  sqlite3* raw = nullptr;
  TakeIoFailure();
  // Reading a WAL file needs its shared-memory file, which a read-only folder cannot hold;
  // nothing can change the file there, so it is read as immutable.
  int code = readOnly
                 ? sqlite3_open_v2(ImmutableUri(file).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, IoFailureVfsName())
                 : sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   IoFailureVfsName());
  std::unique_ptr<Database> database(new Database(raw));
  if (code != SQLITE_OK) {
    database->Fail(problem, code, "opening");
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
  // Until the file has passed every check, closing must leave it exactly as found (no
  // checkpoint of its WAL into it), so the copy set aside is the copy that was on disk.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  bool fresh = false;
  if (!database->Check(options, readOnly, problem, fresh) || !database->Load(values, problem) ||
      !database->Prepare(problem)) {
    values.clear();
    return nullptr;
  }
  if (!readOnly && database->journalMode_ != "wal") {
    // Happens on file systems without shared memory; FULL sync still keeps commits durable.
    log.Warning("Preferences file " + QuotedPath(file) + " runs in journal mode '" +
                database->journalMode_ + "' instead of WAL");
  }
  if (fresh) {
    SyncFolder(file.parent_path());
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  problem = {};
  return database;
}

Result<void> KeyValueStore::Database::Commit(
    bool deleteAll, const std::set<std::string, std::less<>>& dirtyKeys,
    const std::map<std::string, Value, std::less<>>& values) {
  auto fail = [&](const std::string& step, int code) {
    Failure failure{step + " failed: " + Describe(db_, code)};
    if (sqlite3_get_autocommit(db_) == 0) {
      Step(Get(kRollback));
    }
    return failure;
  };

  TakeIoFailure();
  int code = Step(Get(kBegin));
  if (code != SQLITE_DONE) {
    return fail("starting the transaction", code);
  }
  if (deleteAll) {
    code = Step(Get(kDeleteAll));
    if (code != SQLITE_DONE) {
      return fail("deleting all entries", code);
    }
  }
  for (const std::string& key : dirtyKeys) {
    auto found = values.find(key);
    if (found == values.end()) {
      sqlite3_stmt* statement = Get(kDeleteOne);
      BindText(statement, 1, key);
      code = Step(statement);
    } else {
      sqlite3_stmt* statement = Get(kUpsert);
      BindText(statement, 1, key);
      sqlite3_bind_int(statement, 2, static_cast<int>(found->second.index()));
      std::visit(
          [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
              sqlite3_bind_int64(statement, 3, value);
            } else if constexpr (std::is_same_v<T, float>) {
              sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(value));
            } else {
              BindText(statement, 3, value);
            }
          },
          found->second);
      code = Step(statement);
    }
    if (code != SQLITE_DONE) {
      return fail("writing " + QuotedKey(key), code);
    }
  }
  code = Step(Get(kCommit));
  if (code != SQLITE_DONE) {
    return fail("committing", code);
  }
  return {};
}

KeyValueStore::KeyValueStore(std::filesystem::path filePath, Log& log,
                             std::unique_ptr<FolderLock> lock, std::unique_ptr<Database> database,
                             std::map<std::string, Value, std::less<>> values)
    : filePath_(std::move(filePath)),
      log_(log),
      lock_(std::move(lock)),
      database_(std::move(database)),
      values_(std::move(values)) {}

KeyValueStore::~KeyValueStore() {
  if (HasPendingChanges()) {
    log_.Warning("Preferences: " + std::to_string(PendingCount()) + " unsaved changes to " +
                 QuotedPath(filePath_) + " dropped on close");
  }
}

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::Open(const std::filesystem::path& folder,
                                                           const StoreOptions& options, Log& log) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && !std::filesystem::is_directory(folder, error) && !error) {
    // create_directories succeeds on an existing path of any kind.
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) {
    return Failure{"cannot create the save folder " + QuotedPath(folder) + ": " + error.message()};
  }

  // A save on read-only media, or another user's, can still be read; commits then fail.
  const bool readOnly = ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
  Result<std::unique_ptr<FolderLock>> lock = FolderLock::Acquire(folder, options, readOnly);
  if (!lock) {
    return std::move(lock).TakeFailure();
  }

  std::filesystem::path file = folder / kFileName;
  std::map<std::string, Value, std::less<>> values;
  OpenProblem problem;
  std::unique_ptr<Database> database =
      Database::Open(file, readOnly, options, log, values, problem);
  if (!database && problem.outcome == OpenOutcome::Damaged) {
    const Result<std::filesystem::path> aside = SetAside(file, SetAsideStamp());
    if (!aside) {
      return Failure{"preferences file " + QuotedPath(file) + " is not a valid store (" +
                     problem.detail + ") and could not be moved aside: " + aside.Error()};
    }
    SyncFolder(folder);
    log.Warning("Preferences file " + QuotedPath(file) + " is not a valid store (" +
                problem.detail + "); kept it as " + QuotedPath(*aside) +
                " and started a fresh store");
    database = Database::Open(file, readOnly, options, log, values, problem);
  }
  if (!database) {
    return Failure{"cannot open the preferences file " + QuotedPath(file) + ": " + problem.detail};
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(file), log, std::move(*lock),
                                                          std::move(database), std::move(values)));
}

std::filesystem::path KeyValueStore::DefaultFolder(std::string_view folderName) {
  std::filesystem::path name(folderName);
  // XDG asks to ignore relative values.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / name;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / name;
  }
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
    return std::filesystem::path(found->pw_dir) / ".local" / "share" / name;
  }
  return name;
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto found = values_.find(key);
  if (found != values_.end()) {
    if (const auto* value = std::get_if<std::int32_t>(&found->second)) {
      return *value;
    }
  }
  return defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  auto found = values_.find(key);
  if (found != values_.end()) {
    if (const auto* value = std::get_if<float>(&found->second)) {
      return *value;
    }
  }
  return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  auto found = values_.find(key);
  if (found != values_.end()) {
    if (const auto* value = std::get_if<std::string>(&found->second)) {
      return *value;
    }
  }
  return defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, std::int32_t value) { Put(key, value); }

void KeyValueStore::SetFloat(const std::string& key, float value) { Put(key, value); }

void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void KeyValueStore::Put(const std::string& key, Value value) {
  auto found = values_.find(key);
  // Memory equals disk plus pending changes, so an identical value needs no commit.
  if (found != values_.end() && SameValue(found->second, value)) {
    return;
  }
  values_.insert_or_assign(key, std::move(value));
  dirtyKeys_.insert(key);
}

std::optional<KeyValueStore::Value> KeyValueStore::Find(const std::string& key) const {
  const auto found = values_.find(key);
  return found != values_.end() ? std::optional<Value>(found->second) : std::nullopt;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.contains(key); }

void KeyValueStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) {
    dirtyKeys_.insert(key);
  }
}

void KeyValueStore::DeleteAll() {
  if (values_.empty()) {
    return;
  }
  values_.clear();
  dirtyKeys_.clear();
  deleteAllPending_ = true;
}

Result<void> KeyValueStore::Save() {
  if (!HasPendingChanges()) {
    return {};
  }
  Result<void> committed = lock_->StillHeld();
  if (committed) {
    committed = database_->Commit(deleteAllPending_, dirtyKeys_, values_);
  }
  if (!committed) {
    std::string message = "Could not save preferences to " + QuotedPath(filePath_) + ": " +
                          committed.Error() + "; " + std::to_string(PendingCount()) +
                          " pending changes kept for the next save";
    log_.Error(message);
    return Failure{std::move(message)};
  }
  dirtyKeys_.clear();
  deleteAllPending_ = false;
  if (committed_) {
    committed_();
  }
  return {};
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    entries.push_back({key, value});
  }
  return entries;
}

}  // namespace engine
