/*
 * Turns JSON into checked graphs, either one graph or a library with one graph per model kind. The
 * readers descend through the document and pass along a growing place string, so an error can say
 * exactly where it arose. The first fault is thrown as a ReadError and unwinds to the public
 * function, which returns it as a Failure; no partly read result gets out. Readers check field
 * names and JSON types, while ranges and references between names are left to FindGraphError,
 * which runs once a whole graph is built. For a library, the shared graphs are read first, then
 * copied for each model, given that model's clips and checked again.
 */
#include "engine/anim/AnimatorGraphJson.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Thrown inside the reader only; the public function turns it into its error text.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

// Being noreturn lets a function that returns a value, such as Choice, end in a call to this.
[[noreturn]] void Fail(const std::string& place, const std::string& what) {
  throw ReadError(place + ": " + what);
}

// Readers call this before looking up fields, so a value that is not an object is reported as such
// rather than as a missing field.
void OnlyFields(const Json& json, const std::string& place,
                std::initializer_list<std::string_view> allowed) {
  if (!json.is_object()) {
    Fail(place, "must be an object");
  }
  // The JSON library keeps object keys sorted, so of two unknown fields the alphabetically first
  // is reported, whatever their order in the data.
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (std::string_view name : allowed) {
      known = known || key == name;
    }
    if (!known) {
      Fail(place + "." + key, "unknown field");
    }
  }
}

// Returns a reference into `json`, which must outlive its use. A field holding null counts as
// present, and is left for the caller's type check to refuse.
const Json& Required(const Json& json, const std::string& place, const char* field) {
  auto it = json.find(field);
  if (it == json.end()) {
    Fail(place + "." + field, "missing");
  }
  return *it;
}

std::string Text(const Json& json, const std::string& place, const char* field) {
  const Json& value = Required(json, place, field);
  if (!value.is_string()) {
    Fail(place + "." + field, "must be a string");
  }
  return value.get<std::string>();
}

// The fallback covers an absent field, not a wrong one: "weight": "high" fails although weight is
// optional. Whole numbers are accepted and converted to float; ranges are not tested here.
float Number(const Json& json, const std::string& place, const char* field,
             std::optional<float> fallback = std::nullopt) {
  auto it = json.find(field);
  if (it == json.end()) {
    if (!fallback) {
      Fail(place + "." + field, "missing");
    }
    return *fallback;
  }
  if (!it->is_number()) {
    Fail(place + "." + field, "must be a number");
  }
  return it->get<float>();
}

const Json& List(const Json& json, const std::string& place, const char* field, bool required) {
  // Static so that a reference to it can be returned for an absent optional list; the caller's
  // loop then runs zero times.
  static const Json kEmpty = Json::array();
  auto it = json.find(field);
  if (it == json.end()) {
    if (required) {
      Fail(place + "." + field, "missing");
    }
    return kEmpty;
  }
  if (!it->is_array()) {
    Fail(place + "." + field, "must be a list");
  }
  return *it;
}

// For example, "g.layers[0]", "states" and 2 give "g.layers[0].states[2]".
std::string At(const std::string& place, const char* field, std::size_t index) {
  return place + "." + field + "[" + std::to_string(index) + "]";
}

// Matches the text exactly, case included, so "Bool" is not "bool". The error lists the accepted
// names in the order given by the caller.
template <class Enum>
Enum Choice(const Json& json, const std::string& place, const char* field,
            std::initializer_list<std::pair<std::string_view, Enum>> choices) {
  const std::string text = Text(json, place, field);
  for (const auto& [name, value] : choices) {
    if (text == name) {
      return value;
    }
  }
  std::string names;
  for (const auto& [name, value] : choices) {
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  Fail(place + "." + field, "must be one of " + names + ", found '" + text + "'");
}

AnimatorParameter ReadParameter(const Json& json, const std::string& place) {
  OnlyFields(json, place, {"name", "kind", "default"});
  AnimatorParameter parameter;
  parameter.name = Text(json, place, "name");
  parameter.kind = Choice<ParameterKind>(json, place, "kind",
                                         {{"bool", ParameterKind::Bool},
                                          {"trigger", ParameterKind::Trigger},
                                          {"float", ParameterKind::Float},
                                          {"int", ParameterKind::Int}});
  // Numbers and true/false are taken for every kind, because defaultValue is one float for all of
  // them: true is stored as 1, false as 0. When absent, the struct's own default stays.
  auto value = json.find("default");
  if (value != json.end()) {
    if (value->is_boolean()) {
      parameter.defaultValue = value->get<bool>() ? 1.0f : 0.0f;
    } else if (value->is_number()) {
      parameter.defaultValue = value->get<float>();
    } else {
      Fail(place + ".default", "must be a number or true/false");
    }
  }
  return parameter;
}

// The clip takes its name from the state it belongs to; a "name" field inside the clip is refused
// as unknown.
AnimationClip ReadClip(const Json& json, const std::string& place, const std::string& name) {
  OnlyFields(json, place, {"length", "loop", "events"});
  AnimationClip clip;
  clip.name = name;
  clip.length = Number(json, place, "length");
  auto loop = json.find("loop");
  if (loop != json.end()) {
    if (!loop->is_boolean()) {
      Fail(place + ".loop", "must be true or false");
    }
    clip.loop = loop->get<bool>();
  }
  const Json& events = List(json, place, "events", false);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string at = At(place, "events", i);
    OnlyFields(events[i], at, {"time", "operation", "int"});
    ClipEvent event;
    event.time = Number(events[i], at, "time");
    event.operation = Text(events[i], at, "operation");
    auto parameter = events[i].find("int");
    if (parameter != events[i].end()) {
      // The unsigned case is compared as 64-bit unsigned first, because 18446744073709551615 read
      // as signed would become -1 and pass. 2147483647 and -2147483648 are the last values
      // accepted; 2.0 is refused, being stored as a floating-point number.
      if (!parameter->is_number_integer() ||
          (parameter->is_number_unsigned() &&
           parameter->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) ||
          (!parameter->is_number_unsigned() && (parameter->get<std::int64_t>() < INT32_MIN ||
                                                parameter->get<std::int64_t>() > INT32_MAX))) {
        Fail(at + ".int", "must be a whole number in the 32-bit range");
      }
      // The range test above guarantees that this narrowing keeps the value.
      event.intParameter = static_cast<std::int32_t>(parameter->get<std::int64_t>());
    }
    clip.events.push_back(std::move(event));
  }
  return clip;
}

// The state and parameter names are taken as plain text here. They can't be resolved yet, as this
// function sees neither the layer's states nor the graph's parameters.
AnimatorTransition ReadTransition(const Json& json, const std::string& place) {
  OnlyFields(json, place, {"from", "to", "conditions", "exitTime"});
  AnimatorTransition transition;
  transition.from = Text(json, place, "from");
  transition.to = Text(json, place, "to");
  // The -1 fallback means no wait, so a transition without this field depends on its conditions
  // alone.
  transition.exitTime = Number(json, place, "exitTime", -1.0f);
  const Json& conditions = List(json, place, "conditions", false);
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const std::string at = At(place, "conditions", i);
    OnlyFields(conditions[i], at, {"parameter", "mode", "threshold"});
    TransitionCondition condition;
    condition.parameter = Text(conditions[i], at, "parameter");
    condition.mode = Choice<ConditionMode>(conditions[i], at, "mode",
                                           {{"true", ConditionMode::True},
                                            {"false", ConditionMode::False},
                                            {"triggered", ConditionMode::Triggered},
                                            {"greater", ConditionMode::Greater},
                                            {"less", ConditionMode::Less},
                                            {"equals", ConditionMode::Equals}});
    // Optional for every mode: "greater" without a threshold tests for a value above 0.
    condition.threshold = Number(conditions[i], at, "threshold", 0.0f);
    transition.conditions.push_back(std::move(condition));
  }
  return transition;
}

AnimatorLayer ReadLayer(const Json& json, const std::string& place) {
  OnlyFields(json, place, {"name", "weight", "entry", "states", "transitions"});
  AnimatorLayer layer;
  layer.name = Text(json, place, "name");
  layer.weight = Number(json, place, "weight", 1.0f);
  layer.entry = Text(json, place, "entry");
  // The list must be present but may be empty here; the graph check then rejects the layer because
  // its entry names no state.
  const Json& states = List(json, place, "states", true);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string at = At(place, "states", i);
    OnlyFields(states[i], at, {"name", "speed", "clip"});
    AnimatorState state;
    state.name = Text(states[i], at, "name");
    state.speed = Number(states[i], at, "speed", 1.0f);
    // The state's name must be read before this line, since the clip is given it.
    state.clip = ReadClip(Required(states[i], at, "clip"), at + ".clip", state.name);
    layer.states.push_back(std::move(state));
  }
  const Json& transitions = List(json, place, "transitions", false);
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    layer.transitions.push_back(ReadTransition(transitions[i], At(place, "transitions", i)));
  }
  return layer;
}

AnimatorGraph ReadGraph(const Json& json, const std::string& where) {
  OnlyFields(json, where, {"parameters", "layers"});
  AnimatorGraph graph;
  const Json& parameters = List(json, where, "parameters", false);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    graph.parameters.push_back(ReadParameter(parameters[i], At(where, "parameters", i)));
  }
  const Json& layers = List(json, where, "layers", true);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    graph.layers.push_back(ReadLayer(layers[i], At(where, "layers", i)));
  }
  // Runs after all layers are read, as it needs the complete graph. The problem text already holds
  // its own place and colon, such as "layers[0].entry: no state 'Idle'", so it is joined to
  // `where` with a dot and thrown directly instead of through Fail.
  if (std::string problem = FindGraphError(graph); !problem.empty()) {
    throw ReadError(where + "." + problem);
  }
  return graph;
}

// Puts the model's own clips in place of the graph's, state by state.
void ReplaceClips(AnimatorGraph& graph, const Json& clips, const std::string& place) {
  if (!clips.is_object()) {
    Fail(place, "must be an object of state names and clips");
  }
  for (const auto& [stateName, clip] : clips.items()) {
    bool found = false;
    // The search goes on after a match, because state names are unique within a layer but not
    // across layers: a clip for "Run" replaces that of every "Run" in the graph.
    for (AnimatorLayer& layer : graph.layers) {
      for (AnimatorState& state : layer.states) {
        if (state.name == stateName) {
          // The whole clip is replaced, not merged: leaving out "loop" gives a clip that does not
          // loop, and leaving out "events" gives one without events, whatever the shared graph
          // had. The state's speed and its transitions stay.
          state.clip = ReadClip(clip, place + "." + stateName, stateName);
          found = true;
        }
      }
    }
    // Makes a misspelt state name an error, where the model would otherwise keep the shared clip
    // unnoticed.
    if (!found) {
      Fail(place + "." + stateName, "no state of that name in the graph");
    }
  }
}

}  // namespace

Result<std::shared_ptr<const AnimatorGraph>> ReadAnimatorGraph(const nlohmann::json& json,
                                                               const std::string& where) {
  try {
    return std::shared_ptr<const AnimatorGraph>(
        std::make_shared<const AnimatorGraph>(ReadGraph(json, where)));
  } catch (const ReadError& error) {
    return Failure{error.what()};
  } catch (const nlohmann::json::exception& error) {
    // Errors from the JSON library carry no place in this layout, so `where` is all that can be
    // put in front.
    return Failure{where + ": " + error.what()};
  }
}

Result<AnimatorLibrary> ReadAnimatorLibrary(const nlohmann::json& json, const std::string& where) {
  try {
    OnlyFields(json, where, {"graphs", "models"});
    const Json& graphs = Required(json, where, "graphs");
    const Json& models = Required(json, where, "models");
    if (!graphs.is_object() || !models.is_object()) {
      Fail(where, "graphs and models must be objects keyed by name");
    }
    // Every shared graph is read and checked here, even one that no model uses, so a fault in any
    // of them fails the whole library.
    std::map<std::string, AnimatorGraph> shared;
    for (const auto& [name, graph] : graphs.items()) {
      shared.emplace(name, ReadGraph(graph, where + ".graphs." + name));
    }
    AnimatorLibrary library;
    for (const auto& [kind, model] : models.items()) {
      const std::string place = where + ".models." + kind;
      OnlyFields(model, place, {"graph", "clips"});
      const std::string graphName = Text(model, place, "graph");
      auto base = shared.find(graphName);
      if (base == shared.end()) {
        Fail(place + ".graph", "no graph named '" + graphName + "'");
      }
      // A deep copy, since the states and clips are held by value: replacing clips for one model
      // leaves the shared graph intact for the next model that names it.
      AnimatorGraph graph = base->second;
      if (auto clips = model.find("clips"); clips != model.end()) {
        ReplaceClips(graph, *clips, place + ".clips");
      }
      // The shared graph passed this check already, but the model's clips have not been through
      // it. A replacement of length 0.5 with an event at 0.8 reads without error and is caught
      // here.
      if (std::string problem = FindGraphError(graph); !problem.empty()) {
        throw ReadError(place + "." + problem);
      }
      // Each model kind gets its own graph object, even when two kinds name the same graph and
      // list no clips.
      library.emplace(kind, std::make_shared<const AnimatorGraph>(std::move(graph)));
    }
    return library;
  } catch (const ReadError& error) {
    return Failure{error.what()};
  } catch (const nlohmann::json::exception& error) {
    return Failure{where + ": " + error.what()};
  }
}

}  // namespace engine
