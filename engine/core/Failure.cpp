/*
 * Holds one process-wide default failure policy, atomic so threads can read and swap it, and
 * formats a component's failure as one line.
 */
#include "engine/core/Failure.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<FailurePolicy>& DefaultPolicy() {
  // Built on first call, so even static initialisers elsewhere can use it.
  static std::atomic<FailurePolicy> policy{FailurePolicy::SwitchOff};
  return policy;
}

}  // namespace

FailurePolicy DefaultFailurePolicy() { return DefaultPolicy().load(); }

FailurePolicy SetDefaultFailurePolicy(FailurePolicy policy) {
  return DefaultPolicy().exchange(policy);
}

std::string ComponentFailure::Describe() const {
  return "'" + objectPath + "' " + componentType + "." + where + " threw: " + message;
}

}  // namespace engine
