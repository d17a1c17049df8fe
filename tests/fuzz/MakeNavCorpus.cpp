// Cuts the game's navigation cache file into the fuzzer's seed corpus: small cache files of one
// or four real tiles each, on the grid of the whole mesh.
//   tg_nav_corpus <cache file> <corpus folder>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshCache.h"

namespace {

// Where NavMeshCache.h puts the key.
constexpr std::size_t kKeyAt = 8;

std::uint64_t StoredKey(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char bytes[kKeyAt + sizeof(std::uint64_t)] = {};
  in.read(bytes, sizeof bytes);
  std::uint64_t key = 0;
  std::memcpy(&key, bytes + kKeyAt, sizeof key);
  return key;
}

// The tiles of `mesh` in columns x0..x0+size-1 and rows z0..z0+size-1.
engine::NavMeshData Cut(const engine::NavMeshData& mesh, int x0, int z0, int size) {
  engine::NavMeshData cut = mesh;
  cut.tiles.clear();
  for (const engine::NavTile& tile : mesh.tiles) {
    if (tile.x >= x0 && tile.x < x0 + size && tile.z >= z0 && tile.z < z0 + size) {
      cut.tiles.push_back(tile);
    }
  }
  return cut;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <cache file> <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path file = argv[1];
  const std::filesystem::path folder = argv[2];
  const std::uint64_t key = StoredKey(file);
  std::string whyNot;
  const std::optional<engine::NavMeshData> mesh = engine::ReadNavCache(file, key, whyNot);
  if (!mesh) {
    std::fprintf(stderr, "%s %s\n", file.c_str(), whyNot.c_str());
    return 1;
  }
  // Single tiles at the corners, along the edges and inside; blocks of four where tiles meet.
  const int lastX = mesh->tilesX - 1;
  const int lastZ = mesh->tilesZ - 1;
  struct Piece {
    int x, z, size;
  };
  std::vector<Piece> pieces;
  for (int x : {0, lastX / 3, 2 * lastX / 3, lastX}) {
    for (int z : {0, lastZ / 3, 2 * lastZ / 3, lastZ}) {
      pieces.push_back({x, z, 1});
    }
  }
  pieces.push_back({0, 0, 2});
  pieces.push_back({lastX / 2, lastZ / 2, 2});
  for (const Piece& piece : pieces) {
    const engine::NavMeshData cut = Cut(*mesh, piece.x, piece.z, piece.size);
    if (cut.tiles.empty()) {
      continue;
    }
    const std::string name = "tiles-" + std::to_string(piece.x) + "-" + std::to_string(piece.z) +
                             "-" + std::to_string(piece.size) + ".bin";
    if (!engine::WriteNavCache(folder / name, key, cut, whyNot)) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), whyNot.c_str());
      return 1;
    }
  }
  return 0;
}
