#pragma once
/// The stop between level selection (or a replay) and play: lets time run again, shows the busy
/// spinner and opens "GamePlay", which builds the stored level.

#include "engine/core/Component.h"

namespace game {

class LoadingScene : public engine::Behaviour<LoadingScene> {
 public:
  static void Describe(engine::TypeBuilder<LoadingScene>& type) { type.Name("LoadingScene"); }

  void Start() override;
};

}  // namespace game
