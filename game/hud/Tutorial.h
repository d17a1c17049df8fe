#pragma once
/// The first hunt's tutorial on level 1: nine steps (look, move, aim, fire, reload, zoom, throw
/// a grenade, heal, hunt the three animals), each hint shown until the hunter does it, naming
/// the key or mouse button and the on-screen control. A step that needs what the hunter has
/// none of (grenades, health packs) is passed over. It can be skipped, is shown once (stored
/// "TutorialDone") and comes back when the settings ask to replay it.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"

namespace game {

enum class TutorialStep : std::int32_t {
  Look,
  Move,
  Aim,
  Fire,
  Reload,
  Zoom,
  Grenade,
  Heal,
  Hunt,
  Done,
};

class Tutorial : public engine::Behaviour<Tutorial> {
 public:
  /// Degrees the hunter must turn, and metres he must walk.
  static constexpr float kLookDegrees = 30.0f;
  static constexpr float kMoveMetres = 2.0f;
  /// Degrees between the aim and an animal that count as on it.
  static constexpr float kAimDegrees = 6.0f;

  engine::Ref<kit::FPSPlayer> player;
  engine::Ref<kit::PlayerWeapons> hands;
  /// The hint and the group holding it with its Skip button.
  engine::Ref<engine::Text> hint;
  engine::Ref<engine::Object> panel;
  /// The step shown, a TutorialStep as its number.
  std::int32_t step = 0;

  static void Describe(engine::TypeBuilder<Tutorial>& type);
  /// The hint of `step`.
  static const char* HintOf(TutorialStep step);

  /// Shown on level 1 until done or skipped once.
  void Start() override;
  void Update() override;
  void SkipTutorial();

 private:
  bool StepDone(TutorialStep current);
  bool AimsAtAnAnimal() const;
  void Advance();
  void Finish();

  glm::vec3 startForward_{0.0f};
  glm::vec3 startPosition_{0.0f};
  std::int32_t startShots_ = 0;
  std::int32_t startGrenades_ = 0;
  std::int32_t startPacks_ = 0;
};

}  // namespace game
