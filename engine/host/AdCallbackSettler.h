#pragma once
/// Keeps headless runs reproducible while ads are loaded on the SDK's callback thread.

#include "engine/core/Module.h"

namespace engine {
class AdsSdk;
}

namespace engine {

/// In the settle phase, last in every frame, waits until the ads SDK has raised every callback
/// already due, so an ad result always reaches the game in the next frame however fast the machine
/// steps. Add it after the AdsSdk, which must outlive it (both do when added to the same engine).
class AdCallbackSettler final : public Module {
 public:
  explicit AdCallbackSettler(AdsSdk& sdk) : sdk_(sdk) {}

  PhaseSet Phases() const override { return {Phase::Settle}; }
  /// Waits for the ad callbacks due by now (microseconds when none are).
  void RunPhase(Phase phase, const GameTime& time) override;

 private:
  AdsSdk& sdk_;
};

}  // namespace engine
