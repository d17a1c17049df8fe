// Costs of the key-value store: a read the game makes every frame, and the durable commit made
// on Save, scene load, suspend and quit.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

// A store in a scratch folder next to the other temp files (a real disk, so fsync is paid).
class ScratchStore {
 public:
  ScratchStore() : store_(engine::KeyValueStore::Open(folder_.Path(), kBench, log_)) {}

  engine::KeyValueStore* Get() { return store_ ? store_->get() : nullptr; }

 private:
  static inline const engine::StoreOptions kBench{0x42454E43, "Bench"};  // "BENC"

  engine::test::ScratchFolder folder_;
  engine::Log log_;
  engine::Result<std::unique_ptr<engine::KeyValueStore>> store_;
};

// About as many keys as the game keeps (progress, shop, 44 control-layout positions).
void FillLikeTheGame(engine::KeyValueStore& store) {
  for (int index = 0; index < 60; ++index) {
    store.SetFloat("ControlLayout" + std::to_string(index), static_cast<float>(index));
  }
  for (const char* key : {"level", "levelUnlock", "score", "grenade", "Pistol", "M146", "Mp5"}) {
    store.SetInt(key, 1);
  }
}

void BM_StoreGetInt(benchmark::State& state) {
  ScratchStore scratch;
  if (scratch.Get() == nullptr) {
    state.SkipWithError("cannot open a store");
    return;
  }
  engine::KeyValueStore& store = *scratch.Get();
  FillLikeTheGame(store);
  if (!store.Save()) {
    state.SkipWithError("cannot save the store");
    return;
  }
  const std::string key = "score";
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(key));
  }
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreCommit(benchmark::State& state) {
  ScratchStore scratch;
  if (scratch.Get() == nullptr) {
    state.SkipWithError("cannot open a store");
    return;
  }
  engine::KeyValueStore& store = *scratch.Get();
  FillLikeTheGame(store);
  const int changed = static_cast<int>(state.range(0));
  std::vector<std::string> keys;
  keys.reserve(changed);
  for (int index = 0; index < changed; ++index) {
    keys.push_back("changed" + std::to_string(index));
  }
  std::int32_t generation = 0;
  for (auto _ : state) {
    ++generation;
    for (const std::string& key : keys) {
      store.SetInt(key, generation);
    }
    if (!store.Save()) {
      state.SkipWithError("save failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_StoreCommit)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
