#pragma once
/// The contract of an agent's action: priority, preconditions and effects over the world state,
/// and the steps the brain calls while the action runs.

#include <cstdint>
#include <memory>

#include "survival/ai/StateData.h"
#include "survival/events/ET.h"

namespace Thornvale::AI {
class AIBrain;
}

namespace Thornvale::AI::Actions {

/// A data asset; every agent's brain runs its own copy (Clone), whose facts are its own.
class Action {
 public:
  virtual ~Action() = default;
  /// The agent's own copy.
  virtual std::unique_ptr<Action> Clone() const = 0;

  bool IsActive() const { return m_IsActive; }
  void SetActive(bool active) { m_IsActive = active; }
  std::int32_t Priority() const { return m_Priority; }
  bool IsInterruptable() const { return m_IsInterruptable; }
  ET::ActionRepeatType RepeatType() const { return m_RepeatType; }
  const StateData& Preconditions() const { return m_Preconditions; }
  const StateData& Effects() const { return m_Effects; }

  /// Once, when the brain starts.
  virtual void OnStart(AIBrain& brain) { (void)brain; }
  virtual void OnUpdate(AIBrain& brain) { (void)brain; }
  /// A Single action writes its effects into the brain's world state.
  virtual void OnCompletion(AIBrain& brain);
  virtual bool CanActivate(AIBrain& brain) {
    (void)brain;
    return true;
  }
  virtual bool StillValid(AIBrain& brain) {
    (void)brain;
    return true;
  }
  virtual void Activate(AIBrain& brain) { (void)brain; }
  virtual void OnDeactivation(AIBrain& brain) { (void)brain; }
  virtual bool IsDone(AIBrain& brain) {
    (void)brain;
    return false;
  }
  virtual void ResetValues() {}

 protected:
  Action() = default;
  Action(const Action&) = default;

  std::int32_t m_Priority = 0;
  bool m_IsInterruptable = false;
  ET::ActionRepeatType m_RepeatType = ET::ActionRepeatType::Single;
  bool m_IsActive = false;
  StateData m_Preconditions;
  StateData m_Effects;
};

}  // namespace Thornvale::AI::Actions
