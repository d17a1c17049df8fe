#include "survival/ai/StateData.h"

#include "survival/events/FrameworkLog.h"

namespace Thornvale::AI {

void StateData::Add(const std::string& key, std::any value, engine::Log& log) {
  if (!m_Dictionary->emplace(key, std::move(value)).second) {
    LogError(log, "StateData",
             "The key '" + key +
                 "' is already there; the first entry is kept (use OverrideValue to replace it).");
  }
}

bool StateData::Holds(const std::string& key, bool value) const {
  auto found = m_Dictionary->find(key);
  if (found == m_Dictionary->end()) {
    return false;
  }
  // Yields null for a value of another type, so an int 1 does not hold true. A missing key
  // likewise matches neither true nor false.
  const bool* held = std::any_cast<bool>(&found->second);
  return held && *held == value;
}

void StateData::OverrideValue(const std::string& key, std::any value, StateData& data) {
  (*data.m_Dictionary)[key] = std::move(value);
}

void StateData::OverrideValues(const StateData& overrider, StateData& data) {
  for (const auto& entry : overrider.Entries()) {
    OverrideValue(entry, data);
  }
}

}  // namespace Thornvale::AI
