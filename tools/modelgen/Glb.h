#pragma once
// Writes a model as binary glTF 2.0 (.glb): one JSON chunk and one binary chunk.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/modelgen/Model.h"

namespace modelgen {

// The asset.generator of every file we make; a file with another generator is an artist's.
inline constexpr const char* kGenerator = "Tallgrass modelgen";

std::vector<std::uint8_t> WriteGlb(const Model& model);

// The asset.generator written in a .glb's JSON chunk, or empty when the bytes are no glb.
std::string GlbGenerator(const std::vector<std::uint8_t>& bytes);

}  // namespace modelgen
