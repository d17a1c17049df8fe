// The disk cache: a second load of the same level reads the file; a file that does not match
// or is damaged is never trusted, but rebuilt and written again.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <DetourNavMesh.h>

#include "NavScene.h"
#include "NavWorlds.h"
#include "ScratchFolder.h"
#include "TileBytes.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"

namespace navtest {
namespace {

namespace fs = std::filesystem;
using engine::NavMesh;
using engine::NavMeshSource;

// Loads levels through a NavMesh module with a cache folder and tells from the returned source
// whether the mesh was built or read from the file. LoadInFreshEngine carries the loading tests:
// it makes an engine, loads one input and leaves sampled positions in `samples`, which the next
// load replaces. The damage cases let two loads write good files, alter the one at File(), then
// load twice more: the first must build, the second must read what that build wrote. The key cases
// only hash inputs and need no engine.
std::vector<char> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each load runs in a fresh engine, as a new game session would.
class CacheTest : public ::testing::Test {
 protected:
  // `input` is declared before `key`, so it is complete when the key is computed from it. With the
  // two members the other way round, the key would be taken from an object not yet constructed.
  CacheTest() : input(Woodland(3, 60.0f, 40, 10)), key(engine::NavCacheKey(input)) {}

  NavMeshSource LoadInFreshEngine(const engine::NavBuildInput& what,
                                  std::vector<std::string>* lines = nullptr) {
    engine::Engine engine;
    engine::LogCapture log(engine.GetLog());
    engine::NavMeshOptions options;
    options.cacheFolder = folder.Path() / "nav";
    options.shippedFolder = folder.Path() / "shipped";
    NavMesh& nav = engine.AddModule(std::make_unique<NavMesh>(engine, options));
    const NavMeshSource source = nav.Load(what);
    EXPECT_TRUE(nav.HasMesh());
    samples.clear();
    for (float x = -25.0f; x <= 25.0f; x += 5.0f) {
      samples.push_back(nav.SamplePosition({x, 0.0f, x * 0.5f}, 6.0f, NavMesh::kAllAreas).position);
    }
    if (lines) {
      for (const engine::LogLine& line : log.Lines()) {
        lines->push_back(line.text);
      }
    }
    return source;
  }

  fs::path File() const { return engine::NavCacheFile(folder.Path() / "nav", key); }
  fs::path ShippedFile() const { return engine::NavCacheFile(folder.Path() / "shipped", key); }

  engine::test::ScratchFolder folder;
  engine::NavBuildInput input;
  std::uint64_t key;
  std::vector<glm::vec3> samples;
};

TEST_F(CacheTest, SecondLoadReadsTheSameMeshFromDisk) {
  ASSERT_EQ(LoadInFreshEngine(input), NavMeshSource::Built);
  // Copied because the next load clears `samples`; without the copy the comparison below would
  // match the vector with itself.
  const std::vector<glm::vec3> built = samples;
  ASSERT_TRUE(fs::exists(File()));

  std::vector<std::string> lines;
  EXPECT_EQ(LoadInFreshEngine(input, &lines), NavMeshSource::Cache);
  EXPECT_EQ(samples, built);
  // Exactly one line: a warning or a build message beside the cache message would fail here.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(File().filename().string()), std::string::npos);

  std::string whyNot;
  const std::optional<engine::NavMeshData> read = engine::ReadNavCache(File(), key, whyNot);
  ASSERT_TRUE(read) << whyNot;
  // Compares the whole mesh, where the samples cover only eleven points. A build with any thread
  // count will do, since the count must not change the bytes.
  EXPECT_TRUE(*read == engine::BuildNavMesh(input, 2).mesh);
  // Only the cache file itself: the temporary file was renamed over it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "nav"), fs::directory_iterator()),
            1);
}

TEST_F(CacheTest, AShippedMeshIsReadBeforeAnyBuildAndNothingIsWritten) {
  std::string whyNot;
  ASSERT_TRUE(
      engine::WriteNavCache(ShippedFile(), key, engine::BuildNavMesh(input, 2).mesh, whyNot))
      << whyNot;
  std::vector<std::string> lines;
  EXPECT_EQ(LoadInFreshEngine(input, &lines), NavMeshSource::Shipped);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(ShippedFile().string()), std::string::npos);
  EXPECT_FALSE(fs::exists(File())) << "the save folder's cache is left alone";

  // A damaged shipped file is never trusted: the mesh is built (and cached) instead.
  std::vector<char> bytes = ReadFile(ShippedFile());
  bytes.resize(bytes.size() / 2);
  WriteFile(ShippedFile(), bytes);
  lines.clear();
  EXPECT_EQ(LoadInFreshEngine(input, &lines), NavMeshSource::Built);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("Shipped navigation mesh"), std::string::npos) << lines[0];
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(CacheTest, OtherInputsGetTheirOwnFile) {
  engine::NavBuildInput moved = input;
  moved.cylinders[0].base.x += 1.0f;
  ASSERT_EQ(LoadInFreshEngine(input), NavMeshSource::Built);
  EXPECT_EQ(LoadInFreshEngine(moved), NavMeshSource::Built);
  // Had the second input overwritten the first one's file, this load would build again.
  EXPECT_EQ(LoadInFreshEngine(input), NavMeshSource::Cache);
  EXPECT_EQ(LoadInFreshEngine(moved), NavMeshSource::Cache);
}

struct KeyCase {
  const char* name;
  // A plain function pointer: the lambdas below capture nothing, so each converts to it, with
  // `auto&` taken as NavBuildInput&.
  void (*change)(engine::NavBuildInput&);
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class CacheKey : public ::testing::TestWithParam<KeyCase> {};

// A field left out of the key would let a changed level load a stale mesh.
TEST_P(CacheKey, ChangesWithEveryInput) {
  const engine::NavBuildInput input = Woodland(3, 20.0f, 2, 2);
  engine::NavBuildInput changed = input;
  // The untouched copy must hash alike although its vectors own other memory. Without this, a key
  // that took in addresses would pass the check below for the wrong reason.
  EXPECT_EQ(engine::NavCacheKey(changed), engine::NavCacheKey(input));
  GetParam().change(changed);
  EXPECT_NE(engine::NavCacheKey(changed), engine::NavCacheKey(input));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CacheKey,
    ::testing::Values(
        KeyCase{"OneHeight", [](auto& in) { in.terrain.heights[100] += 0.01f; }},
        KeyCase{"CellSize", [](auto& in) { in.terrain.cellSize = 1.5f; }},
        KeyCase{"Origin", [](auto& in) { in.terrain.origin.y += 1.0f; }},
        KeyCase{"GridShape",
                [](auto& in) {
                  // Swapping alone leaves a square grid as it was, so the counts also move by one:
                  // 5 x 5 becomes 6 x 4. The heights stay the same, so the counts themselves must
                  // be in the key.
                  std::swap(in.terrain.columns, in.terrain.rows);
                  in.terrain.columns += 1;
                  in.terrain.rows -= 1;
                }},
        KeyCase{"TrunkPlace", [](auto& in) { in.cylinders[1].base.z += 0.1f; }},
        KeyCase{"TrunkRadius", [](auto& in) { in.cylinders[0].radius += 0.1f; }},
        KeyCase{"TrunkHeight", [](auto& in) { in.cylinders[0].height += 0.1f; }},
        KeyCase{"OneMoreTrunk", [](auto& in) { in.cylinders.push_back(in.cylinders[0]); }},
        KeyCase{"RockSize", [](auto& in) { in.boxes[0].halfSize.y += 0.1f; }},
        KeyCase{"RockTurn", [](auto& in) { in.boxes[1].yawDegrees += 1.0f; }},
        KeyCase{"RockHeight", [](auto& in) { in.boxes[1].height += 0.1f; }},
        KeyCase{"TrunkBecomesRock",
                [](auto& in) {
                  // The trunk's base is read before pop_back destroys it. The total number of
                  // obstacles stays the same; one only moves from the one list to the other.
                  in.boxes.push_back({in.cylinders.back().base, {0.3f, 0.3f}, 1.0f, 0.0f});
                  in.cylinders.pop_back();
                }},
        KeyCase{"AgentRadius", [](auto& in) { in.agent.radius = 0.6f; }},
        KeyCase{"AgentHeight", [](auto& in) { in.agent.height = 1.5f; }},
        KeyCase{"AgentClimb", [](auto& in) { in.agent.maxClimb = 0.5f; }},
        KeyCase{"AgentSlope", [](auto& in) { in.agent.maxSlope = 40.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Rewrites `file` as a cache file whose first tile has been passed through `spoil`: the hash
// is right, so only the tile checks stand between the bytes and Detour.
void SpoilFirstTile(const fs::path& file, std::uint64_t key,
                    const std::function<void(std::vector<std::uint8_t>&)>& spoil) {
  std::string whyNot;
  // Reading first means that the file must still be intact here. A failed ASSERT leaves only this
  // helper, not the test that called it.
  std::optional<engine::NavMeshData> mesh = engine::ReadNavCache(file, key, whyNot);
  ASSERT_TRUE(mesh) << whyNot;
  spoil(mesh->tiles.front().bytes);
  ASSERT_TRUE(engine::WriteNavCache(file, key, *mesh, whyNot)) << whyNot;
}

// Writes exactly sizeof(T) bytes, so the type of `value` must match the field. memcpy allows any
// alignment; nothing checks the range, so `offset + sizeof value` must stay within `bytes`.
template <class T>
void Poke(std::vector<std::uint8_t>& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Damage the checksum cannot see, done by `spoil` to the first tile. Sampling near each of
// these tiles read a null pointer inside Detour, or the crowd's rays through it never ended.
auto Spoiling(void (*spoil)(TileBytes&)) {
  // Adapts an edit of a tile to the signature of DamageCase::damage. TileBytes changes the vector
  // in place, so the edit is in the bytes that SpoilFirstTile writes back.
  return [spoil](const fs::path& file, const fs::path&, std::uint64_t key) {
    SpoilFirstTile(file, key, [spoil](std::vector<std::uint8_t>& bytes) {
      TileBytes tile(bytes);
      spoil(tile);
    });
  };
}

void WithoutDetailTriangles(TileBytes& tile) {
  dtPolyDetail detail = tile.Detail(0);
  // `detail` is a copy; the change counts only once SetDetail stores it.
  detail.triCount = 0;
  tile.SetDetail(0, detail);
}

// A detail triangle is three corner indices and then a byte of edge flags. Clearing that byte in
// the triangles of polygon 0 leaves no edge marked as lying on the polygon's outline.
void WithTheOutlineUnmarked(TileBytes& tile) {
  tile.EditTris(0, [](auto& tri) { tri[3] = 0; });
}

void WithAPolygonItsOwnNeighbour(TileBytes& tile) {
  const int i =
      tile.FindPoly([](const dtPoly& p) { return TileBytes::EdgeOf(p, TileBytes::Inner) >= 0; });
  // Detour stores a neighbour as its index plus one, with 0 for none, so polygon 4 names itself
  // with 5.
  tile.EditPoly(i, [i](dtPoly& p) {
    p.neis[TileBytes::EdgeOf(p, TileBytes::Inner)] = static_cast<unsigned short>(i + 1);
  });
}

void WithCornersOutOfOrder(TileBytes& tile) {
  // Needs four corners: 0, 1, 2, 3 becomes 0, 2, 1, 3, whose edges 0-2 and 1-3 cross. In a
  // triangle the same swap would only turn the winding round.
  const int i = tile.FindPoly([](const dtPoly& p) { return p.vertCount >= 4; });
  tile.EditPoly(i, [](dtPoly& p) { std::swap(p.verts[1], p.verts[2]); });
}

struct DamageCase {
  const char* name;
  // A std::function, because the lambdas that Spoiling returns capture their edit and can't become
  // function pointers.
  std::function<void(const fs::path& file, const fs::path& otherFile, std::uint64_t key)> damage;
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through WithParamInterface because CacheTest is already a ::testing::Test;
// TestWithParam would bring in a second one.
class DamagedCache : public CacheTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCache, IsRebuiltAndWrittenAgain) {
  engine::NavBuildInput other = input;
  other.agent.radius = 0.4f;
  ASSERT_EQ(LoadInFreshEngine(other), NavMeshSource::Built);
  // Loaded last on purpose: `samples` must hold this input's points, not those of `other`, when
  // they are copied to `good`.
  ASSERT_EQ(LoadInFreshEngine(input), NavMeshSource::Built);
  const std::vector<glm::vec3> good = samples;
  GetParam().damage(File(), engine::NavCacheFile(folder.Path() / "nav", engine::NavCacheKey(other)),
                    key);

  std::vector<std::string> lines;
  EXPECT_EQ(LoadInFreshEngine(input, &lines), NavMeshSource::Built);
  EXPECT_EQ(samples, good);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find(File().string()), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("building it again"), std::string::npos) << lines[0];
  // Reading from the cache now proves that the rebuild replaced the damaged file; had it only
  // built in memory, this load would build once more.
  EXPECT_EQ(LoadInFreshEngine(input), NavMeshSource::Cache);
  EXPECT_EQ(samples, good);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedCache,
    ::testing::Values(
        DamageCase{"Empty", [](const fs::path& f, auto&, auto) { WriteFile(f, {}); }},
        DamageCase{"CutShort",
                   [](const fs::path& f, auto&, auto) {
                     std::vector<char> bytes = ReadFile(f);
                     bytes.resize(bytes.size() / 2);
                     WriteFile(f, bytes);
                   }},
        DamageCase{"Garbage",
                   [](const fs::path& f, auto&, auto) {
                     std::vector<char> bytes = ReadFile(f);
                     // The fixed seed gives the same garbage in each run, so a failure can be
                     // repeated. The file keeps its length.
                     std::mt19937 random(1);
                     for (char& b : bytes) {
                       b = static_cast<char>(random());
                     }
                     WriteFile(f, bytes);
                   }},
        DamageCase{"OneByteFlipped",
                   [](const fs::path& f, auto&, auto) {
                     std::vector<char> bytes = ReadFile(f);
                     // Changes a single bit, and XOR makes sure that the byte really differs
                     // whatever it held.
                     bytes[bytes.size() / 2] ^= 0x10;
                     WriteFile(f, bytes);
                   }},
        DamageCase{"OtherVersion",
                   [](const fs::path& f, auto&, auto) {
                     std::vector<char> bytes = ReadFile(f);
                     const std::uint32_t version = engine::kNavCacheVersion + 1;
                     // Overwrites only the four version bytes; the rest still fits the key and the
                     // mesh.
                     std::memcpy(bytes.data() + engine::kNavCacheVersionOffset, &version, 4);
                     WriteFile(f, bytes);
                   }},
        DamageCase{"OtherInputsFile",
                   [](const fs::path& f, const fs::path& other, auto) {
                     // The copied file is whole in itself and differs only in belonging to the
                     // input with the 0.4 agent radius.
                     fs::copy_file(other, f, fs::copy_options::overwrite_existing);
                   }},
        DamageCase{"NotDetourData",
                   [](const fs::path& f, auto&, std::uint64_t key) {
                     // A tile starts with dtMeshHeader's magic number, so these four zero bytes
                     // stop it from being recognised as Detour data.
                     SpoilFirstTile(f, key, [](auto& tile) { Poke(tile, 0, std::int32_t{0}); });
                   }},
        DamageCase{"VertexPastTheEnd",
                   [](const fs::path& f, auto&, std::uint64_t key) {
                     SpoilFirstTile(f, key, [](auto& tile) {
                       dtMeshHeader header;
                       std::memcpy(&header, tile.data(), sizeof header);
                       // Detour lays out the header, the vertices and then the polygons, each part
                       // rounded up to 4 bytes. With a 100-byte header and 10 vertices of 12
                       // bytes, the polygons start at byte 220.
                       const std::size_t polys =
                           ((sizeof(dtMeshHeader) + 3) & ~std::size_t{3}) +
                           ((sizeof(float) * 3 * header.vertCount + 3) & ~std::size_t{3});
                       Poke(tile, polys + offsetof(dtPoly, verts), std::uint16_t{0xfff0});
                     });
                   }},
        DamageCase{"MorePolygonsThanBytes",
                   [](const fs::path& f, auto&, std::uint64_t key) {
                     SpoilFirstTile(f, key, [](auto& tile) {
                       dtMeshHeader header;
                       std::memcpy(&header, tile.data(), sizeof header);
                       // `polyCount` is an int, so Poke writes the whole field. The parts behind
                       // the polygons are located from this count, so they all shift too.
                       Poke(tile, offsetof(dtMeshHeader, polyCount), header.polyCount + 1);
                     });
                   }},
        DamageCase{"NoDetailTriangles", Spoiling(WithoutDetailTriangles)},
        DamageCase{"DetailOutlineUnmarked", Spoiling(WithTheOutlineUnmarked)},
        DamageCase{"PolygonItsOwnNeighbour", Spoiling(WithAPolygonItsOwnNeighbour)},
        DamageCase{"CornersOutOfOrder", Spoiling(WithCornersOutOfOrder)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CacheTest, TemporaryFilesOfACrashedWriterAreRemovedAndALiveWritersKept) {
  // Forks only to get the pid of a process that has ended. The child leaves by _exit, so it
  // neither runs the test program's exit handlers nor flushes buffers copied from the parent.
  const pid_t gone = ::fork();
  if (gone == 0) {
    ::_exit(0);
  }
  // A failed fork gives -1, and waiting for that would mean any child. The wait also reaps the
  // child; until then its pid would still count as existing.
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const fs::path nav = folder.Path() / "nav";
  fs::create_directories(nav);
  const std::string cache = File().filename().string();
  // Two kinds of leftover: one from a process that has ended, and one with this process's own pid,
  // which no write here is using.
  const std::vector<std::string> stale = {cache + ".tmp-" + std::to_string(gone) + "-0",
                                          cache + ".tmp-" + std::to_string(::getpid()) + "-3"};
  // pid 1 always runs: its write may be in progress.
  const std::vector<std::string> kept = {cache + ".tmp-1-0", "notes.txt"};
  for (const std::string& name : stale) {
    WriteFile(nav / name, {'p', 'a', 'r', 't'});
  }
  for (const std::string& name : kept) {
    WriteFile(nav / name, {'k'});
  }
  // The temporary files don't count as a cache, so this load builds, and it is also what must
  // clear the folder.
  EXPECT_EQ(LoadInFreshEngine(input), NavMeshSource::Built);
  for (const std::string& name : stale) {
    EXPECT_FALSE(fs::exists(nav / name)) << name;
  }
  for (const std::string& name : kept) {
    EXPECT_TRUE(fs::exists(nav / name)) << name;
  }
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(CacheTest, UnwritableFolderStillGivesAMesh) {
  WriteFile(folder.Path() / "nav", {'x'});  // a file where the folder should be
  std::vector<std::string> lines;
  EXPECT_EQ(LoadInFreshEngine(input, &lines), NavMeshSource::Built);
  // The report may be any of the logged lines, so all are searched instead of `lines[0]`.
  bool reported = false;
  for (const std::string& line : lines) {
    reported = reported || line.find("not written") != std::string::npos;
  }
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace navtest
