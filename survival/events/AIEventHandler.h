#pragma once
/// A framework AI agent's hub: the entity channels plus hunger and the agent's four activities.

#include "survival/events/Activity.h"
#include "survival/events/EntityEventHandler.h"

namespace Thornvale {

class AIEventHandler : public engine::Behaviour<AIEventHandler, EntityEventHandler> {
 public:
  AIEventHandler() = default;
  AIEventHandler(const AIEventHandler& other) : Behaviour(other) {}

  static void Describe(engine::TypeBuilder<AIEventHandler>& type) { type.Name("AIEventHandler"); }

  Value<bool> IsHungry{false};
  Value<float> LastFedTime{0.0f};
  Activity Patrol{this};
  Activity Chase{this};
  Activity Attack{this};
  Activity RunAway{this};
};

}  // namespace Thornvale
