#include "engine/anim/AnimatorGraphJson.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EchoText.h"
#include "engine/services/DataReader.h"

namespace engine {
namespace {

// Parameter values, condition thresholds: far beyond what any animation needs, well inside a
// float's exact whole numbers' reach.
constexpr float kLargestValue = 1e6f;
// Fastest playback rate of a state.
constexpr float kFastestSpeed = 100.0f;
// Latest exit time, in plays of the state's clip.
constexpr float kLatestExit = 1000.0f;

const std::vector<std::string> kParameterKindNames = {"bool", "trigger", "float", "int"};
constexpr std::array kParameterKinds = {ParameterKind::Bool, ParameterKind::Trigger,
                                        ParameterKind::Float, ParameterKind::Int};
const std::vector<std::string> kConditionModeNames = {"true",    "false", "triggered",
                                                      "greater", "less",  "equals"};
constexpr std::array kConditionModes = {ConditionMode::True,    ConditionMode::False,
                                        ConditionMode::Triggered, ConditionMode::Greater,
                                        ConditionMode::Less,    ConditionMode::Equals};

std::string RequiredText(const DataReader& reader, std::string_view field) {
  reader.Required(field);
  std::string text;
  reader.Text(field, text);
  return text;
}

AnimatorParameter ReadParameter(const DataReader& reader) {
  reader.OnlyFields({"name", "kind", "default"});
  AnimatorParameter parameter;
  parameter.name = RequiredText(reader, "name");
  parameter.kind = kParameterKinds.at(reader.OneOf("kind", kParameterKindNames));
  const nlohmann::json* value = reader.Find("default");
  if (value && value->is_boolean()) {
    bool on = false;
    reader.Boolean("default", on);
    parameter.defaultValue = on ? 1.0f : 0.0f;
  } else {
    reader.Number("default", parameter.defaultValue, -kLargestValue, kLargestValue);
  }
  return parameter;
}

AnimationClip ReadClip(const DataReader& reader, const std::string& name) {
  reader.OnlyFields({"length", "loop", "events"});
  AnimationClip clip;
  clip.name = name;
  reader.Required("length");
  reader.Number("length", clip.length, 0.0f, kLongestClip);
  reader.Boolean("loop", clip.loop);
  for (const DataReader& entry : reader.Objects("events")) {
    entry.OnlyFields({"time", "operation", "int"});
    ClipEvent event;
    entry.Required("time");
    entry.Number("time", event.time, 0.0f, kLongestClip);
    event.operation = RequiredText(entry, "operation");
    entry.Integer("int", event.intParameter, std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::max());
    clip.events.push_back(std::move(event));
  }
  return clip;
}

AnimatorTransition ReadTransition(const DataReader& reader) {
  reader.OnlyFields({"from", "to", "conditions", "exitTime"});
  AnimatorTransition transition;
  transition.from = RequiredText(reader, "from");
  transition.to = RequiredText(reader, "to");
  reader.Number("exitTime", transition.exitTime, 0.0f, kLatestExit);
  for (const DataReader& entry : reader.Objects("conditions")) {
    entry.OnlyFields({"parameter", "mode", "threshold"});
    TransitionCondition condition;
    condition.parameter = RequiredText(entry, "parameter");
    condition.mode = kConditionModes.at(entry.OneOf("mode", kConditionModeNames));
    entry.Number("threshold", condition.threshold, -kLargestValue, kLargestValue);
    transition.conditions.push_back(std::move(condition));
  }
  return transition;
}

AnimatorLayer ReadLayer(const DataReader& reader) {
  reader.OnlyFields({"name", "weight", "entry", "states", "transitions"});
  AnimatorLayer layer;
  layer.name = RequiredText(reader, "name");
  reader.Number("weight", layer.weight, 0.0f, 1.0f);
  layer.entry = RequiredText(reader, "entry");
  reader.List("states");
  for (const DataReader& entry : reader.Objects("states")) {
    entry.OnlyFields({"name", "speed", "clip"});
    AnimatorState state;
    state.name = RequiredText(entry, "name");
    entry.Number("speed", state.speed, 0.0f, kFastestSpeed);
    state.clip = ReadClip(entry.Child("clip"), state.name);
    layer.states.push_back(std::move(state));
  }
  for (const DataReader& entry : reader.Objects("transitions")) {
    layer.transitions.push_back(ReadTransition(entry));
  }
  return layer;
}

// Fails with the graph's first problem, at `place` of `fileName`.
void CheckGraph(const AnimatorGraph& graph, const std::string& fileName,
                const std::string& place) {
  if (std::string problem = FindGraphError(graph); !problem.empty()) {
    throw DataError(fileName + ": " + place + "." + problem);
  }
}

AnimatorGraph ReadGraph(const DataReader& reader, const std::string& fileName,
                        const std::string& place) {
  reader.OnlyFields({"parameters", "layers"});
  AnimatorGraph graph;
  for (const DataReader& entry : reader.Objects("parameters")) {
    graph.parameters.push_back(ReadParameter(entry));
  }
  reader.List("layers");
  for (const DataReader& entry : reader.Objects("layers")) {
    graph.layers.push_back(ReadLayer(entry));
  }
  CheckGraph(graph, fileName, place);
  return graph;
}

// Puts the model's own clips in place of the graph's, state by state.
void ReplaceClips(AnimatorGraph& graph, const DataReader& model) {
  for (const auto& [stateName, clip] : model.Members("clips")) {
    bool found = false;
    for (AnimatorLayer& layer : graph.layers) {
      for (AnimatorState& state : layer.states) {
        if (state.name == stateName) {
          state.clip = ReadClip(clip, stateName);
          found = true;
        }
      }
    }
    if (!found) {
      model.Fail("clips." + stateName, "no state of that name in the graph");
    }
  }
}

}  // namespace

Result<std::shared_ptr<const AnimatorGraph>> ReadAnimatorGraph(const nlohmann::json& json,
                                                               const std::string& fileName,
                                                               const std::string& place) {
  return ReadData([&] {
    return std::shared_ptr<const AnimatorGraph>(std::make_shared<const AnimatorGraph>(
        ReadGraph(DataReader::Of(json, fileName, place), fileName, place)));
  });
}

Result<AnimatorLibrary> ReadAnimatorLibrary(const nlohmann::json& json,
                                            const std::string& fileName) {
  return ReadData([&] {
    const DataReader file = DataReader::Of(json, fileName, "");
    file.OnlyFields({"graphs", "models"});
    std::map<std::string, AnimatorGraph> shared;
    for (const auto& [name, graph] : file.Members("graphs")) {
      shared.emplace(name, ReadGraph(graph, fileName, "graphs." + name));
    }
    AnimatorLibrary library;
    for (const auto& [kind, model] : file.Members("models")) {
      model.OnlyFields({"graph", "clips"});
      const std::string graphName = RequiredText(model, "graph");
      auto base = shared.find(graphName);
      if (base == shared.end()) {
        model.Fail("graph", "no graph named '" + Excerpt(OneLine(graphName)) + "'");
      }
      AnimatorGraph graph = base->second;
      if (model.Find("clips")) {
        ReplaceClips(graph, model);
      }
      CheckGraph(graph, fileName, "models." + kind);
      library.emplace(kind, std::make_shared<const AnimatorGraph>(std::move(graph)));
    }
    return library;
  });
}

}  // namespace engine
