#pragma once
/// Keyboard keys for the game's keyboard aids: held state and the frames keys go down and up.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Module.h"
#include "engine/services/ButtonStates.h"

namespace engine {

/// The keys the game reads, in name-table order.
enum class Key : std::uint8_t {
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Return, Tab, Escape, Backspace,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // clang-format on
};

/// Number of keys.
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

/// The key named `name`, in any letter case: "A".."Z", "0".."9", "Space", "Return", "Tab",
/// "Escape", "Backspace", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "LeftShift",
/// "RightShift", "LeftControl", "RightControl", "F1".."F12"; nullopt for anything else.
std::optional<Key> KeyFromName(std::string_view name);
/// The key's name as KeyFromName spells it ("O", "7", "Escape").
std::string_view KeyName(Key key);

/// Key state per frame. The host (or the script runner) reports presses and releases at any
/// time; they take effect in the next frame's input phase, in the order they came.
class Keyboard final : public Module {
 public:
  /// The key went down (queued for the next frame).
  void Press(Key key);
  /// The key came up (queued for the next frame).
  void Release(Key key);

  /// True while the key is held.
  bool GetKey(Key key) const { return keys_.Held(Index(key)); }
  /// True only in the frame the key went down (also when it came up again before that frame).
  bool GetKeyDown(Key key) const { return keys_.Down(Index(key)); }
  /// True only in the frame the key came up.
  bool GetKeyUp(Key key) const { return keys_.Up(Index(key)); }

  PhaseSet Phases() const override { return {Phase::Input}; }
  /// Applies the queued presses and releases.
  void RunPhase(Phase phase, const GameTime& time) override;

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  ButtonStates<kKeyCount> keys_;
};

}  // namespace engine
