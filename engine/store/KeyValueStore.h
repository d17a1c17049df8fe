#pragma once
/// The game's persistent key-value store: typed entries read and written in memory and committed
/// to `<folder>/prefs.db` (SQLite, WAL journal, synchronous=FULL) when the engine calls Save.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Log;

/// What a store knows of the program whose saves it holds; the program passes it in.
struct StoreOptions {
  /// Written into the file header on creation and checked on open, so that a file of another
  /// program is never taken for this one's save.
  std::int32_t applicationId = 0;
  /// The program's name in messages: "in use by another <name> process", "not a <name> store".
  std::string productName;
};

/// 32-bit ints, 32-bit floats and texts under case-sensitive text keys. One store per save
/// folder: the folder stays locked against other stores (in this or any other process) for the
/// store's lifetime. Single-threaded; the Log passed to Open must outlive the store.
class KeyValueStore {
 public:
  /// One stored value: a 32-bit signed int, a 32-bit float (kept bit-exact, NaN payloads
  /// included) or a text (any bytes, embedded NULs included).
  using Value = std::variant<std::int32_t, float, std::string>;

  /// One entry as listed by Entries().
  struct Entry {
    std::string key;
    Value value;
  };

  /// File name of the store inside its folder.
  static constexpr const char* kFileName = "prefs.db";
  /// File name of the lock file inside the folder; it is left in place on close.
  static constexpr const char* kLockFileName = "prefs.lock";

  /// Opens (or creates) `<folder>/prefs.db`, creating the folder. A file that is not a valid
  /// store is renamed aside as `prefs.db.corrupt-<YYYYMMDD-HHMMSS>[-n]` (with its -wal/-shm),
  /// reported in one Warning line and replaced by a fresh store; so is a store of another
  /// application id. Fails with one line naming the path when the folder is held by another
  /// store (this or another process) or cannot be opened; the returned store is never null.
  static Result<std::unique_ptr<KeyValueStore>> Open(const std::filesystem::path& folder,
                                                     const StoreOptions& options, Log& log);

  /// `$XDG_DATA_HOME/<folderName>` when that is an absolute path, else
  /// `$HOME/.local/share/<folderName>` (the passwd home when HOME is unset), else `folderName`
  /// in the working directory.
  static std::filesystem::path DefaultFolder(std::string_view folderName);

  /// Releases the folder lock; uncommitted changes are dropped with one Warning line.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// The int under `key`; `defaultValue` when the key is absent or holds another type.
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  /// The float under `key`; `defaultValue` when the key is absent or holds another type.
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  /// The text under `key`; `defaultValue` when the key is absent or holds another type.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  /// Stores an int under `key` (in memory until Save), replacing a value of any type.
  void SetInt(const std::string& key, std::int32_t value);
  /// Stores a float under `key` (in memory until Save), replacing a value of any type.
  void SetFloat(const std::string& key, float value);
  /// Stores a text under `key` (in memory until Save), replacing a value of any type.
  void SetString(const std::string& key, const std::string& value);

  /// The value under `key` whatever its type, or nullopt when the key is absent.
  std::optional<Value> Find(const std::string& key) const;
  /// True when `key` holds a value of any type.
  bool HasKey(const std::string& key) const;
  /// Removes `key` (in memory until Save); absent keys are ignored.
  void DeleteKey(const std::string& key);
  /// Removes every entry (in memory until Save).
  void DeleteAll();

  /// Commits every changed entry (sets, deletes, DeleteAll) in one durable transaction. A refused
  /// commit writes one Error line and fails with the same text; the changes then stay pending
  /// and the next Save retries them. Succeeds at once when nothing is pending.
  Result<void> Save();

  /// Calls `hook` after every commit that reached the store's file from now on (empty: none).
  /// The browser host copies the save to IndexedDB from here: its files live in page memory.
  void SetCommittedHook(std::function<void()> hook) { committed_ = std::move(hook); }
  /// True while some change has not been committed by Save.
  bool HasPendingChanges() const { return deleteAllPending_ || !dirtyKeys_.empty(); }

  /// Every entry, sorted by key (byte order), for the command-line `prefs list`.
  std::vector<Entry> Entries() const;

  /// Path of the store file, `<folder>/prefs.db`.
  const std::filesystem::path& FilePath() const { return filePath_; }

 private:
  class Database;
  class FolderLock;

  KeyValueStore(std::filesystem::path filePath, Log& log, std::unique_ptr<FolderLock> lock,
                std::unique_ptr<Database> database,
                std::map<std::string, Value, std::less<>> values);

  void Put(const std::string& key, Value value);
  std::size_t PendingCount() const { return dirtyKeys_.size() + (deleteAllPending_ ? 1 : 0); }

  std::filesystem::path filePath_;
  Log& log_;
  std::function<void()> committed_;
  // Declared before the database so the lock is released only after the file is closed.
  std::unique_ptr<FolderLock> lock_;
  std::unique_ptr<Database> database_;
  // Memory always holds the committed state plus the pending changes below.
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirtyKeys_;
  bool deleteAllPending_ = false;
};

}  // namespace engine
