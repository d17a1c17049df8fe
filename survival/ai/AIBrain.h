#pragma once
/// An agent's goal-driven brain, as far as its actions need it: a world state of facts, its own
/// copies of the actions, and the per-frame step of the first action of its plan. When the
/// agent's health reaches 0 the agent dies: the brain stops it and sends its Death message.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/ai/AISettings.h"
#include "survival/ai/Action.h"
#include "survival/ai/StateData.h"
#include "survival/events/EntityEventHandler.h"

namespace Thornvale::AI {

class AIBrain : public engine::Behaviour<AIBrain> {
 public:
  /// The fact the brain keeps from the detection every frame.
  static constexpr const char* kPlayerInSight = "Player in sight";

  /// The action assets the brain copies at start.
  std::vector<std::shared_ptr<const Actions::Action>> m_Actions;
  /// The agent's settings (found on its object when not given).
  engine::Ref<AISettings> m_Settings;
  StateData m_WorldState;

  AIBrain() = default;
  /// A copy has the assets and its own world state, and makes its own action copies at start.
  AIBrain(const AIBrain& other);

  static void Describe(engine::TypeBuilder<AIBrain>& type) { type.Name("AIBrain"); }

  /// Copies the actions and starts each copy, and watches the agent's health.
  void Start() override;
  /// Detects, plans when there is no plan, and steps the first action of the plan.
  void Update() override;

  /// The first action of the plan, or null.
  Actions::Action* CurrentAction() const { return m_Plan.empty() ? nullptr : m_Plan.front(); }
  const std::vector<std::unique_ptr<Actions::Action>>& ActionCopies() const { return m_Copies; }

  /// One step of the plan's first action, as the brain runs it every frame.
  void StepAction();

 private:
  void Plan();
  void On_HealthChanged();
  /// Ends the running action, halts the legs and switches the brain off.
  void Stop();

  std::vector<std::unique_ptr<Actions::Action>> m_Copies;
  std::deque<Actions::Action*> m_Plan;
  engine::Ref<EntityEventHandler> m_Entity;
};

}  // namespace Thornvale::AI
