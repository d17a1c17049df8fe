/*
 * Flattens the animators file into one table of clip timings per model kind. Each model names a
 * graph; the states of all its layers are stored first and the model's own clips are then stored
 * over them, so the order of the two loops decides who wins.
 */
#include "tools/modelgen/Clips.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace modelgen {

namespace {

using Json = nlohmann::json;

ClipTiming ReadClip(const Json& clip, const std::string& place) {
  // Length is the one required field. Without it the caller's place string goes into the error;
  // loop falls back to false and the attack times to 0.
  if (!clip.is_object() || !clip.contains("length") || !clip["length"].is_number()) {
    throw std::runtime_error(place + ".length: missing or not a number");
  }
  ClipTiming timing;
  timing.length = clip["length"].get<double>();
  timing.loop = clip.value("loop", false);
  const Json events = clip.value("events", Json::array());
  for (const Json& event : events) {
    const std::string operation = event.value("operation", std::string());
    if (operation == "TurnOnAttackPoint") {
      timing.attackOn = event.value("time", 0.0);
    } else if (operation == "TurnOffAttackPoint") {
      timing.attackOff = event.value("time", 0.0);
    }
  }
  return timing;
}

}  // namespace

KindClips ReadClips(const std::string& animatorsFile) {
  std::ifstream in(animatorsFile);
  if (!in) {
    throw std::runtime_error(animatorsFile + ": cannot be read");
  }
  // Exceptions are turned off for parsing, so malformed JSON comes back as a discarded value and
  // gets this function's own error.
  const Json json = Json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.contains("graphs") || !json.contains("models")) {
    throw std::runtime_error(animatorsFile + ": not an animators file (graphs, models)");
  }
  KindClips kinds;
  for (const auto& [kind, model] : json["models"].items()) {
    const std::string place = animatorsFile + ": models." + kind;
    const std::string graph = model.value("graph", std::string());
    if (!json["graphs"].contains(graph)) {
      throw std::runtime_error(place + ".graph: no graph named \"" + graph + "\"");
    }
    auto& clips = kinds[kind];
    for (const Json& layer : json["graphs"][graph]["layers"]) {
      for (const Json& state : layer["states"]) {
        const std::string name = state["name"].get<std::string>();
        clips[name] = ReadClip(state["clip"], "graphs." + graph + ".states." + name + ".clip");
      }
    }
    // Held in a local because items() refers to the object it is called on, which has to outlive
    // the loop.
    const Json own = model.value("clips", Json::object());
    for (const auto& [state, clip] : own.items()) {
      // Replaces the whole timing, not single fields: if the graph's clip has attackOn 0.4 and the
      // replacement has no events, the result is 0.
      clips[state] = ReadClip(clip, place + ".clips." + state);
    }
  }
  return kinds;
}

}  // namespace modelgen
