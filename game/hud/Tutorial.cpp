#include "game/hud/Tutorial.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/minimap/Minimap.h"
#include "engine/store/KeyValueStore.h"
#include "engine/touch/TouchControls.h"
#include "game/EnemyLeft.h"
#include "game/GameStore.h"
#include "game/StoreKeys.h"
#include "game/hud/HudKeys.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerMotor.h"
#include "kit/WeaponBehavior.h"

namespace game {
namespace {

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void Tutorial::Describe(engine::TypeBuilder<Tutorial>& type) {
  type.Name("Tutorial")
      .Field("player", &Tutorial::player)
      .Field("hands", &Tutorial::hands)
      .Field("hint", &Tutorial::hint)
      .Field("panel", &Tutorial::panel)
      .Field("step", &Tutorial::step)
      .Operation("SkipTutorial", &Tutorial::SkipTutorial);
}

void Tutorial::Start() {
  const engine::KeyValueStore& store = StoreOf(*this);
  if (store.GetInt(keys::kLevel, 1) != 1 || store.GetInt(keys::kTutorialDone) == 1) {
    step = static_cast<std::int32_t>(TutorialStep::Done);
    if (panel) {
      panel->SetActive(false);
    }
    return;
  }
  step = 0;
  Advance();
}

void Tutorial::Update() {
  const auto current = static_cast<TutorialStep>(step);
  if (current == TutorialStep::Done) {
    return;
  }
  if (StepDone(current)) {
    ++step;
    Advance();
  } else {
    // The device in hand or a binding may have changed since the last frame.
    ShowHint();
  }
}

void Tutorial::SkipTutorial() { Finish(); }

bool Tutorial::StepDone(TutorialStep current) {
  if (!player || !hands) {
    return false;
  }
  const auto* motor = player->GetComponent<kit::PlayerMotor>();
  const auto* input = player->GetComponent<kit::PlayerInput>();
  const engine::KeyValueStore& store = StoreOf(*this);
  const kit::WeaponBehavior* gun = hands->Current();
  switch (current) {
    case TutorialStep::Look: {
      if (!motor || !motor->mainCamTransform) {
        return false;
      }
      const glm::vec3 now = Flat(motor->mainCamTransform->GetTransform().Forward());
      const float turned = glm::degrees(
          std::acos(glm::clamp(glm::dot(glm::normalize(now), startForward_), -1.0f, 1.0f)));
      return turned >= kLookDegrees;
    }
    case TutorialStep::Move:
      return glm::length(Flat(player->GetTransform().Position() - startPosition_)) >= kMoveMetres;
    case TutorialStep::Aim:
      return AimsAtAnAnimal();
    case TutorialStep::Fire: {
      std::int32_t shots = 0;
      for (const auto& weapon : hands->weapons) {
        if (const auto* behaviour =
                weapon ? weapon->GetComponent<kit::WeaponBehavior>() : nullptr) {
          shots += behaviour->shotsFired;
        }
      }
      return shots > startShots_;
    }
    case TutorialStep::Reload:
      return gun && gun->Reloading();
    case TutorialStep::Zoom:
      return input && input->zoom;
    case TutorialStep::Grenade:
      return startGrenades_ == 0 || store.GetInt(keys::kGrenade) < startGrenades_;
    case TutorialStep::Heal:
      // At full health a pack is kept: asking for one is the step done.
      return startPacks_ == 0 || store.GetInt(keys::kGiveHealth) < startPacks_ ||
             player->healthPackTries > startPackTries_;
    case TutorialStep::Hunt: {
      const EnemyLeft* tally = EnemyLeft::instance.Get();
      return tally && tally->myenemiesleft <= 0;
    }
    case TutorialStep::Done:
      break;
  }
  return true;
}

bool Tutorial::AimsAtAnAnimal() const {
  const auto* motor = player->GetComponent<kit::PlayerMotor>();
  const auto* map = GetEngine().Find<engine::Minimap>();
  if (!motor || !motor->mainCamTransform || !map) {
    return false;
  }
  const engine::Transform& eye = motor->mainCamTransform->GetTransform();
  for (const engine::MinimapEntry& marker : map->Markers()) {
    if (marker.icon != "Animal") {
      continue;
    }
    // At the body's middle, a little above the ground it stands on.
    const glm::vec3 towards = marker.position + glm::vec3(0.0f, 0.7f, 0.0f) - eye.Position();
    if (glm::length(towards) > 0.0f &&
        glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(towards), eye.Forward()), -1.0f,
                                          1.0f))) <= kAimDegrees) {
      return true;
    }
  }
  return false;
}

// Notes where the new step starts from and shows its hint.
void Tutorial::Advance() {
  if (static_cast<TutorialStep>(step) == TutorialStep::Done) {
    Finish();
    return;
  }
  if (const auto* motor = player ? player->GetComponent<kit::PlayerMotor>() : nullptr;
      motor && motor->mainCamTransform) {
    const glm::vec3 forward = Flat(motor->mainCamTransform->GetTransform().Forward());
    startForward_ = glm::length(forward) > 0.0f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  }
  if (player) {
    startPosition_ = player->GetTransform().Position();
  }
  startShots_ = 0;
  if (hands) {
    for (const auto& weapon : hands->weapons) {
      if (const auto* behaviour = weapon ? weapon->GetComponent<kit::WeaponBehavior>() : nullptr) {
        startShots_ += behaviour->shotsFired;
      }
    }
  }
  if (static_cast<TutorialStep>(step) == TutorialStep::Grenade) {
    HandTrialKit();
  }
  const engine::KeyValueStore& store = StoreOf(*this);
  startGrenades_ = store.GetInt(keys::kGrenade);
  startPacks_ = store.GetInt(keys::kGiveHealth);
  startPackTries_ = player ? player->healthPackTries : 0;
  ShowHint();
}

// A new hunter has no grenade and no health pack: the first run ever hands him one of each he
// lacks, and notes it in the same change, so that a replay or a restart hands none.
void Tutorial::HandTrialKit() {
  engine::KeyValueStore& store = StoreOf(*this);
  if (store.GetInt(keys::kTutorialKit) == 1) {
    return;
  }
  for (const char* key : {keys::kGrenade, keys::kGiveHealth}) {
    if (store.GetInt(key) < 1) {
      store.SetInt(key, 1);
    }
  }
  store.SetInt(keys::kTutorialKit, 1);
}

void Tutorial::ShowHint() {
  if (!hint) {
    return;
  }
  const auto* touches = GetEngine().Find<engine::touch::TouchControls>();
  const engine::touch::InputDevice device =
      touches ? touches->LastInput() : engine::touch::InputDevice::KeyboardMouse;
  const bool hurt = player && player->hitPoints < player->TemporaryHealth;
  std::string text = TutorialHint(static_cast<TutorialStep>(step), device,
                                  bindings_.Current(&StoreOf(*this), GetEngine().GetLog()), hurt);
  if (hint->text != text) {
    hint->text = std::move(text);
  }
}

void Tutorial::Finish() {
  step = static_cast<std::int32_t>(TutorialStep::Done);
  StoreOf(*this).SetInt(keys::kTutorialDone, 1);
  if (panel) {
    panel->SetActive(false);
  }
}

}  // namespace game
