#include "engine/nav/NavMeshCache.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Hash64.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTileCheck.h"

namespace engine {
namespace {

// Between a cache file's name and the writer's pid in the name of its temporary file.
constexpr std::string_view kTempMark = ".tmp-";

// Values are copied to and from the file as they lie in memory, with no byte swapping, so the
// host's byte order is the file's.
static_assert(std::endian::native == std::endian::little, "cache files are little-endian");

constexpr std::array<char, 4> kMagic = {'T', 'G', 'N', 'V'};
// Magic 4 + version 4 + key 8 + payload size 8 + payload hash 8 = 32; a new header field must
// change this sum.
constexpr std::size_t kHeaderBytes = 32;
// A 400 m world takes a few megabytes; anything near this is not ours.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 30;
// Caps the tile list a file can make ParsePayload allocate, for example a grid of 64 by 64.
constexpr std::int32_t kMaxTiles = 1 << 12;
constexpr std::int32_t kMaxPolysPerTile = 1 << 16;

class Writer {
 public:
  // Copies the raw bytes of `value`, so pass single fields: a whole struct would also bring its
  // padding and any pointers into the file.
  template <class T>
  void Put(const T& value) {
    Append(&value, sizeof value);
  }
  void PutBytes(const std::vector<std::uint8_t>& more) { Append(more.data(), more.size()); }
  std::vector<std::uint8_t> bytes;

 private:
  // resize + memcpy rather than insert: g++ 12 at -O3 misreads small inserts as overflows.
  void Append(const void* data, std::size_t size) {
    const std::size_t at = bytes.size();
    bytes.resize(at + size);
    // An empty vector may hand over a null pointer, which memcpy must not get even for zero bytes.
    if (size > 0) {
      std::memcpy(bytes.data() + at, data, size);
    }
  }
};

// Every read is bounds-checked: a short or damaged file ends in a failed read, never past it.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <class T>
  bool Get(T& value) {
    // at_ never passes size_, so the subtraction cannot wrap, while at_ + size could. With 10
    // bytes and at_ = 8, a 4-byte read sees 2 < 4 and fails, leaving at_ and the output as they
    // were.
    if (size_ - at_ < sizeof value) {
      return false;
    }
    std::memcpy(&value, data_ + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool GetBytes(std::vector<std::uint8_t>& out, std::size_t count) {
    // Checked before the copy, so a huge count from a damaged file fails here instead of
    // allocating memory.
    if (size_ - at_ < count) {
      return false;
    }
    out.assign(data_ + at_, data_ + at_ + count);
    at_ += count;
    return true;
  }
  bool AtEnd() const { return at_ == size_; }

 private:
  // Borrowed: the bytes must outlive the Reader.
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Writes field by field in the order ParsePayload reads. Each tile's byte count goes before its
// bytes, since the reader has no other way to find where the next tile starts.
std::vector<std::uint8_t> Payload(const NavMeshData& mesh) {
  Writer w;
  w.Put(mesh.origin.x);
  w.Put(mesh.origin.y);
  w.Put(mesh.origin.z);
  w.Put(mesh.tileSize);
  w.Put(mesh.tilesX);
  w.Put(mesh.tilesZ);
  w.Put(mesh.maxPolysPerTile);
  w.Put(static_cast<std::uint32_t>(mesh.tiles.size()));
  for (const NavTile& tile : mesh.tiles) {
    w.Put(tile.x);
    w.Put(tile.z);
    w.Put(static_cast<std::uint32_t>(tile.bytes.size()));
    w.PutBytes(tile.bytes);
  }
  return std::move(w.bytes);
}

std::uint64_t HashOf(const std::uint8_t* data, std::size_t size) {
  Hash64 hash;
  hash.Add(data, size);
  return hash.Value();
}

bool Within(double v) { return std::abs(v) <= kNavWorldLimit; }

bool GridIsSane(const NavMeshData& mesh) {
  const bool finite = std::isfinite(mesh.origin.x) && std::isfinite(mesh.origin.y) &&
                      std::isfinite(mesh.origin.z) && std::isfinite(mesh.tileSize);
  // The product is taken in 64 bits because two large 32-bit counts would overflow before the
  // limit could refuse them.
  const bool counts = mesh.tilesX >= 1 && mesh.tilesZ >= 1 &&
                      std::int64_t{mesh.tilesX} * mesh.tilesZ <= kMaxTiles &&
                      mesh.maxPolysPerTile >= 1 && mesh.maxPolysPerTile <= kMaxPolysPerTile &&
                      std::has_single_bit(static_cast<std::uint32_t>(mesh.maxPolysPerTile));
  // The far corner is checked as well as the origin: origin x -200 with 11 tiles of 38.4 m ends at
  // 222.4. The sums are in double, so a huge tile size cannot overflow to infinity. Height has no
  // far corner here, so only the origin's y is tested.
  return finite && counts && mesh.tileSize > 0.0f && Within(mesh.origin.x) &&
         Within(mesh.origin.y) && Within(mesh.origin.z) &&
         Within(double{mesh.origin.x} + double{mesh.tileSize} * mesh.tilesX) &&
         Within(double{mesh.origin.z} + double{mesh.tileSize} * mesh.tilesZ);
}

std::optional<NavMeshData> ParsePayload(Reader& r, std::string& whyNot) {
  NavMeshData mesh;
  std::uint32_t tileCount = 0;
  if (!r.Get(mesh.origin.x) || !r.Get(mesh.origin.y) || !r.Get(mesh.origin.z) ||
      !r.Get(mesh.tileSize) || !r.Get(mesh.tilesX) || !r.Get(mesh.tilesZ) ||
      !r.Get(mesh.maxPolysPerTile) || !r.Get(tileCount)) {
    whyNot = "the mesh header is cut short";
    return std::nullopt;
  }
  // GridIsSane must run first: once it has passed, tilesX * tilesZ is at most kMaxTiles and the
  // 32-bit product cannot overflow. Fewer tiles than grid cells is fine, as cells without walkable
  // ground have none.
  if (!GridIsSane(mesh) || tileCount > static_cast<std::uint32_t>(mesh.tilesX * mesh.tilesZ)) {
    whyNot = "the tile grid is out of range";
    return std::nullopt;
  }
  mesh.tiles.resize(tileCount);
  // One below the first valid order, so tile (0, 0) with order 0 is accepted.
  std::int64_t previous = -1;
  for (NavTile& tile : mesh.tiles) {
    std::uint32_t size = 0;
    if (!r.Get(tile.x) || !r.Get(tile.z) || !r.Get(size) || !r.GetBytes(tile.bytes, size)) {
      whyNot = "a tile is cut short";
      return std::nullopt;
    }
    // Tiles come by row then column, each once.
    const std::int64_t order = std::int64_t{tile.z} * mesh.tilesX + tile.x;
    // Orders must strictly rise, which rules out duplicates too. With 11 tiles per row, tile (3,
    // 2) has order 25; a following (0, 2) has 22 and is refused. The range tests are still needed,
    // because x = 11 in row 0 would give the same order as x = 0 in row 1.
    if (tile.x < 0 || tile.x >= mesh.tilesX || tile.z < 0 || tile.z >= mesh.tilesZ ||
        order <= previous) {
      whyNot = "a tile sits outside the grid or out of order";
      return std::nullopt;
    }
    previous = order;
    if (std::string problem = detail::CheckNavTile(tile, mesh); !problem.empty()) {
      whyNot = "tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.z) + "): " + problem;
      return std::nullopt;
    }
  }
  // The tile count must account for the whole payload; leftover bytes mean that count and content
  // disagree.
  if (!r.AtEnd()) {
    whyNot = "bytes follow the last tile";
    return std::nullopt;
  }
  return mesh;
}

// write may take fewer bytes than asked, so the loop goes on from `done`; a call interrupted by a
// signal before writing anything is simply repeated.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads errno, so call it straight after the failing call, before another one can overwrite it.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::uint64_t NavCacheKey(const NavBuildInput& input) {
  Hash64 hash;
  hash.AddValue(kNavCacheVersion);
  hash.AddValue(kNavCellSize);
  hash.AddValue(kNavCellHeight);
  hash.AddValue(kNavTileCells);
  const Heightfield& t = input.terrain;
  hash.AddValue(t.columns);
  hash.AddValue(t.rows);
  hash.AddValue(t.cellSize);
  hash.AddValue(t.origin);
  hash.Add(t.heights.data(), t.heights.size() * sizeof(float));
  // Counts as 64 bits on every target, so a page (32-bit sizes) finds the files the desktop
  // tool shipped.
  hash.AddValue(static_cast<std::uint64_t>(input.cylinders.size()));
  for (const NavCylinder& c : input.cylinders) {
    hash.AddValue(c.base);
    hash.AddValue(c.radius);
    hash.AddValue(c.height);
  }
  hash.AddValue(static_cast<std::uint64_t>(input.boxes.size()));
  for (const NavBox& b : input.boxes) {
    hash.AddValue(b.base);
    hash.AddValue(b.halfSize);
    hash.AddValue(b.height);
    hash.AddValue(b.yawDegrees);
  }
  const NavAgentSettings& a = input.agent;
  hash.AddValue(a.radius);
  hash.AddValue(a.height);
  hash.AddValue(a.maxClimb);
  hash.AddValue(a.maxSlope);
  return hash.Value();
}

std::filesystem::path NavCacheFile(const std::filesystem::path& folder, std::uint64_t key) {
  char name[32];
  // Zero padding keeps names at one length: key 255 gives navmesh-00000000000000ff.bin, 28
  // characters plus the terminator. RemoveStaleNavCacheTemps looks for the same prefix.
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return folder / name;
}

std::optional<NavMeshData> ReadNavCache(const std::filesystem::path& file, std::uint64_t key,
                                        std::string& whyNot) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    whyNot = "cannot be read (" + error.message() + ")";
    return std::nullopt;
  }
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) {
    whyNot = "has the wrong size (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    whyNot = "cannot be read";
    return std::nullopt;
  }
  return ParseNavCache(bytes, key, whyNot);
}

std::optional<NavMeshData> ParseNavCache(std::span<const std::uint8_t> bytes, std::uint64_t key,
                                         std::string& whyNot) {
  const std::size_t size = bytes.size();
  if (size < kHeaderBytes || size > kMaxFileBytes) {
    whyNot = "has the wrong size (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  Reader header(bytes.data(), kHeaderBytes);
  std::array<char, 4> magic{};
  std::uint32_t version = 0;
  std::uint64_t storedKey = 0;
  std::uint64_t payloadSize = 0;
  std::uint64_t payloadHash = 0;
  // The results can be ignored: the size test above guarantees 32 bytes, and these five fields use
  // exactly that many.
  header.Get(magic);
  header.Get(version);
  header.Get(storedKey);
  header.Get(payloadSize);
  header.Get(payloadHash);
  if (magic != kMagic) {
    whyNot = "is not a navigation cache file";
    return std::nullopt;
  }
  // Tested before the key, which also depends on the version; the other way round, an old file
  // would be reported as built from other inputs.
  if (version != kNavCacheVersion) {
    whyNot =
        "has version " + std::to_string(version) + ", expected " + std::to_string(kNavCacheVersion);
    return std::nullopt;
  }
  if (storedKey != key) {
    whyNot = "was built from other inputs";
    return std::nullopt;
  }
  // Must come before the hash, which reads payloadSize bytes: equality keeps that read inside the
  // buffer. The subtraction cannot wrap, as size is at least kHeaderBytes.
  if (payloadSize != size - kHeaderBytes) {
    whyNot = "is cut short or too long";
    return std::nullopt;
  }
  const std::uint8_t* payload = bytes.data() + kHeaderBytes;
  if (HashOf(payload, payloadSize) != payloadHash) {
    whyNot = "fails its checksum";
    return std::nullopt;
  }
  Reader body(payload, static_cast<std::size_t>(payloadSize));
  std::string problem;
  // A matching hash only shows that the bytes are those that were written, so grid and tiles are
  // still checked.
  std::optional<NavMeshData> mesh = ParsePayload(body, problem);
  if (!mesh) {
    whyNot = "holds a damaged mesh (" + problem + ")";
  }
  return mesh;
}

bool WriteNavCache(const std::filesystem::path& file, std::uint64_t key, const NavMeshData& mesh,
                   std::string& whyNot) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    whyNot = "cannot create the folder (" + error.message() + ")";
    return false;
  }
  const std::vector<std::uint8_t> payload = Payload(mesh);
  Writer out;
  out.Put(kMagic);
  out.Put(kNavCacheVersion);
  out.Put(key);
  out.Put(static_cast<std::uint64_t>(payload.size()));
  out.Put(HashOf(payload.data(), payload.size()));
  out.PutBytes(payload);

  // A name no other writer uses, so two game processes never write into the same temp file.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = file;
  temp += std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  // O_EXCL makes open fail if the name already exists, so a leftover file is never written into.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    whyNot = Errno("cannot create a temporary file");
    return false;
  }
  // fsync comes before the rename, so that after a system crash the final name does not point to
  // data that never reached the disk.
  const bool written = WriteAll(fd, out.bytes) && ::fsync(fd) == 0;
  whyNot = written ? "" : Errno("cannot write");
  // Closes on failure too, so the descriptor does not leak; the write error was put into whyNot
  // first because close may change errno.
  const bool closed = ::close(fd) == 0;
  if (written && !closed) {
    whyNot = Errno("cannot close");
  }
  // The rename runs only after a good write and close. An empty whyNot inside the branch therefore
  // means the rename itself failed.
  if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
    if (whyNot.empty()) {
      whyNot = Errno("cannot rename the temporary file");
    }
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Temporary files carrying this process's own pid are removed too, so call it while no thread is
// inside WriteNavCache for this folder.
void RemoveStaleNavCacheTemps(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || !name.starts_with("navmesh-")) {
      continue;
    }
    // strtol stops at the dash before the counter: ".tmp-1234-0" gives 1234. Without digits it
    // gives 0, which counts as gone below and never reaches kill, where 0 or a negative number
    // means a process group.
    const long pid = std::strtol(name.c_str() + mark + kTempMark.size(), nullptr, 10);
    // This process writes only inside WriteNavCache, which removes its own temp on failure;
    // one of ours found here is from an earlier process that had the same pid.
    const bool writerGone = pid <= 0 || pid == ::getpid() ||
                            (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    // Signal 0 sends nothing and only tests for the process. Just ESRCH proves that it is gone; a
    // refusal for lack of permission means it is running, so its file stays.
    if (writerGone) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace engine
