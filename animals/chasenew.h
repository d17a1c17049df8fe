#pragma once
/// A simple chaser without navigation: turns half-way to the player each frame and walks at
/// it, or stands and strikes once close. All chasers drive one class-wide animator: the one of
/// the last chaser started.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace animals {

class chasenew : public engine::Behaviour<chasenew> {
 public:
  /// The last chaser started.
  static inline engine::Ref<chasenew> instance;

  /// What the chaser turns to and walks at.
  engine::Ref<engine::Object> player;
  /// At or below 0 the chaser dies; only the scene sets it.
  float EnemyHealth = 100.0f;
  /// Chase range, metres.
  float Chase_Distancee = 10.0f;

  static void Describe(engine::TypeBuilder<chasenew>& type);

  void Start() override;
  /// Steps ignore frame time: the chaser turns and walks also at time scale 0.
  void Update() override;

 private:
  engine::Routine RemoveLater();

  static inline engine::Ref<engine::Animator> anim;
  bool removing_ = false;
};

}  // namespace animals
