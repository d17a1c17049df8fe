#pragma once
/// The animals of the levels, built from data: one template per kind (its hit collider, body,
/// navigation agent, animator, marker and attack point), with the classes of the copy it is.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorGraph.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace scenes {

/// The animator graph of every model kind (data/animators.json).
using AnimatorGraphs = std::map<std::string, std::shared_ptr<const engine::AnimatorGraph>>;

/// Kinds as the levels file names them: "Bear", "Cow", "Elephant", "Boar", "Lion", "Rhino",
/// "Stag", "Wolf".
const std::vector<std::string>& AnimalKindNames();
/// True for the kinds that have a wave spawner: "Elephant", "Lion", "Rhino".
bool HasWaveSpawner(std::string_view kind);
/// The weapon tag of a kind's copy 1 to 3 ("Boarenemy2", "Wolf").
std::string AnimalTag(std::string_view kind, int copy);

/// Checks `tune` (a JSON object of field names of the copy's controller, health or attack-point
/// classes, with values); returns "" or what is wrong with the first bad entry.
std::string CheckAnimalTunables(std::string_view kind, int copy, const nlohmann::json& tune);

/// Builds an animal of `kind` (a known kind) and `copy` (1 to 3) at `position` on the ground
/// under `parent`, named after its tag, with `tune` applied (checked beforehand). On a template
/// root (`parent` a template) it is what a spawner copies.
engine::Object& BuildAnimal(engine::Engine& engine, const AnimatorGraphs& graphs,
                            std::string_view kind, int copy, engine::Object* parent,
                            glm::vec3 position, const nlohmann::json& tune);

}  // namespace scenes
