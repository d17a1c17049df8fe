/*
 * Gathers the player's state and requests in one component, through which other components meet.
 * Values announce changes, attempts ask a single tryer, and activities need the consent of their
 * start or stop tryers. It adds no logic of its own.
 */
#pragma once
/// The player's hub: the entity channels plus movement, input, interaction, items, building,
/// sleeping and stances.

#include <deque>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "survival/events/Activity.h"
#include "survival/events/EntityEventHandler.h"

namespace engine {
class Object;
}

namespace Thornvale {

struct RaycastData;
class SavableItem;
class SleepingBag;
namespace Building {
class BuildingPiece;
}

class PlayerEventHandler : public engine::Behaviour<PlayerEventHandler, EntityEventHandler> {
 public:
  PlayerEventHandler() = default;
  // Only the base receives the other hub, so a copy starts from the defaults below, without
  // listeners, tryers or ladders.
  PlayerEventHandler(const PlayerEventHandler& other) : Behaviour(other) {}

  static void Describe(engine::TypeBuilder<PlayerEventHandler>& type) {
    type.Name("PlayerEventHandler");
  }

  Value<glm::vec3> LastSleepPosition{glm::vec3(0.0f)};
  Value<float> Stamina{100.0f};
  Value<float> Thirst{100.0f};
  Value<float> Hunger{100.0f};
  Value<int> Defense{0};
  Value<glm::vec2> MovementInput{glm::vec2(0.0f)};
  Value<glm::vec2> LookInput{glm::vec2(0.0f)};
  Value<glm::vec3> LookDirection{glm::vec3(0.0f)};
  Value<bool> ViewLocked{false};
  Value<float> MovementSpeedFactor{1.0f};
  /// Ladders the player stands near, first come first served.
  std::deque<engine::Ref<engine::Object>> NearLadders;
  // The member has the same name as the struct, so the type is written with its full path.
  Value<std::shared_ptr<const ::Thornvale::RaycastData>> RaycastData{nullptr};
  // Having no arguments, this succeeds when no tryer is set; ChangeEquippedItem, with two, fails
  // in that case.
  Attempt<> InteractOnce;
  Value<bool> InteractContinuously{false};
  Value<bool> IsCloseToAnObject{false};
  Attempt<std::shared_ptr<SavableItem>, bool> ChangeEquippedItem;
  // While this holds null, Is(nullptr) returns false, and setting null again still notifies the
  // listeners.
  Value<std::shared_ptr<SavableItem>> EquippedItem{nullptr};
  Attempt<> DestroyEquippedItem;
  Attempt<engine::Ref<SleepingBag>> StartSleeping;
  // The hub passes itself so that TryStart can reach a log when no start tryer is registered.
  Activity Sleep{this};
  Activity Walk{this};
  Attempt<> AttackOnce;
  Attempt<> AttackContinuously;
  Value<bool> CanShowObjectPreview{false};
  Attempt<> PlaceObject;
  Value<float> ScrollValue{0.0f};
  Value<engine::Ref<Building::BuildingPiece>> SelectedBuildable{nullptr};
  Activity SelectBuildable{this};
  Attempt<float> RotateObject;
  Activity Run{this};
  Activity Crouch{this};
  Activity Jump{this};
  Activity Aim{this};
};

}  // namespace Thornvale
