/*
 * Repairs the header of a candidate cache file, parses it, loads it as a Detour mesh, then puts
 * queries and a short crowd simulation to that mesh. The payload hash serves twice: it goes into
 * the header, and it seeds the sample points. Parsing, mesh loading and query set-up can each end
 * the run as refused. Past them the answers Detour gives are dropped, because only getting through
 * the calls counts.
 */
#include "NavCacheRun.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Hash64.h"
#include "engine/nav/CrowdSetup.h"
#include "engine/nav/DetourMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavQuery.h"

namespace navfuzz {
namespace {

// Where NavMeshCache.h puts the key, the payload size and the payload hash.
constexpr std::size_t kKeyAt = 8;
constexpr std::size_t kSizeAt = 16;
constexpr std::size_t kHashAt = 24;
// The hash is the last header field, so the payload starts at 24 + 8 = 32.
constexpr std::size_t kHeaderBytes = 32;

constexpr int kPointsPerTile = 4;
constexpr int kAgents = 4;
// 30 frames of 0.1 s make 3 s of walking.
constexpr int kFrames = 30;
constexpr float kFrameSeconds = 0.1f;
constexpr float kAgentRadius = 0.5f;
constexpr float kAgentHeight = 2.0f;
// Detour's own buffers for one query: path polygons, straight-path corners, visited polygons.
constexpr int kMaxPath = 64;
constexpr int kMaxCorners = 16;

struct QueryFree {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdFree {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// Points spread from the input's own hash, so each input is put the same questions each run.
class Points {
 public:
  // Xorshift cannot leave a state of zero, so the lowest bit is forced on. Seeds 6 and 7 therefore
  // give the same points.
  explicit Points(std::uint64_t seed) : state_(seed | 1) {}
  float Unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 24 bits over 2^24 give a value from 0 up to, but not including, 1. A float holds 24
    // bits exactly, so nothing rounds up to 1.
    return static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
  }

 private:
  std::uint64_t state_;
};

struct Spot {
  dtPolyRef ref = 0;
  glm::vec3 at{0.0f};
};

// Snaps four points per loaded tile to the mesh and keeps those that find a polygon, in tile
// order. The result may be empty.
std::vector<Spot> SpotsOnMesh(const dtNavMesh& mesh, const dtNavMeshQuery& query,
                              const dtQueryFilter& filter, std::uint64_t seed) {
  const engine::detail::MeshBox box = engine::detail::BoxOf(mesh);
  Points points(seed);
  std::vector<Spot> spots;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // getMaxTiles counts slots, not loaded tiles, and a slot without a header is empty.
    if (!tile || !tile->header) {
      continue;
    }
    const float* low = tile->header->bmin;
    const float* high = tile->header->bmax;
    for (int p = 0; p < kPointsPerTile; ++p) {
      const glm::vec3 point(low[0] + points.Unit() * (high[0] - low[0]),
                            low[1] + points.Unit() * (high[1] - low[1]),
                            low[2] + points.Unit() * (high[2] - low[2]));
      Spot spot;
      // A near reach as agents are placed with, and one far past the whole mesh.
      const float reach = p == 0 ? 1.0e30f : 5.0f;
      if (engine::detail::NearestOnMesh(query, filter, box, point, reach, spot.ref, spot.at)) {
        spots.push_back(spot);
      }
    }
  }
  return spots;
}

// The statuses go unread, since a query that fails cleanly is an acceptable answer. The path
// buffer is reused by three calls in turn.
void AskBetween(const dtNavMeshQuery& query, const dtQueryFilter& filter, const Spot& from,
                const Spot& to) {
  std::array<dtPolyRef, kMaxPath> path{};
  dtRaycastHit hit{};
  hit.path = path.data();
  hit.maxPath = kMaxPath;
  query.raycast(from.ref, &from.at.x, &to.at.x, &filter, DT_RAYCAST_USE_COSTS, &hit);

  int count = 0;
  query.findPath(from.ref, to.ref, &from.at.x, &to.at.x, &filter, path.data(), &count, kMaxPath);
  // The corners must be worked out here, while path still holds the findPath result;
  // moveAlongSurface overwrites it below.
  if (count > 0) {
    std::array<float, kMaxCorners * 3> corners{};
    std::array<unsigned char, kMaxCorners> flags{};
    std::array<dtPolyRef, kMaxCorners> refs{};
    int cornerCount = 0;
    query.findStraightPath(&from.at.x, &to.at.x, path.data(), count, corners.data(), flags.data(),
                           refs.data(), &cornerCount, kMaxCorners);
  }
  float moved[3];
  int visited = 0;
  query.moveAlongSurface(from.ref, &from.at.x, &to.at.x, &filter, moved, path.data(), &visited,
                         kMaxPath);
  float height = 0.0f;
  query.getPolyHeight(to.ref, &to.at.x, &height);
  float wall[3];
  // This pairs the polygon of one spot with the position of the other, so the point may lie well
  // outside the polygon.
  query.closestPointOnPolyBoundary(from.ref, &to.at.x, wall);
}

// A few agents walking between the spots, as the animals do.
void Walk(dtNavMesh& mesh, const std::vector<Spot>& spots) {
  std::unique_ptr<dtCrowd, CrowdFree> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(kAgents, kAgentRadius, &mesh)) {
    return;
  }
  engine::detail::ConfigureCrowd(*crowd);
  for (std::size_t i = 0; i < spots.size() && i < kAgents; ++i) {
    dtCrowdAgentParams params;
    engine::detail::DescribeCrowdAgent(params, kAgentRadius, kAgentHeight, 4.0f, 8.0f);
    const int index = crowd->addAgent(&spots[i].at.x, &params);
    // Targets run from the far end of the list: with 10 spots, agent 0 goes from spot 0 to spot 9
    // and agent 1 from spot 1 to spot 8. A single spot is both start and target.
    const Spot& target = spots[spots.size() - 1 - i];
    // addAgent returns -1 when it has no free slot.
    if (index >= 0) {
      crowd->requestMoveTarget(index, target.ref, &target.at.x);
    }
  }
  for (int frame = 0; frame < kFrames; ++frame) {
    crowd->update(kFrameSeconds, nullptr);
  }
}

}  // namespace

Verdict RunNavCacheInput(std::span<const std::uint8_t> file, std::string& whyNot) {
  // The header is patched below, so the read-only input is copied first.
  std::vector<std::uint8_t> bytes(file.begin(), file.end());
  std::uint64_t key = 0;
  std::uint64_t payloadHash = 0;
  // A shorter input has no full header to repair and goes to the parser as it is, with key 0.
  if (bytes.size() >= kHeaderBytes) {
    std::memcpy(&key, bytes.data() + kKeyAt, sizeof key);
    const std::uint64_t payloadSize = bytes.size() - kHeaderBytes;
    engine::Hash64 hash;
    hash.Add(bytes.data() + kHeaderBytes, payloadSize);
    payloadHash = hash.Value();
    // A 100-byte input gets payload size 68 and the hash of those 68 bytes, whatever its header
    // said before.
    std::memcpy(bytes.data() + kSizeAt, &payloadSize, sizeof payloadSize);
    std::memcpy(bytes.data() + kHashAt, &payloadHash, sizeof payloadHash);
  }
  const std::optional<engine::NavMeshData> data = engine::ParseNavCache(bytes, key, whyNot);
  if (!data) {
    return Verdict::Refused;
  }
  const engine::detail::DetourMeshPtr mesh = engine::detail::LoadDetourMesh(*data, whyNot);
  if (!mesh) {
    return Verdict::Refused;
  }
  // Declared after the mesh so that it is freed first, as the query keeps a pointer to the mesh.
  std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), engine::detail::kQueryNodes))) {
    whyNot = "no query could be set up";
    return Verdict::Refused;
  }
  const dtQueryFilter filter;
  const std::vector<Spot> spots = SpotsOnMesh(*mesh, *query, filter, payloadHash);
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number when no spot was
  // found.
  for (std::size_t i = 0; i + 1 < spots.size(); ++i) {
    AskBetween(*query, filter, spots[i], spots[i + 1]);
  }
  Walk(*mesh, spots);
  return Verdict::Used;
}

}  // namespace navfuzz
