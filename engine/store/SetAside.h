#pragma once
/// Moving a damaged store file out of the way without ever replacing another file.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

/// Local time as `YYYYMMDD-HHMMSS`, the stamp in names of set-aside files.
std::string SetAsideStamp();

/// Renames `file` to `<file>.corrupt-<stamp>` (or `...-<stamp>-<n>`, n = 1..999, when that name,
/// or its -wal, -shm or -journal companion, is taken) and moves the companions of `file` along
/// under the same new name. Never replaces an existing file. Returns the new path of `file`, or
/// the reason it could not be moved (companions moved before the failure stay moved).
Result<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string_view stamp);

}  // namespace engine
