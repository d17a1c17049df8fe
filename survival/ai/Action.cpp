/*
 * Merges a finished action's effects into the brain's facts, replacing equal keys, unless it is
 * Repetitive.
 */
#include "survival/ai/Action.h"

#include "survival/ai/AIBrain.h"

namespace Thornvale::AI::Actions {

void Action::OnCompletion(AIBrain& brain) {
  if (m_RepeatType == ET::ActionRepeatType::Repetitive) {
    return;
  }
  StateData::OverrideValues(m_Effects, brain.m_WorldState);
}

}  // namespace Thornvale::AI::Actions
