#pragma once
// Where the committed assets live, and the models as the checks read them.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/modelview/PosedModel.h"

namespace tools::test {

inline std::filesystem::path DataFolder() { return TALLGRASS_DATA_DIR; }

inline std::filesystem::path ModelFile(const std::string& name) {
  return DataFolder() / "models" / (name + ".glb");
}

inline modelview::PosedModel LoadModel(const std::string& name) {
  return modelview::LoadPosedModel(ModelFile(name).string());
}

// The rest pose's triangles and their bounds.
inline modelview::Bounds RestBounds(const modelview::PosedModel& model) {
  return modelview::BoundsOf(model.Triangles(model.Pose()));
}

// Every file with `extension` in data/`folder`, sorted.
inline std::vector<std::filesystem::path> FilesIn(const std::string& folder,
                                                  const std::string& extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / folder)) {
    if (entry.path().extension() == extension) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace tools::test
