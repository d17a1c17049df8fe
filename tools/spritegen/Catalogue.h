#pragma once
// Every sprite file of data/sprites, by name.

#include <vector>

#include "tools/common/GeneratedFiles.h"

namespace spritegen {

// The files, "NAME.png" each, in a fixed order.
std::vector<tools::GeneratedFile> MakeAllSprites();

}  // namespace spritegen
