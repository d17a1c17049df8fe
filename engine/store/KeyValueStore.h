#pragma once
/// The game's persistent key-value store: typed entries read and written in memory and committed
/// to `<folder>/prefs.db` (SQLite, WAL journal, synchronous=FULL) when the engine calls Save.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Log;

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

  /// What Open returns: a store, or no store and a one-line reason naming the path.
  struct OpenResult {
    std::unique_ptr<KeyValueStore> store;
    std::string error;
  };

  /// File name of the store inside its folder.
  static constexpr const char* kFileName = "prefs.db";
  /// File name of the lock file inside the folder; it is left in place on close.
  static constexpr const char* kLockFileName = "prefs.lock";

  /// Opens (or creates) `<folder>/prefs.db`, creating the folder. A file that is not a valid
  /// store is renamed aside as `prefs.db.corrupt-<YYYYMMDD-HHMMSS>[-n]` (with its -wal/-shm),
  /// reported in one Warning line and replaced by a fresh store. Fails with error text when the
  /// folder is held by another store (this or another process) or cannot be opened.
  static OpenResult Open(const std::filesystem::path& folder, Log& log);

  /// `$XDG_DATA_HOME/tallgrass` when that is an absolute path, else `$HOME/.local/share/tallgrass`
  /// (the passwd home when HOME is unset), else `tallgrass` in the working directory.
  static std::filesystem::path DefaultFolder();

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

  /// True when `key` holds a value of any type.
  bool HasKey(const std::string& key) const;
  /// Removes `key` (in memory until Save); absent keys are ignored.
  void DeleteKey(const std::string& key);
  /// Removes every entry (in memory until Save).
  void DeleteAll();

  /// Commits every changed entry (sets, deletes, DeleteAll) in one durable transaction. Returns
  /// false and writes one Error line when it failed; the changes then stay pending and the next
  /// Save retries them. True at once when nothing is pending.
  bool Save();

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
  // Declared before the database so the lock is released only after the file is closed.
  std::unique_ptr<FolderLock> lock_;
  std::unique_ptr<Database> database_;
  // Memory always holds the committed state plus the pending changes below.
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirtyKeys_;
  bool deleteAllPending_ = false;
};

}  // namespace engine
