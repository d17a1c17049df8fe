#include "game/hud/Tutorial.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/minimap/Minimap.h"
#include "engine/store/KeyValueStore.h"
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

const char* Tutorial::HintOf(TutorialStep step) {
  switch (step) {
    case TutorialStep::Look:
      return "Look around: move the mouse, or drag on the right of the screen";
    case TutorialStep::Move:
      return "Walk: W A S D, or the Move stick";
    case TutorialStep::Aim:
      return "Aim: put the crosshair on an animal";
    case TutorialStep::Fire:
      return "Fire: left mouse button, or Fire";
    case TutorialStep::Reload:
      return "Reload: R, or Reload";
    case TutorialStep::Zoom:
      return "Zoom: right mouse button, or Zoom";
    case TutorialStep::Grenade:
      return "Throw a grenade: G, or Grenade";
    case TutorialStep::Heal:
      return "Heal with a health pack: H, or Heal";
    case TutorialStep::Hunt:
      return "Hunt the three animals";
    case TutorialStep::Done:
      break;
  }
  return "";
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
      return startPacks_ == 0 || store.GetInt(keys::kGiveHealth) < startPacks_;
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
  const engine::KeyValueStore& store = StoreOf(*this);
  startGrenades_ = store.GetInt(keys::kGrenade);
  startPacks_ = store.GetInt(keys::kGiveHealth);
  if (hint) {
    hint->text = HintOf(static_cast<TutorialStep>(step));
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
