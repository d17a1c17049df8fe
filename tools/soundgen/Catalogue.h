#pragma once
// Every sound the game ships, as the files of data/sounds. A file's name, less ".wav", is the
// clip name the game plays it by.

#include <vector>

#include "tools/common/GeneratedFiles.h"

namespace soundgen {

std::vector<tools::GeneratedFile> MakeAllSounds();

}  // namespace soundgen
