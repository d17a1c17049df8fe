// Frame cost of the engine core against the plain loops it must stay close to.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

// Outside the anonymous namespace on purpose: with internal linkage the compiler would know
// RawCounter is the only implementation and turn the virtual calls into direct ones.
namespace rawloop {
struct RawBase {
  virtual ~RawBase() = default;
  virtual void Update() = 0;
};
struct RawCounter : RawBase {
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};
}  // namespace rawloop

namespace {

using rawloop::RawBase;
using rawloop::RawCounter;

constexpr double kStep = 1.0 / 60.0;

struct Counter : engine::Behaviour<Counter> {
  static void Describe(engine::TypeBuilder<Counter>& type) { type.Name("Counter"); }
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

struct Waiter : engine::Behaviour<Waiter> {
  static void Describe(engine::TypeBuilder<Waiter>& type) { type.Name("Waiter"); }
  engine::Routine WaitLong() { co_await engine::Seconds(1e9); }
};

void FillScene(engine::Engine& engine, int objects) {
  for (int i = 0; i < objects; ++i) {
    engine.CreateObject("Thing").AddComponent<Counter>();
  }
  engine.Step(kStep);  // runs the Starts, so later frames are pure Update
}

void BM_FrameUpdate(benchmark::State& state) {
  engine::Engine engine;
  FillScene(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine.Step(kStep);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdate)->Arg(10000);

void BM_RawVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<RawBase>> things;
  for (int i = 0; i < state.range(0); ++i) {
    things.push_back(std::make_unique<RawCounter>());
  }
  for (auto _ : state) {
    for (auto& thing : things) {
      thing->Update();
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawVirtualLoop)->Arg(10000);

// The same 10,000-object scene with and without 10,000 routines asleep on a long wait.
void BM_WaitingRoutines(benchmark::State& state) {
  engine::Engine engine;
  FillScene(engine, 10000);
  auto& waiter = engine.CreateObject("Waiters").AddComponent<Waiter>();
  for (int i = 0; i < state.range(0); ++i) {
    waiter.StartRoutine(waiter.WaitLong());
  }
  engine.Step(kStep);
  for (auto _ : state) {
    engine.Step(kStep);
  }
}
BENCHMARK(BM_WaitingRoutines)->Arg(0)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
