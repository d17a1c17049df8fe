// The browser's folder lock. A page's files live in its own memory, so a lock file would keep out
// nobody: the page takes a Web Lock on the save before the game starts (web/save.js), and a tab
// that could not get it is refused here with the message a second process gets on the desktop.
// Within the page, a folder is held by one store at a time.
#include <emscripten.h>

#include <set>
#include <string>
#include <utility>

#include "engine/store/FolderLock.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, SaveHeldByAnotherTab, (), {
  return Module.tallgrassSave && Module.tallgrassSave.heldElsewhere ? 1 : 0;
});
// clang-format on

std::set<std::string>& HeldFolders() {
  static std::set<std::string> held;
  return held;
}

}  // namespace

std::string QuotedPath(const std::filesystem::path& path) {
  std::string text = "'";
  text += path.string();
  text += "'";
  return text;
}

KeyValueStore::FolderLock::~FolderLock() { HeldFolders().erase(path_.string()); }

Result<std::unique_ptr<KeyValueStore::FolderLock>> KeyValueStore::FolderLock::Acquire(
    const std::filesystem::path& folder, const StoreOptions& options, bool readOnly) {
  (void)readOnly;
  if (SaveHeldByAnotherTab() != 0) {
    return Failure{"the save folder " + QuotedPath(folder) + " is in use by another " +
                   options.productName + " process"};
  }
  std::filesystem::path lockPath = folder / kLockFileName;
  if (!HeldFolders().insert(lockPath.string()).second) {
    return Failure{"the save folder " + QuotedPath(folder) + " is already open in this process"};
  }
  return std::unique_ptr<FolderLock>(new FolderLock(-1, std::move(lockPath)));
}

Result<void> KeyValueStore::FolderLock::StillHeld() const { return {}; }

}  // namespace engine
