/*
 * Walks a graph in a fixed order and stops at the first problem, which it returns as text made of
 * a place, a field and the rule broken. Parameters come first, then each layer in turn: its
 * states, its entry, its transitions, so names are collected before anything that refers to them
 * is tested. The helpers signal success with an empty string and leave the graph unchanged, so the
 * check can be run again after a graph is edited, as the JSON reader does once a model's clips are
 * in place.
 */
#include "engine/anim/AnimatorGraph.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace engine {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Stream formatting drops trailing zeros, so 1.5 reads "1.5" in a message where std::to_string
// would give "1.500000".
std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The result points into graph.parameters, so it holds as long as that vector is not changed.
const AnimatorParameter* FindParameter(const AnimatorGraph& graph, std::string_view name) {
  auto it = std::find_if(graph.parameters.begin(), graph.parameters.end(),
                         [name](const AnimatorParameter& p) { return p.name == name; });
  return it == graph.parameters.end() ? nullptr : &*it;
}

bool Fits(ConditionMode mode, ParameterKind kind) {
  switch (mode) {
    case ConditionMode::True:
    case ConditionMode::False:
      return kind == ParameterKind::Bool;
    case ConditionMode::Triggered:
      return kind == ParameterKind::Trigger;
    case ConditionMode::Greater:
    case ConditionMode::Less:
      return kind == ParameterKind::Float || kind == ParameterKind::Int;
    case ConditionMode::Equals:
      return kind == ParameterKind::Int;
  }
  // Reached by a mode outside the enum's named values, which then fits no parameter.
  return false;
}

std::string StateError(const AnimatorState& state, const std::string& place) {
  if (state.name.empty() || state.name == kAnyState) {
    return place + ".name: must not be empty or " + Quoted(kAnyState);
  }
  // Negating the comparison makes NaN fail too; infinity passes it, hence the separate finite
  // test.
  if (!(state.speed >= 0.0f) || !std::isfinite(state.speed)) {
    return place + ".speed: must be >= 0";
  }
  const AnimationClip& clip = state.clip;
  if (!(clip.length > 0.0f) || !std::isfinite(clip.length)) {
    return place + ".clip.length: must be > 0 seconds";
  }
  for (std::size_t e = 0; e < clip.events.size(); ++e) {
    const ClipEvent& event = clip.events[e];
    const std::string at = place + ".clip.events[" + std::to_string(e) + "]";
    // Both ends are allowed: with a length of 1.5, an event at 1.5 passes and one at 1.6 is
    // refused. NaN fails the first half.
    if (!(event.time >= 0.0f) || event.time > clip.length) {
      return at + ".time: must lie within the clip (0 to " + Number(clip.length) + ")";
    }
    if (event.operation.empty()) {
      return at + ".operation: must name an operation";
    }
  }
  return {};
}

std::string TransitionError(const AnimatorGraph& graph, const AnimatorLayer& layer,
                            const AnimatorTransition& transition, const std::string& place) {
  const auto hasState = [&layer](std::string_view name) {
    return std::any_of(layer.states.begin(), layer.states.end(),
                       [name](const AnimatorState& s) { return s.name == name; });
  };
  if (transition.from != kAnyState && !hasState(transition.from)) {
    return place + ".from: no state " + Quoted(transition.from);
  }
  if (!hasState(transition.to)) {
    return place + ".to: no state " + Quoted(transition.to);
  }
  // Such a transition would hold at every moment. An exit time of 0 counts as one, since negative
  // values mean no wait.
  if (transition.conditions.empty() && transition.exitTime < 0.0f) {
    return place + ": needs a condition or an exit time";
  }
  for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
    const TransitionCondition& condition = transition.conditions[c];
    const std::string at = place + ".conditions[" + std::to_string(c) + "].parameter";
    const AnimatorParameter* parameter = FindParameter(graph, condition.parameter);
    if (!parameter) {
      return at + ": no parameter " + Quoted(condition.parameter);
    }
    // Needs the null test above, as it reads the parameter's kind.
    if (!Fits(condition.mode, parameter->kind)) {
      return at + ": the test does not suit the kind of " + Quoted(condition.parameter);
    }
  }
  return {};
}

}  // namespace

std::string FindGraphError(const AnimatorGraph& graph) {
  std::set<std::string_view> names;
  for (std::size_t p = 0; p < graph.parameters.size(); ++p) {
    const std::string& name = graph.parameters[p].name;
    // insert reports false for a name already seen, so the later duplicate is blamed: "Speed",
    // "Run", "Speed" gives parameters[2].
    if (name.empty() || !names.insert(name).second) {
      return "parameters[" + std::to_string(p) + "].name: must be non-empty and unique";
    }
  }
  if (graph.layers.empty()) {
    return "layers: needs at least one layer";
  }
  for (std::size_t l = 0; l < graph.layers.size(); ++l) {
    const AnimatorLayer& layer = graph.layers[l];
    const std::string place = "layers[" + std::to_string(l) + "]";
    if (!(layer.weight >= 0.0f && layer.weight <= 1.0f)) {
      return place + ".weight: must be 0 to 1";
    }
    std::set<std::string_view> states;
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      const std::string at = place + ".states[" + std::to_string(s) + "]";
      if (std::string error = StateError(layer.states[s], at); !error.empty()) {
        return error;
      }
      if (!states.insert(layer.states[s].name).second) {
        return at + ".name: " + Quoted(layer.states[s].name) + " appears twice";
      }
    }
    // Also refuses a layer without states, since no entry can then be found.
    if (!states.count(layer.entry)) {
      return place + ".entry: no state " + Quoted(layer.entry);
    }
    for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
      const std::string at = place + ".transitions[" + std::to_string(t) + "]";
      if (std::string error = TransitionError(graph, layer, layer.transitions[t], at);
          !error.empty()) {
        return error;
      }
    }
  }
  return {};
}

}  // namespace engine
