#pragma once
/// The save folder's lock: one store per folder, in this process or any other (in the browser:
/// any other tab of the page's origin).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class KeyValueStore::FolderLock {
 public:
  /// Locks `folder` for one store; fails with one line naming the folder when another store
  /// holds it. In a folder this process may not write, an existing lock file is locked through
  /// a read-only descriptor; without one there is nothing to lock (a writer would have made
  /// one), and the store only reads.
  static Result<std::unique_ptr<FolderLock>> Acquire(const std::filesystem::path& folder,
                                                     const StoreOptions& options, bool readOnly);
  /// Releases the folder.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Fails when the lock no longer keeps anyone out. A lock file deleted (or replaced) while
  /// the store is open lets a second process take a fresh one and write; committing over its
  /// writes would lose them.
  Result<void> StillHeld() const;

 private:
  FolderLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  [[maybe_unused]] int fd_;  // the browser's lock has no file
  std::filesystem::path path_;
};

/// `path` in single quotes, as the store's messages name files and folders.
std::string QuotedPath(const std::filesystem::path& path);

}  // namespace engine
