#pragma once
/// `tallgrass prefs`: read and change the saved preferences of a save folder from a shell.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace app {

/// One `prefs` action.
struct PrefsRequest {
  enum class Action : std::uint8_t { List, Get, Set, Delete, Reset };
  Action action = Action::List;
  /// Set only: "int", "float" or "text".
  std::string kind;
  /// Get, Set and Delete: the key, any bytes.
  std::string key;
  /// Set only: the value as text (a whole int32, a finite float, or any text).
  std::string value;
};

/// Exit status of a prefs action that was refused: absent key, folder held by the game, store
/// that cannot be opened or saved.
inline constexpr int kPrefsRefused = 1;
/// Exit status of a prefs action with a bad value (a number that does not parse, a bad kind).
inline constexpr int kPrefsBadValue = 2;

/// Runs `request` on the store in `saveFolder`. `list` prints `key<TAB>type<TAB>value` per entry,
/// sorted by key, with tabs, line breaks, other control characters and backslashes escaped;
/// `get` prints the bare value; `set`, `delete` and `reset` commit at once. Refused while a game
/// (or anything else) holds the folder. Reading a folder without a store creates nothing.
/// Errors go to `err`, one line each. Returns 0, kPrefsRefused or kPrefsBadValue.
int RunPrefs(const PrefsRequest& request, const std::filesystem::path& saveFolder,
             std::ostream& out, std::ostream& err);

}  // namespace app
