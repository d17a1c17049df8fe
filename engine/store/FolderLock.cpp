// The desktop's folder lock: an flock on a lock file in the folder, which holds the locker's pid
// for the message a second process gets.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "engine/store/FolderLock.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace

std::string QuotedPath(const std::filesystem::path& path) {
  std::string text = "'";
  text += path.string();
  text += "'";
  return text;
}

// Closing the only descriptor of the lock file releases the flock.
KeyValueStore::FolderLock::~FolderLock() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

Result<std::unique_ptr<KeyValueStore::FolderLock>> KeyValueStore::FolderLock::Acquire(
    const std::filesystem::path& folder, const StoreOptions& options, bool readOnly) {
  std::filesystem::path lockPath = folder / kLockFileName;
  int fd = readOnly ? ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC)
                    : ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && readOnly && errno == ENOENT) {
    return std::unique_ptr<FolderLock>(new FolderLock(-1, std::move(lockPath)));
  }
  if (fd < 0) {
    return Failure{"cannot open the lock file " + QuotedPath(lockPath) + ": " + ErrnoText(errno)};
  }
  // flock belongs to the open file description, so a second store in this same process is
  // refused too: two stores on one file would silently overwrite each other's commits.
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    int lockError = errno;
    std::string error;
    if (lockError == EWOULDBLOCK) {
      std::array<char, 32> text{};
      ssize_t bytes = ::pread(fd, text.data(), text.size() - 1, 0);
      long holder = bytes > 0 ? std::strtol(text.data(), nullptr, 10) : 0;
      if (holder == static_cast<long>(::getpid())) {
        error = "the save folder " + QuotedPath(folder) + " is already open in this process";
      } else {
        error = "the save folder " + QuotedPath(folder) + " is in use by another " +
                options.productName + " process";
        if (holder > 0) {
          error += " (pid " + std::to_string(holder) + ")";
        }
      }
    } else {
      error = "cannot lock the save folder " + QuotedPath(folder) + ": " + ErrnoText(lockError);
    }
    ::close(fd);
    return Failure{std::move(error)};
  }
  // The pid only improves the message above; failing to write it changes nothing else.
  if (!readOnly && ::ftruncate(fd, 0) == 0) {
    std::string pid = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd, std::move(lockPath)));
}

Result<void> KeyValueStore::FolderLock::StillHeld() const {
  if (fd_ < 0) {
    return {};
  }
  struct stat held {};
  struct stat atPath {};
  if (::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &atPath) == 0 &&
      held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino) {
    return {};
  }
  return Failure{"the lock file " + QuotedPath(path_) +
                 " was removed or replaced while the store was open, so another process may "
                 "be writing to the save folder"};
}

}  // namespace engine
