#pragma once
/// Keeps the first object that carries it alive across scene changes; any later carrier is
/// destroyed, so the scene that holds it can be entered again without making a second copy.

#include "engine/core/Component.h"

namespace game {

class DontDestroyOnLoad : public engine::Behaviour<DontDestroyOnLoad> {
 public:
  /// Set once the first carrier has been kept; it stays set for the rest of the run.
  static inline bool created = false;

  static void Describe(engine::TypeBuilder<DontDestroyOnLoad>& type) {
    type.Name("DontDestroyOnLoad");
  }

  void Awake() override;
};

}  // namespace game
