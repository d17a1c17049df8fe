/*
 * Maps keys to and from their names through one table and passes key events to a shared
 * button-state helper. A key's enum value is both its table position and its state index, so enum
 * and table must keep the same order. Events are handed over when reported, and the input phase
 * then applies them.
 */
#include "engine/services/Keyboard.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, kKeyCount> kNames = {
    // clang-format off
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Tab", "Escape", "Backspace",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    // clang-format on
};
// A table with too few names would end in empty strings, so testing the last entry catches a
// missing one; the order of the others is not checked.
static_assert(kNames.back() == "F12", "one name per key, in enum order");

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (EqualsNoCase(name, kNames[i])) {
      return static_cast<Key>(i);
    }
  }
  return std::nullopt;
}

std::string_view KeyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

void Keyboard::Press(Key key) { keys_.Press(Index(key)); }

void Keyboard::Release(Key key) { keys_.Release(Index(key)); }

void Keyboard::RunPhase(Phase, const GameTime&) { keys_.Apply(); }

}  // namespace engine
