#pragma once
/// A fast 64-bit hash for cache keys, file checksums and state fingerprints (catches changed
/// inputs and damaged files; not meant to stand up to someone forging files on purpose).

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

/// Hashes a sequence of byte ranges; the same calls in the same order give the same value.
class Hash64 {
 public:
  /// Mixes in `size` bytes at `data` (null allowed when size is 0).
  void Add(const void* data, std::size_t size);
  /// Mixes in the bytes of one plain value.
  template <class T>
  void AddValue(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "hash plain values only");
    Add(&value, sizeof value);
  }
  /// The hash of everything added so far.
  std::uint64_t Value() const;

 private:
  std::uint64_t state_ = 0x6a09e667f3bcc909ull;
  std::uint64_t length_ = 0;
};

}  // namespace engine
