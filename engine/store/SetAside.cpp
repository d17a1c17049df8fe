#include "engine/store/SetAside.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

// SQLite looks for `<db>-wal` next to `<db>`, so a copy kept as `<aside>` with `<aside>-wal`
// still opens with everything it had committed.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

bool Taken(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() !=
         std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

std::error_code MoveWithoutReplacing(const std::filesystem::path& from,
                                     const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return {};
  }
  int error = errno;
  if (error != EINVAL && error != ENOSYS) {
    return {error, std::generic_category()};
  }
  // Some file systems cannot rename without replacing; the caller holds the folder lock, so a
  // check right before the rename is the next best thing.
  if (Taken(to)) {
    return std::make_error_code(std::errc::file_exists);
  }
  std::error_code result;
  std::filesystem::rename(from, to, result);
  return result;
}

}  // namespace

std::string SetAsideStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

Result<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string_view stamp) {
  std::filesystem::path target;
  for (int copy = 0; copy < 1000 && target.empty(); ++copy) {
    std::filesystem::path candidate = WithSuffix(file, ".corrupt-");
    candidate += stamp;
    if (copy > 0) {
      candidate += "-";
      candidate += std::to_string(copy);
    }
    bool free = !Taken(candidate);
    for (std::string_view suffix : kCompanionSuffixes) {
      free = free && !Taken(WithSuffix(candidate, suffix));
    }
    if (free) {
      target = candidate;
    }
  }
  if (target.empty()) {
    return Failure{std::make_error_code(std::errc::file_exists).message()};
  }
  // Companions go first: a WAL left behind next to a fresh store file would be replayed into it.
  for (std::string_view suffix : kCompanionSuffixes) {
    std::filesystem::path companion = WithSuffix(file, suffix);
    if (Taken(companion)) {
      if (const std::error_code error =
              MoveWithoutReplacing(companion, WithSuffix(target, suffix))) {
        return Failure{error.message()};
      }
    }
  }
  if (Taken(file)) {
    if (const std::error_code error = MoveWithoutReplacing(file, target)) {
      return Failure{error.message()};
    }
  }
  return target;
}

}  // namespace engine
