#pragma once
/// Animator state graphs read from data files.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Result.h"

namespace engine {

/// The graph of every model kind, by kind.
using AnimatorLibrary = std::map<std::string, std::shared_ptr<const AnimatorGraph>>;

/// Longest clip, seconds; clip lengths and event times lie within it.
inline constexpr float kLongestClip = 600.0f;

/// Reads the graph at `place` of `fileName` from JSON and checks it (FindGraphError). Layout,
/// with optional fields in brackets: {"parameters": [{"name", "kind": "bool"|"trigger"|"float"|
/// "int", ["default"]}], "layers": [{"name", ["weight"], "entry", "states": [{"name", ["speed"],
/// "clip": {"length", ["loop"], ["events": [{"time", "operation", ["int"]}]]}}], "transitions":
/// [{"from" (a state or "*"), "to", ["conditions": [{"parameter", "mode": "true"|"false"|
/// "triggered"|"greater"|"less"|"equals", ["threshold"]}]], ["exitTime"]}]}]}. Unknown fields,
/// and numbers that are not finite or lie outside their field's range, are errors, in one line
/// naming the file, the place and the field ("animators.json: graphs.animal.layers[0]...").
/// The graph is never null.
Result<std::shared_ptr<const AnimatorGraph>> ReadAnimatorGraph(const nlohmann::json& json,
                                                               const std::string& fileName,
                                                               const std::string& place);

/// Reads the file `fileName`, {"graphs": {NAME: graph, ...}, "models": {KIND: {"graph": NAME,
/// ["clips": {STATE: clip, ...}]}}}: each model kind plays a shared graph, with its own clips
/// (lengths, events) in place of the graph's for the states it lists. Fails with the first
/// problem, as ReadAnimatorGraph does.
Result<AnimatorLibrary> ReadAnimatorLibrary(const nlohmann::json& json,
                                            const std::string& fileName);

}  // namespace engine
