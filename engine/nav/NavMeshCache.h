#pragma once
/// The disk cache of built navigation meshes: one file per distinct build input, so a second
/// load of the same level reads the mesh instead of building it.
///
/// File layout, little-endian: "TGNV", u32 version, u64 key, u64 payload bytes, u64 payload
/// hash, then the payload: f32 origin[3], f32 tile size, i32 tiles x, i32 tiles z, i32 polygons
/// per tile, u32 tile count, and per tile i32 x, i32 z, u32 byte count, the bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

/// Version of the file layout and of the build settings behind it; raise it whenever either
/// changes, so old files stop matching. Part of every key.
inline constexpr std::uint32_t kNavCacheVersion = 1;
/// Byte offset of the version field in a cache file.
inline constexpr std::size_t kNavCacheVersionOffset = 4;

/// The folder inside the game's data folder holding the shipped cache files.
inline constexpr const char* kShippedNavCacheFolder = "navcache";

/// The cache key of `input`: a hash of every height, obstacle and agent setting, the voxel
/// settings and kNavCacheVersion.
std::uint64_t NavCacheKey(const NavBuildInput& input);

/// Where the mesh of `key` lives inside `folder`: "navmesh-<16 hex digits>.bin". Names come
/// from the key alone, never from level data.
std::filesystem::path NavCacheFile(const std::filesystem::path& folder, std::uint64_t key);

/// The mesh stored in `file` for `key`; nullopt with `whyNot` filled when the file is missing,
/// short, of another version or key, fails its hash, or holds a tile that is not safe to load.
std::optional<NavMeshData> ReadNavCache(const std::filesystem::path& file, std::uint64_t key,
                                        std::string& whyNot);

/// ReadNavCache on the bytes of a whole cache file already in memory.
std::optional<NavMeshData> ParseNavCache(std::span<const std::uint8_t> bytes, std::uint64_t key,
                                         std::string& whyNot);

/// Stores `mesh` for `key` in `file` (its folder is created): written to a temporary file
/// beside it and renamed over it, so readers see the old file or the whole new one. False
/// with `whyNot` filled when the disk refuses.
bool WriteNavCache(const std::filesystem::path& file, std::uint64_t key, const NavMeshData& mesh,
                   std::string& whyNot);

/// Removes the temporary files that a cache write of a process no longer running left in
/// `folder` (a crash or a kill between writing and renaming); files of a live writer stay.
void RemoveStaleNavCacheTemps(const std::filesystem::path& folder);

}  // namespace engine
