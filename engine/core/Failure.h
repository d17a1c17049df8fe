#pragma once
/// What the engine does when a component's code throws at the frame boundary: its Start,
/// Update, a routine, or a handler a module calls (click, drag, trigger).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

/// How an engine meets a component's exception.
enum class FailurePolicy : std::uint8_t {
  /// The game: log it once, switch the component off, and go on with the frame.
  SwitchOff,
  /// Tests: let it leave Engine::Step as a ComponentError, so the test fails where it broke.
  Rethrow,
};

/// The policy new engines start with: SwitchOff unless changed (the tests' main picks Rethrow).
FailurePolicy DefaultFailurePolicy();
/// Changes the policy of engines made from now on; returns the previous one.
FailurePolicy SetDefaultFailurePolicy(FailurePolicy policy);

/// One component's code that threw.
struct ComponentFailure {
  /// Path of the component's object ("Canvas/Play").
  std::string objectPath;
  /// The component's type name.
  std::string componentType;
  /// The code that threw: "Start", "Update", "a routine", "OnClick" ...
  std::string where;
  /// The exception's message.
  std::string message;

  /// "'PATH' TYPE.WHERE threw: MESSAGE".
  std::string Describe() const;
};

/// Thrown out of Engine::Step under FailurePolicy::Rethrow.
class ComponentError : public std::runtime_error {
 public:
  explicit ComponentError(ComponentFailure failure)
      : std::runtime_error(failure.Describe()), failure_(std::move(failure)) {}
  const ComponentFailure& Failure() const { return failure_; }

 private:
  ComponentFailure failure_;
};

}  // namespace engine
