#pragma once
/// The first hunt's tutorial on level 1: nine steps (look, move, aim, fire, reload, zoom, throw
/// a grenade, heal, hunt the three animals), each hint shown until the hunter does it, naming
/// the controls of the device he played with last as his bindings have them. Its first run ever
/// hands him a grenade and a health pack to try (stored "TutorialKit", so a replay or a
/// restart hands none); a step that needs what he has none of is passed over. It can be
/// skipped, is shown once (stored "TutorialDone") and comes back when the settings ask to
/// replay it.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/hud/TutorialHints.h"
#include "kit/Bindings.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"

namespace game {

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

  /// Shown on level 1 until done or skipped once.
  void Start() override;
  void Update() override;
  void SkipTutorial();

 private:
  bool StepDone(TutorialStep current);
  bool AimsAtAnAnimal() const;
  void Advance();
  void HandTrialKit();
  void ShowHint();
  void Finish();

  glm::vec3 startForward_{0.0f};
  glm::vec3 startPosition_{0.0f};
  std::int32_t startShots_ = 0;
  std::int32_t startGrenades_ = 0;
  std::int32_t startPacks_ = 0;
  std::int32_t startPackTries_ = 0;
  kit::StoredBindings bindings_;
};

}  // namespace game
