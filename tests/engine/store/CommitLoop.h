#pragma once
// What one transaction of the crash test writes: every key holds the same generation, so a
// reopened store shows at a glance whether it holds one whole transaction or a mix.

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine::test {

inline constexpr int kCommitLoopKeys = 50;

inline std::string CommitLoopKey(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "gen-%02d", index);
  return name;
}

// Long enough to spill into overflow pages, so each commit spans several WAL frames and a kill
// can land between them.
inline std::string CommitLoopLabel(std::int32_t generation) {
  std::string label = "generation " + std::to_string(generation) + " ";
  label.resize(6000, '.');
  return label;
}

inline float CommitLoopRatio(std::int32_t generation) {
  return static_cast<float>(generation) * 0.25f;
}

inline void WriteGeneration(KeyValueStore& store, std::int32_t generation) {
  for (int index = 0; index < kCommitLoopKeys; ++index) {
    store.SetInt(CommitLoopKey(index), generation);
  }
  store.SetString("label", CommitLoopLabel(generation));
  store.SetFloat("ratio", CommitLoopRatio(generation));
}

}  // namespace engine::test
