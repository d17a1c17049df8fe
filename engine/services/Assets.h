#pragma once
/// Packaged data assets (levels, settings) read by name from the game's data folder.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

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

  /// The bytes of the file `name` ('/'-separated, relative to the data folder), or an error
  /// line that names the asset and its file.
  Result<std::string> LoadText(std::string_view name) const;
  /// The file `name` parsed as JSON; a parse error names the file, line and column.
  Result<nlohmann::json> LoadJson(std::string_view name) const;

 private:
  std::filesystem::path dataFolder_;
};

}  // namespace engine
