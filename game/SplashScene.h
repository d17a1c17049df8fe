#pragma once
/// The first screen of the application: shows the busy spinner, then opens the main menu.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class SplashScene : public engine::Behaviour<SplashScene> {
 public:
  static void Describe(engine::TypeBuilder<SplashScene>& type) { type.Name("SplashScene"); }

  void Start() override;

 private:
  engine::Routine lateStart();
};

}  // namespace game
