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

/// Reads a graph from JSON and checks it (FindGraphError). Layout, with optional fields in
/// brackets: {"parameters": [{"name", "kind": "bool"|"trigger"|"float"|"int", ["default"]}],
/// "layers": [{"name", ["weight"], "entry", "states": [{"name", ["speed"], "clip": {"length",
/// ["loop"], ["events": [{"time", "operation", ["int"]}]]}}], "transitions": [{"from" (a state
/// or "*"), "to", ["conditions": [{"parameter", "mode": "true"|"false"|"triggered"|"greater"|
/// "less"|"equals", ["threshold"]}]], ["exitTime"]}]}]}. Unknown fields are errors. Errors
/// start with `where` (e.g. "animators.json: graphs.animal"). The graph is never null.
Result<std::shared_ptr<const AnimatorGraph>> ReadAnimatorGraph(const nlohmann::json& json,
                                                               const std::string& where);

/// Reads {"graphs": {NAME: graph, ...}, "models": {KIND: {"graph": NAME, ["clips": {STATE:
/// clip, ...}]}}}: each model kind plays a shared graph, with its own clips (lengths, events)
/// in place of the graph's for the states it lists. Fails with the first problem naming its
/// place and field.
Result<AnimatorLibrary> ReadAnimatorLibrary(const nlohmann::json& json, const std::string& where);

}  // namespace engine
