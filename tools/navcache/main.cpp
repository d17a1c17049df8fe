// navcache: the navigation mesh of the shipped world, so that a fresh install never builds it.
//   navcache --write data   build it from data/levels.json into data/navcache (older files go)
//   navcache --check data   is data/navcache the mesh of today's world and build settings?

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "scenes/world/WorldGenerator.h"
#include "scenes/world/WorldNavigation.h"
#include "scenes/world/WorldSettings.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBuildThreads = 4;

// The cache files in `folder` other than `keep`.
std::vector<fs::path> OtherMeshes(const fs::path& folder, const fs::path& keep) {
  std::vector<fs::path> others;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("navmesh-") && entry.path() != keep) {
      others.push_back(entry.path());
    }
  }
  return others;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "--write" && mode != "--check") {
    std::cerr << "usage: navcache (--write|--check) DATA_FOLDER\n";
    return 2;
  }
  const fs::path data = argv[2];
  const engine::Result<scenes::world::WorldSettings> settings =
      scenes::world::LoadWorldSettings((data / "levels.json").string());
  if (!settings) {
    std::cerr << "navcache: " << settings.Error() << "\n";
    return 1;
  }
  const engine::NavBuildInput input =
      scenes::world::NavInputFor(scenes::world::GenerateWorld(*settings));
  const std::uint64_t key = engine::NavCacheKey(input);
  const fs::path folder = data / engine::kShippedNavCacheFolder;
  const fs::path file = engine::NavCacheFile(folder, key);

  if (mode == "--check") {
    std::string whyNot;
    bool ok = engine::ReadNavCache(file, key, whyNot).has_value();
    if (!ok) {
      std::cerr << "navcache: " << file.string() << " " << whyNot << "\n";
    }
    for (const fs::path& other : OtherMeshes(folder, file)) {
      std::cerr << "navcache: " << other.string() << " is the mesh of another world\n";
      ok = false;
    }
    if (!ok) {
      std::cerr << "regenerate with: cmake --build <build folder> --target regenerate-assets\n";
    }
    return ok ? 0 : 1;
  }

  engine::NavBuildOutput built = engine::BuildNavMesh(input, kBuildThreads);
  for (const std::string& problem : built.problems) {
    std::cerr << "navcache: the mesh " << problem << "\n";
  }
  std::string whyNot;
  if (!engine::WriteNavCache(file, key, built.mesh, whyNot)) {
    std::cerr << "navcache: " << file.string() << ": " << whyNot << "\n";
    return 1;
  }
  std::cout << "wrote " << file.string() << "\n";
  for (const fs::path& other : OtherMeshes(folder, file)) {
    std::error_code error;
    fs::remove(other, error);
    std::cout << "removed " << other.string() << "\n";
  }
  return 0;
}
