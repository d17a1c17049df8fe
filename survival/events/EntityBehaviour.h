#pragma once
/// Bases through which an entity's components find its hub: on their own object or the nearest
/// ancestor, cached until the hub is gone.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/events/AIEventHandler.h"
#include "survival/events/EntityEventHandler.h"
#include "survival/events/PlayerEventHandler.h"

namespace Thornvale {

namespace detail {
/// The nearest hub of type Hub at `component`'s object or above it, cached in `cache`.
template <class Hub>
Hub* FindHub(const engine::Component& component, engine::Ref<Hub>& cache) {
  if (!cache) {
    cache = component.GetObject().GetComponentInParent<Hub>();
  }
  return cache.Get();
}
}  // namespace detail

/// A component of an entity.
class EntityBehaviour : public engine::Component {
 public:
  /// The entity's hub, or null.
  EntityEventHandler* Entity() const { return detail::FindHub(*this, m_Entity); }

 protected:
  EntityBehaviour() = default;
  /// A copy looks for its own hub.
  EntityBehaviour(const EntityBehaviour& other) : Component(other) {}

 private:
  mutable engine::Ref<EntityEventHandler> m_Entity;
};

/// A component of the player.
class PlayerBehaviour : public EntityBehaviour {
 public:
  /// The player's hub, or null.
  PlayerEventHandler* Player() const { return detail::FindHub(*this, m_Player); }

 protected:
  PlayerBehaviour() = default;
  PlayerBehaviour(const PlayerBehaviour& other) : EntityBehaviour(other) {}

 private:
  mutable engine::Ref<PlayerEventHandler> m_Player;
};

/// A component of a framework AI agent.
class AIBehaviour : public EntityBehaviour {
 public:
  /// The agent's hub, or null.
  AIEventHandler* AI() const { return detail::FindHub(*this, m_AI); }

 protected:
  AIBehaviour() = default;
  AIBehaviour(const AIBehaviour& other) : EntityBehaviour(other) {}

 private:
  mutable engine::Ref<AIEventHandler> m_AI;
};

}  // namespace Thornvale
