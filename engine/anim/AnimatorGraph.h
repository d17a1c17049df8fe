#pragma once
/// A model kind's animation state graph as plain data: parameters, layers of states whose clips
/// fire named events, and the transitions between them. Scenes build it (or read it from data)
/// and share one graph between every animator of the kind.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A moment in a clip at which an operation is called on the components of the animator's
/// object (by its declared name, e.g. "TurnOnAttackPoint").
struct ClipEvent {
  /// Seconds from the clip's start, 0 to the clip's length.
  float time = 0.0f;
  /// A declared operation name (TypeBuilder::Operation).
  std::string operation;
  /// Passed to operations that take an integer; ignored by the others.
  std::int32_t intParameter = 0;
};

/// One animation: how long it lasts and what it calls when.
struct AnimationClip {
  std::string name;
  /// Seconds, > 0.
  float length = 1.0f;
  /// Starts over at its end (events fire again every loop); otherwise time runs on past the end.
  bool loop = false;
  std::vector<ClipEvent> events;
};

/// Kinds of animator parameters.
enum class ParameterKind : std::uint8_t { Bool, Trigger, Float, Int };

/// A parameter and its value when the animator starts.
struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
  /// Float: the value; Int: rounded; Bool: true when not 0; Trigger: ignored (starts unset).
  float defaultValue = 0.0f;
};

/// Tests of a parameter in a transition.
enum class ConditionMode : std::uint8_t {
  True,       ///< a Bool is true
  False,      ///< a Bool is false
  Triggered,  ///< a Trigger is set (the transition that fires consumes it)
  Greater,    ///< a Float or Int is above the threshold
  Less,       ///< a Float or Int is below the threshold
  Equals,     ///< an Int equals the threshold
};

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::True;
  float threshold = 0.0f;
};

/// `from` names a state of the layer, or is kAnyState for a transition from every other state.
inline constexpr std::string_view kAnyState = "*";

/// A change of state, taken at once when all its conditions hold (and its exit time is reached).
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<TransitionCondition> conditions;
  /// Normalized time of the current state the transition waits for (1 = the end of its first
  /// play); negative: no wait. A transition needs a condition or an exit time.
  float exitTime = -1.0f;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  /// Playback rate, >= 0 (0 holds the state's pose).
  float speed = 1.0f;
};

/// An independent state machine over the shared parameters.
struct AnimatorLayer {
  std::string name;
  /// 0 to 1; a layer at 0 still changes state but fires no events.
  float weight = 1.0f;
  /// The state the layer starts in.
  std::string entry;
  std::vector<AnimatorState> states;
  /// Checked in order, every transition from kAnyState before those of the current state.
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorGraph {
  std::vector<AnimatorParameter> parameters;
  /// At least one.
  std::vector<AnimatorLayer> layers;
};

/// Empty when the graph is sound, else its first problem, naming the place and field
/// (e.g. "layers[0].transitions[2].to: no state 'Rnu'").
std::string FindGraphError(const AnimatorGraph& graph);

}  // namespace engine
