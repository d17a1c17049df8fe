#pragma once
/// Hides a hint: every frame it runs, a countdown of `timew8` seconds of game time begins, and
/// each countdown that ends switches the hint's image and its parent off.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/EveryFrameCountdown.h"

namespace game {

class textscript : public engine::Behaviour<textscript> {
 public:
  /// The hint's image.
  engine::Ref<engine::Object> txtimage;
  /// Seconds of game time each countdown waits.
  float timew8 = 0.0f;
  /// The object holding the hint.
  engine::Ref<engine::Object> parent;

  static void Describe(engine::TypeBuilder<textscript>& type);

  void Update() override;

 private:
  engine::Routine HideAfter(float seconds);

  EveryFrameCountdown countdown_;
};

}  // namespace game
