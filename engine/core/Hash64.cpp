#include "engine/core/Hash64.h"

#include <cstring>

namespace engine {
namespace {

// The splitmix64 finaliser: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr std::uint64_t kStep = 0x9e3779b97f4a7c15ull;

}  // namespace

void Hash64::Add(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t at = 0;
  // Only the running state forms a chain; the per-word mixes overlap in the pipeline.
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    state_ = (state_ ^ Mix(word + kStep)) * kStep;
  }
  if (at < size) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + at, size - at);
    state_ = (state_ ^ Mix(word ^ (size - at))) * kStep;
  }
  // The length keeps "ab" + "c" apart from "a" + "bc".
  length_ += size;
  state_ = (state_ ^ Mix(size)) * kStep;
}

std::uint64_t Hash64::Value() const { return Mix(state_ ^ length_); }

}  // namespace engine
