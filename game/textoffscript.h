#pragma once
/// Hides a hint text 0.8 s of game time after it first appears.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class textoffscript : public engine::Behaviour<textoffscript> {
 public:
  /// The live hint timer.
  static inline engine::Ref<textoffscript> instance;

  /// The hint text switched off when the time is up.
  engine::Ref<engine::Object> txt;

  static void Describe(engine::TypeBuilder<textoffscript>& type);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine HideText();
};

}  // namespace game
