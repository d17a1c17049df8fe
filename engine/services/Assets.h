#pragma once
/// Packaged data assets (levels, settings) read by name from the game's data folder.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"
#include "engine/core/Result.h"

namespace engine {

/// Reads files below one data folder. Names come from data files and scripts, so a name may
/// only reach files inside the folder: absolute names, ".." parts and anything whose real path
/// (after symbolic links) lies outside are refused.
class Assets final : public Module {
 public:
  /// `dataFolder`: the folder holding the game's data (the app passes the one next to the
  /// build tree).
  explicit Assets(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

  /// The folder as given to the constructor.
  const std::filesystem::path& DataFolder() const { return dataFolder_; }

  /// Largest asset read, bytes (sounds and models).
  static constexpr std::uintmax_t kMostAssetBytes = std::uintmax_t{64} << 20;
  /// Largest data file (JSON) read, bytes: the game's own are a few kilobytes.
  static constexpr std::uintmax_t kMostDataFileBytes = std::uintmax_t{4} << 20;

  /// The bytes of the file `name` ('/'-separated, relative to the data folder), or an error
  /// line that names the asset and its file; a file above `mostBytes` is refused unread.
  Result<std::string> LoadText(std::string_view name,
                               std::uintmax_t mostBytes = kMostAssetBytes) const;
  /// The file `name` (at most kMostDataFileBytes) parsed as JSON by ParseDataFile: a parse
  /// error names the file, line and column.
  Result<nlohmann::json> LoadJson(std::string_view name) const;
  /// Names ('/'-separated, sorted) of the regular files anywhere below the data folder whose
  /// names end in `extension` (e.g. ".json"); links that lead outside the folder are left out.
  std::vector<std::string> List(std::string_view extension) const;

 private:
  std::filesystem::path dataFolder_;
};

}  // namespace engine
