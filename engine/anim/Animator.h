#pragma once
/// Plays a model kind's state graph on an object: parameters drive transitions, and clips call
/// their named events on the object's components, in game time.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Component.h"

namespace engine {

/// Each Update, in game time (standing still at time scale 0): every layer takes at most one
/// transition, then its clip time advances and the events passed on the way fire, in order,
/// on every component of this object that declares the event's operation (enabled or not).
/// While the animator is disabled the pose holds: no time passes, nothing changes state and no
/// event fires. Setting an unknown parameter, or one of another kind, is logged once per name
/// and otherwise ignored; reading one gives false, 0 or 0.0.
class Animator : public Behaviour<Animator> {
 public:
  /// Plays nothing until SetGraph.
  Animator() = default;
  /// A copy (Instantiate) shares the graph and starts afresh in the entry states.
  Animator(const Animator& other);

  static void Describe(TypeBuilder<Animator>& type) { type.Name("Animator"); }

  /// Plays `graph` from its entry states with default parameters. A graph with an error is
  /// refused with a logged error naming it, and the animator is left without one.
  void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
  /// The graph played, or null.
  const AnimatorGraph* Graph() const { return graph_.get(); }

  /// True when the graph has a parameter of that name (any kind).
  bool HasParameter(std::string_view name) const;
  /// Sets a Bool parameter.
  void SetBool(std::string_view name, bool value);
  /// A Bool's value, or whether a Trigger is set.
  bool GetBool(std::string_view name) const;
  /// Sets and reads a Float parameter.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  /// Sets and reads an Int parameter.
  void SetInteger(std::string_view name, std::int32_t value);
  std::int32_t GetInteger(std::string_view name) const;
  /// Sets a Trigger until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  /// Clears a Trigger that no transition has used yet.
  void ResetTrigger(std::string_view name);

  /// Layers of the graph (0 without one).
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  /// Sets a layer's weight, clamped to 0 to 1; a layer at 0 fires no events.
  void SetLayerWeight(int layer, float weight);
  /// A layer's weight (0 for a bad layer).
  float GetLayerWeight(int layer) const;
  /// Name of the layer's current state (empty without a graph or for a bad layer).
  const std::string& CurrentStateName(int layer = 0) const;
  /// Seconds played in the current state over its clip's length: 0 on entry, 1 at the end of
  /// the first play, above 1 after (loops count up).
  float NormalizedTime(int layer = 0) const;

  /// Plays the frame's game time on every layer (see above).
  void Update() override;

 private:
  struct Value {
    float number = 0.0f;
    std::int32_t integer = 0;
    bool flag = false;  // Bool values and set Triggers
  };
  struct LayerPlayback {
    std::size_t state = 0;
    double time = 0.0;  // seconds in the current state
    float weight = 1.0f;
  };
  struct DueEvent {
    double after;  // seconds into this frame's advance
    const ClipEvent* event;
  };
  // A transition of the graph with its names looked up once, when the graph is set.
  struct Route {
    const AnimatorTransition* transition;
    std::size_t to;                       // state index
    std::vector<std::size_t> parameters;  // each condition's parameter index
  };
  // A layer's transitions by where they start, each list in the graph's order: those from any
  // state are tried first, then those from the state playing.
  struct LayerRoutes {
    std::vector<Route> fromAny;
    std::vector<std::vector<Route>> fromState;  // by state index
  };

  void Restart();
  int ParameterIndex(std::string_view name) const;
  Value* ForWriting(std::string_view name, ParameterKind kind);
  const Value* ForReading(std::string_view name, ParameterKind kind) const;
  const AnimatorState& StateOf(std::size_t layer) const;
  bool Holds(const TransitionCondition& condition, std::size_t parameter) const;
  void TakeTransition(std::size_t layer);
  void Advance(std::size_t layer, double seconds, std::vector<DueEvent>& due);
  void Fire(std::vector<DueEvent> due);
  void Warn(const std::string& problem, std::string_view name);
  std::size_t StateIndex(std::size_t layer, std::string_view name) const;

  std::shared_ptr<const AnimatorGraph> graph_;
  std::vector<Value> values_;  // one per graph parameter
  std::vector<LayerPlayback> layers_;
  std::vector<LayerRoutes> routes_;  // per layer
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
