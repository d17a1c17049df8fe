#pragma once
/// Per-object tunables from data files: a JSON object of declared field names and values,
/// applied to a component through its declarations.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;

/// Sets each field named in `fields` (a JSON object) on `component`: ints from integers in
/// the 32-bit range, floats from numbers, bools from true/false, texts from strings, vectors
/// from arrays of three numbers. Returns "" or, at the first bad entry, an error that names
/// the field and what was wrong; fields before it are already set. References cannot be set.
std::string ApplyFieldOverrides(Component& component, const nlohmann::json& fields);

}  // namespace engine
