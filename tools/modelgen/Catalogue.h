#pragma once
// Every model the game ships, as the files of data/models.

#include <vector>

#include "tools/common/GeneratedFiles.h"
#include "tools/modelgen/Clips.h"

namespace modelgen {

// `clips`: the animal clips of data/animators.json, by model kind.
std::vector<tools::GeneratedFile> MakeAllModels(const KindClips& clips);

}  // namespace modelgen
