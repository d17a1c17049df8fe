// Costs of navigation on the "GamePlay" world: building its mesh on one and four threads,
// loading it from the disk cache, and one frame of 200 animals moved through our NavMeshAgent
// components against the same 200 on a bare DetourCrowd.

#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "GameWorld.h"
#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/nav/CrowdSetup.h"
#include "engine/nav/DetourMesh.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/TerrainRaster.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
// Both crowd benchmarks time the same 15 s of the same scene: how bunched up the herd is
// changes the cost, so equal frame counts keep the two comparable.
constexpr int kTimedFrames = 900;
constexpr float kChaseSpeed = 4.0f;   // an animal's run
constexpr float kPatrolSpeed = 0.5f;  // and its walk
constexpr float kReach = 10.0f;

void BM_NavMeshBuild(benchmark::State& state) {
  const engine::NavBuildInput& input = navbench::GameWorld();
  std::size_t tiles = 0;
  for (auto _ : state) {
    engine::NavBuildOutput built = engine::BuildNavMesh(input, static_cast<int>(state.range(0)));
    tiles = built.mesh.tiles.size();
    benchmark::DoNotOptimize(built.mesh.tiles.data());
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_NavMeshBuild)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMeshBuild)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// Hashing the inputs, reading and checking the file, handing the tiles to Detour.
void BM_NavMeshCachedLoad(benchmark::State& state) {
  engine::test::ScratchFolder folder;  // a cache folder of its own
  engine::Engine engine;
  engine::NavMeshOptions options;
  options.cacheFolder = folder.Path();
  engine::NavMesh& nav = engine.AddModule(std::make_unique<engine::NavMesh>(engine, options));
  nav.Load(navbench::GameWorld());  // builds and writes the cache
  for (auto _ : state) {
    if (nav.Load(navbench::GameWorld()) != engine::NavMeshSource::Cache) {
      state.SkipWithError("the cache was not used");
      break;
    }
  }
}
BENCHMARK(BM_NavMeshCachedLoad)->Unit(benchmark::kMillisecond);

// The herd both crowd benchmarks move: every other animal chases a runner circling the middle
// of the map, the rest patrol to random points 20 to 60 m off, as the animals of a level do.
struct Herd {
  std::vector<glm::vec3> starts;
  std::vector<bool> chases;
};

float Ground(float x, float z) {
  return engine::detail::TerrainHeightAt(navbench::GameWorld().terrain, x, z);
}

glm::vec3 Runner(double seconds) {
  const float angle = static_cast<float>(seconds) * 0.12f;  // 3 m/s on a 25 m circle
  const float x = 25.0f * std::cos(angle);
  const float z = 25.0f * std::sin(angle);
  return {x, Ground(x, z), z};
}

glm::vec3 PatrolPoint(glm::vec3 from, std::mt19937& random) {
  std::uniform_real_distribution<float> radius(20.0f, 60.0f);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
  const float r = radius(random);
  const float a = angle(random);
  const float x = from.x + r * std::cos(a);
  const float z = from.z + r * std::sin(a);
  return {x, Ground(x, z), z};
}

Herd MakeHerd(int count) {
  Herd herd;
  std::mt19937 random(42);
  std::uniform_real_distribution<float> around(-60.0f, 60.0f);
  for (int i = 0; i < count; ++i) {
    const float x = around(random);
    const float z = around(random);
    herd.starts.push_back({x, Ground(x, z), z});
    herd.chases.push_back(i % 2 == 0);
  }
  return herd;
}

// What an animal controller does each frame, for the whole herd at once.
class HerdDriver : public engine::Behaviour<HerdDriver> {
 public:
  static void Describe(engine::TypeBuilder<HerdDriver>& type) { type.Name("HerdDriver"); }

  void Update() override {
    const glm::vec3 runner = Runner(GetEngine().Time().Now());
    for (std::size_t i = 0; i < agents.size(); ++i) {
      engine::NavMeshAgent& agent = *agents[i];
      if (chases[i]) {
        agent.SetDestination(runner);
      } else if (agent.RemainingDistance() < 0.5f) {
        const engine::NavSample next =
            nav->SamplePosition(PatrolPoint(agent.GetTransform().Position(), random), kReach,
                                engine::NavMesh::kAllAreas);
        if (next.found) {
          agent.SetDestination(next.position);
        }
      }
    }
  }

  std::vector<engine::Ref<engine::NavMeshAgent>> agents;
  std::vector<bool> chases;
  engine::NavMesh* nav = nullptr;
  std::mt19937 random{7};
};

void BM_CrowdFrame(benchmark::State& state) {
  const Herd herd = MakeHerd(static_cast<int>(state.range(0)));
  engine::Engine engine;
  engine::NavMesh& nav = engine.AddModule(std::make_unique<engine::NavMesh>(engine));
  nav.Load(navbench::GameWorld());
  HerdDriver& driver = engine.CreateObject("Herd").AddComponent<HerdDriver>();
  driver.nav = &nav;
  driver.chases = herd.chases;
  for (std::size_t i = 0; i < herd.starts.size(); ++i) {
    engine::Object& animal = engine.CreateObject("Animal " + std::to_string(i));
    animal.GetTransform().SetPosition(herd.starts[i]);
    engine::NavMeshAgent& agent = animal.AddComponent<engine::NavMeshAgent>();
    agent.speed = herd.chases[i] ? kChaseSpeed : kPatrolSpeed;
    driver.agents.emplace_back(agent);
  }
  for (int i = 0; i < kWarmUpFrames; ++i) {
    engine.Step(kFrame);
  }
  for (auto _ : state) {
    engine.Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdFrame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

// The same herd, the same settings and the same requests, on Detour alone.
void BM_RawCrowdUpdate(benchmark::State& state) {
  const Herd herd = MakeHerd(static_cast<int>(state.range(0)));
  const engine::NavBuildInput& input = navbench::GameWorld();
  std::string whyNot;
  const engine::detail::DetourMeshPtr mesh =
      engine::detail::LoadDetourMesh(engine::BuildNavMesh(input, 4).mesh, whyNot);
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtCrowd* crowd = dtAllocCrowd();
  if (!mesh || !query || dtStatusFailed(query->init(mesh.get(), 512)) ||
      !crowd->init(std::max(1, static_cast<int>(herd.starts.size())), input.agent.radius,
                   mesh.get())) {
    state.SkipWithError("Detour refused the mesh");
    return;
  }
  engine::detail::ConfigureCrowd(*crowd);
  const dtQueryFilter filter;
  const float reach[3] = {5.0f, 5.0f, 5.0f};
  const float patrolReach[3] = {kReach, kReach, kReach};
  auto moveTo = [&](int index, glm::vec3 point, const float* extents) {
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusSucceed(query->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) && ref) {
      crowd->requestMoveTarget(index, ref, nearest);
    }
  };
  std::vector<int> indices;
  for (std::size_t i = 0; i < herd.starts.size(); ++i) {
    dtCrowdAgentParams params;
    engine::detail::DescribeCrowdAgent(params, input.agent.radius, input.agent.height,
                                       herd.chases[i] ? kChaseSpeed : kPatrolSpeed, 8.0f);
    dtPolyRef ref = 0;
    float start[3];
    query->findNearestPoly(&herd.starts[i].x, reach, &filter, &ref, start);
    indices.push_back(crowd->addAgent(start, &params));
  }
  std::mt19937 random(7);
  double now = 0.0;
  auto frame = [&] {
    now += kFrame;
    const glm::vec3 runner = Runner(now);
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const dtCrowdAgent* agent = crowd->getAgent(indices[i]);
      if (herd.chases[i]) {
        moveTo(indices[i], runner, reach);
      } else if (agent->targetState == DT_CROWDAGENT_TARGET_NONE ||
                 dtVdist2D(agent->npos, agent->targetPos) < 0.5f) {
        const glm::vec3 at(agent->npos[0], agent->npos[1], agent->npos[2]);
        moveTo(indices[i], PatrolPoint(at, random), patrolReach);
      }
    }
    crowd->update(kFrame, nullptr);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    frame();
  }
  for (auto _ : state) {
    frame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_RawCrowdUpdate)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
