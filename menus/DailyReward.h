#pragma once
/// The daily bonus chest: opens once per waiting period for 100 coins, a health pack and a
/// grenade. While the period runs its button is locked and a label counts down; then the label
/// reads "Ready!" and the button can be pressed.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace menus {

/// The countdown text for `remainingSeconds` (>= 0): hours, zero-padded minutes, and seconds
/// rounded half away from zero ("1h 02m 05s"). Seconds are rounded while minutes are truncated,
/// so 59.5 s or more into a minute reads "60s".
std::string ChestCountdownText(float remainingSeconds);

class DailyReward : public engine::Behaviour<DailyReward> {
 public:
  /// Waiting period between two openings, in milliseconds.
  float MsToWait = 5000.0f;
  /// The countdown, or "Ready!".
  engine::Ref<engine::Text> ChestTimer;
  /// The chest; taken from this component's own object when it wakes.
  engine::Ref<engine::Button> ChestButton;
  /// Wall-clock time of the last opening, in 100 ns ticks since the year 1; 0 when never opened
  /// (or when the stored time does not read as a number).
  std::uint64_t lastchestopen = 0;

  static void Describe(engine::TypeBuilder<DailyReward>& type);

  void Awake() override;
  void Update() override;

  /// True once the waiting period has passed (a remaining time below zero); then the label
  /// reads "Ready!".
  bool isChestReady();
  /// Opens the chest: stores the time, locks the button, grants the bonus through the wallet
  /// and returns the menu to its main panel.
  void ChestClick();

 private:
  /// Seconds left of the waiting period; negative once it has passed.
  float RemainingSeconds() const;
};

}  // namespace menus
