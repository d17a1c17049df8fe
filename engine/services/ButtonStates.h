#pragma once
/// Held, pressed-this-frame and released-this-frame states of a set of buttons (keys, mouse
/// buttons), from presses and releases reported at any time and applied once a frame.

#include <bitset>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// `Count` buttons numbered 0 to Count - 1.
template <std::size_t Count>
class ButtonStates {
 public:
  /// Button `i` went down (applied by the next Apply).
  void Press(std::size_t i) { queued_.emplace_back(i, true); }
  /// Button `i` came up (applied by the next Apply).
  void Release(std::size_t i) { queued_.emplace_back(i, false); }

  /// Starts a frame: applies what was queued since the last one. A tap that went down and up
  /// between two frames still shows as down (and up) for one frame.
  void Apply() {
    down_.reset();
    up_.reset();
    for (const auto& [i, pressed] : queued_) {
      if (pressed && !held_[i]) {
        held_[i] = true;
        down_[i] = true;
      } else if (!pressed && held_[i]) {
        held_[i] = false;
        up_[i] = true;
      }
    }
    queued_.clear();
  }

  /// True while button `i` is held.
  bool Held(std::size_t i) const { return held_[i]; }
  /// True only in the frame button `i` went down.
  bool Down(std::size_t i) const { return down_[i]; }
  /// True only in the frame button `i` came up.
  bool Up(std::size_t i) const { return up_[i]; }

 private:
  std::vector<std::pair<std::size_t, bool>> queued_;  // button, pressed
  std::bitset<Count> held_;
  std::bitset<Count> down_;
  std::bitset<Count> up_;
};

}  // namespace engine
