#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {

const char* KindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Bool:
      return "bool";
    case ParameterKind::Trigger:
      return "trigger";
    case ParameterKind::Float:
      return "float";
    case ParameterKind::Int:
      return "int";
  }
  return "?";
}

}  // namespace

// The copy shares the graph but not the progress: parameters, states, times and layer weights
// start again from the graph's defaults.
Animator::Animator(const Animator& other) : Behaviour(other), graph_(other.graph_) { Restart(); }

void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> graph) {
  // Dropped before the check, so a null or refused graph leaves the animator with none instead of
  // still playing the old one.
  graph_.reset();
  if (graph) {
    if (std::string error = FindGraphError(*graph); !error.empty()) {
      GetEngine().GetLog().Error("Animator on '" + GetObject().Path() +
                                 "': state graph refused: " + error);
    } else {
      graph_ = std::move(graph);
    }
  }
  Restart();
}

void Animator::Restart() {
  values_.clear();
  layers_.clear();
  routes_.clear();
  if (!graph_) {
    return;
  }
  for (const AnimatorParameter& parameter : graph_->parameters) {
    Value value;
    value.number = parameter.defaultValue;
    value.integer = static_cast<std::int32_t>(std::lround(parameter.defaultValue));
    value.flag = parameter.kind == ParameterKind::Bool && parameter.defaultValue != 0.0f;
    values_.push_back(value);
  }
  for (std::size_t l = 0; l < graph_->layers.size(); ++l) {
    const AnimatorLayer& layer = graph_->layers[l];
    layers_.push_back({StateIndex(l, layer.entry), 0.0, layer.weight});
    // A checked graph names only states and parameters it has.
    LayerRoutes& routes = routes_.emplace_back();
    routes.fromState.resize(layer.states.size());
    for (const AnimatorTransition& transition : layer.transitions) {
      Route route{&transition, StateIndex(l, transition.to), {}};
      for (const TransitionCondition& condition : transition.conditions) {
        route.parameters.push_back(static_cast<std::size_t>(ParameterIndex(condition.parameter)));
      }
      (transition.from == kAnyState ? routes.fromAny
                                    : routes.fromState[StateIndex(l, transition.from)])
          .push_back(std::move(route));
    }
  }
}

// ---- parameters ---------------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name) const {
  if (!graph_) {
    return -1;
  }
  const auto& parameters = graph_->parameters;
  auto it = std::find_if(parameters.begin(), parameters.end(),
                         [name](const AnimatorParameter& p) { return p.name == name; });
  return it == parameters.end() ? -1 : static_cast<int>(it - parameters.begin());
}

// The kind must match as well as the name: SetFloat on an Int parameter warns and changes nothing.
// The pointer is good only until Restart rebuilds values_.
Animator::Value* Animator::ForWriting(std::string_view name, ParameterKind kind) {
  const int index = ParameterIndex(name);
  if (index < 0 || graph_->parameters[static_cast<std::size_t>(index)].kind != kind) {
    Warn(std::string("no ") + KindName(kind) + " parameter", name);
    return nullptr;
  }
  return &values_[static_cast<std::size_t>(index)];
}

// Stays silent on a mismatch, unlike ForWriting; the getters fall back to false or zero, and
// GetBool probes two kinds in turn.
const Animator::Value* Animator::ForReading(std::string_view name, ParameterKind kind) const {
  const int index = ParameterIndex(name);
  if (index < 0 || graph_->parameters[static_cast<std::size_t>(index)].kind != kind) {
    return nullptr;
  }
  return &values_[static_cast<std::size_t>(index)];
}

bool Animator::HasParameter(std::string_view name) const { return ParameterIndex(name) >= 0; }

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* slot = ForWriting(name, ParameterKind::Bool)) {
    slot->flag = value;
  }
}

bool Animator::GetBool(std::string_view name) const {
  const Value* slot = ForReading(name, ParameterKind::Bool);
  // A trigger can be read too: true means it is set and no transition has used it up yet.
  if (!slot) {
    slot = ForReading(name, ParameterKind::Trigger);
  }
  return slot && slot->flag;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* slot = ForWriting(name, ParameterKind::Float)) {
    slot->number = value;
  }
}

float Animator::GetFloat(std::string_view name) const {
  const Value* slot = ForReading(name, ParameterKind::Float);
  return slot ? slot->number : 0.0f;
}

void Animator::SetInteger(std::string_view name, std::int32_t value) {
  if (Value* slot = ForWriting(name, ParameterKind::Int)) {
    slot->integer = value;
  }
}

std::int32_t Animator::GetInteger(std::string_view name) const {
  const Value* slot = ForReading(name, ParameterKind::Int);
  return slot ? slot->integer : 0;
}

void Animator::SetTrigger(std::string_view name) {
  if (Value* slot = ForWriting(name, ParameterKind::Trigger)) {
    // Stays set across frames until a transition uses it, ResetTrigger clears it or Restart
    // rebuilds the values.
    slot->flag = true;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* slot = ForWriting(name, ParameterKind::Trigger)) {
    slot->flag = false;
  }
}

// ---- layers -------------------------------------------------------------------------------

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount()) {
    Warn("no layer", std::to_string(layer));
    return;
  }
  // A weight of 1.5 is stored as 1. At 0 the layer still changes state and keeps time, but Advance
  // collects no events from it.
  layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < LayerCount() ? layers_[static_cast<std::size_t>(layer)].weight
                                            : 0.0f;
}

const std::string& Animator::CurrentStateName(int layer) const {
  // The function returns a reference, so the empty name for a bad layer index needs storage that
  // outlives the call.
  static const std::string kNone;
  return layer >= 0 && layer < LayerCount() ? StateOf(static_cast<std::size_t>(layer)).name : kNone;
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= LayerCount()) {
    return 0.0f;
  }
  const auto index = static_cast<std::size_t>(layer);
  // Not wrapped at the end of a clip: 5 seconds into a 2-second clip gives 2.5, the whole part
  // being the completed plays.
  return static_cast<float>(layers_[index].time / StateOf(index).clip.length);
}

const AnimatorState& Animator::StateOf(std::size_t layer) const {
  return graph_->layers[layer].states[layers_[layer].state];
}

std::size_t Animator::StateIndex(std::size_t layer, std::string_view name) const {
  const auto& states = graph_->layers[layer].states;
  auto it = std::find_if(states.begin(), states.end(),
                         [name](const AnimatorState& s) { return s.name == name; });
  // An unknown name yields states.size(), one past the end, and callers use the result unchecked.
  return static_cast<std::size_t>(it - states.begin());
}

// ---- playing ------------------------------------------------------------------------------

void Animator::Update() {
  if (!graph_) {
    return;
  }
  const double seconds = GetEngine().Time().DeltaTime();
  // Written as a negated test so that NaN also stops here. While time stands still no transition
  // is taken, so triggers stay set.
  if (!(seconds > 0.0)) {
    return;
  }
  std::vector<DueEvent> due;
  for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
    // Transitions go first, so a newly entered state receives this frame's whole time step.
    TakeTransition(layer);
    Advance(layer, seconds, due);
  }
  if (!due.empty()) {
    // Kept out of the loop above because a handler may replace the graph, which rebuilds layers_.
    Fire(due);
  }
}

bool Animator::Holds(const TransitionCondition& condition, std::size_t parameter) const {
  const Value& value = values_[parameter];
  const bool isInt = graph_->parameters[parameter].kind == ParameterKind::Int;
  const float number = isInt ? static_cast<float>(value.integer) : value.number;
  switch (condition.mode) {
    case ConditionMode::True:
    case ConditionMode::Triggered:
      return value.flag;
    case ConditionMode::False:
      return !value.flag;
    case ConditionMode::Greater:
      return number > condition.threshold;
    case ConditionMode::Less:
      return number < condition.threshold;
    case ConditionMode::Equals:
      return number == condition.threshold;
  }
  return false;
}

void Animator::TakeTransition(std::size_t layer) {
  LayerPlayback& playback = layers_[layer];
  const std::size_t current = playback.state;
  const double normalized = playback.time / StateOf(layer).clip.length;
  const LayerRoutes& routes = routes_[layer];
  for (const std::vector<Route>* from : {&routes.fromAny, &routes.fromState[current]}) {
    for (const Route& route : *from) {
      const AnimatorTransition& transition = *route.transition;
      if (from == &routes.fromAny && route.to == current) {
        continue;
      }
      if (transition.exitTime >= 0.0f && normalized < transition.exitTime) {
        continue;
      }
      bool holds = true;
      for (std::size_t c = 0; c < transition.conditions.size() && holds; ++c) {
        holds = Holds(transition.conditions[c], route.parameters[c]);
      }
      if (!holds) {
        continue;
      }
      for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
        if (transition.conditions[c].mode == ConditionMode::Triggered) {
          values_[route.parameters[c]].flag = false;
        }
      }
      playback.state = route.to;
      playback.time = 0.0;
      return;
    }
  }
}

void Animator::Advance(std::size_t layer, double seconds, std::vector<DueEvent>& due) {
  LayerPlayback& playback = layers_[layer];
  const AnimatorState& state = StateOf(layer);
  const double from = playback.time;
  const double to = from + seconds * state.speed;
  // Stored before the early return, so a layer of zero weight keeps in step and does not replay
  // missed events when its weight rises.
  playback.time = to;
  if (playback.weight <= 0.0f || to <= from) {
    return;
  }
  // Events fire when the clip's time passes them: [from, to), every loop for looping clips.
  const AnimationClip& clip = state.clip;
  const double length = clip.length;
  // One play back (there is none before the first): an event at the very end of a play is due
  // when the next play begins.
  const double firstPlay = clip.loop ? std::max(0.0, std::floor(from / length) - 1.0) : 0.0;
  // A clip that does not loop has only play 0, so its events do not come round again although the
  // clock runs on past the end.
  const double lastPlay = clip.loop ? std::floor(to / length) : 0.0;
  for (double play = firstPlay; play <= lastPlay; ++play) {
    for (const ClipEvent& event : clip.events) {
      const double at = play * length + event.time;
      // The range is half open: an event exactly at `to` waits for the next update, where it
      // equals `from`, so it fires once.
      if (at >= from && at < to) {
        // Stores the offset from the start of this step, which lets Fire order events of different
        // layers. The event pointer leads into the graph, which must outlive the list.
        due.push_back({at - from, &event});
      }
    }
  }
}

void Animator::Fire(std::vector<DueEvent> due) {
  // Stable, so events with equal offsets keep their layer order and then their order in the clip.
  std::stable_sort(due.begin(), due.end(),
                   [](const DueEvent& a, const DueEvent& b) { return a.after < b.after; });
  // Handlers may replace the graph or switch this animator off: keep the events' graph alive
  // and stop as soon as this animator may no longer play.
  const std::shared_ptr<const AnimatorGraph> playing = graph_;
  const Ref<Animator> self(this);
  Object& object = GetObject();
  for (const DueEvent& entry : due) {
    // Checked before each event, not between components: once an event starts, the remaining
    // components still hear it even if the first one disabled this animator.
    if (!self || !IsActiveAndEnabled() || graph_ != playing) {
      return;
    }
    bool heard = false;
    // Goes by index and reads the size afresh each time, because a handler may add or remove
    // components and invalidate an iterator.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
      Component& component = *object.Components()[i];
      if (const OperationInfo* operation = component.Type().FindOperation(entry.event->operation)) {
        heard = true;
        operation->invoke(component, entry.event->intParameter);
      }
    }
    if (!heard) {
      Warn("no component declares the clip event", entry.event->operation);
    }
  }
}

void Animator::Warn(const std::string& problem, std::string_view name) {
  // The set remembers each problem and name pair, and emplace reports true only for a new one, so
  // a mistake repeated every frame is logged once per animator.
  if (warned_.emplace(problem + '\n' + std::string(name)).second) {
    GetEngine().GetLog().Warning("Animator on '" + GetObject().Path() + "': " + problem + " '" +
                                 std::string(name) + "'");
  }
}

}  // namespace engine
