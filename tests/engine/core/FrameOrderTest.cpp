// The frame runs its phases in the one listed order, modules only where they take part, and the
// architecture notes show that same list.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Frame.h"

namespace coretest {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Takes part in the phases it is given and notes each call; the engine knows nothing of it.
struct PhaseRecorder : engine::Module {
  PhaseRecorder(Journal* j, engine::PhaseSet set) : journal(j), phases(set) {}
  engine::PhaseSet Phases() const override { return phases; }
  void RunPhase(engine::Phase phase, const engine::GameTime&) override {
    journal->push_back(std::string(engine::kFramePhases[static_cast<std::size_t>(phase)].name));
  }
  Journal* journal;
  engine::PhaseSet phases;
};

// Notes its Start, Update and a routine that wakes every frame.
struct Ticker : engine::Behaviour<Ticker> {
  static void Describe(engine::TypeBuilder<Ticker>& type) { type.Name("Ticker"); }
  Journal* journal = nullptr;
  void Start() override {
    journal->push_back("Start");
    StartRoutine(EveryFrame());
  }
  void Update() override { journal->push_back("Update"); }
  engine::Routine EveryFrame() {
    for (;;) {
      co_await engine::NextFrame();
      journal->push_back("routine");
    }
  }
};

engine::PhaseSet EveryPhase() {
  engine::PhaseSet all;
  for (const engine::PhaseInfo& phase : engine::kFramePhases) {
    all = all.With(phase.phase);
  }
  return all;
}

TEST(FrameOrder, PhasesRunInTheListedOrderWithTheEnginesOwnWorkInTheirPlace) {
  Journal journal;
  engine::Engine engine;
  engine.AddModule(std::make_unique<PhaseRecorder>(&journal, EveryPhase()));
  engine.CreateObject("Clock").AddComponent<Ticker>().journal = &journal;
  engine.Step(kStep);  // the first frame starts the ticker; its routine waits for the next
  journal.clear();
  engine.Step(kStep);
  const Journal expected{"posted",     "input",      "audio",  "start",   "physics",
                         "navigation", "Update",     "update", "routine", "routines",
                         "destroy",    "scene load", "render", "settle"};
  EXPECT_EQ(journal, expected);
  ASSERT_EQ(engine::kPhaseCount, 12u) << "a new phase: add it to the expected order above";
}

TEST(FrameOrder, AModuleIsCalledOnlyInThePhasesItNames) {
  Journal journal;
  engine::Engine engine;
  struct Bystander : PhaseRecorder {
    using PhaseRecorder::PhaseRecorder;
  };
  engine.AddModule(std::make_unique<PhaseRecorder>(
      &journal, engine::PhaseSet{engine::Phase::Settle, engine::Phase::Audio}));
  engine.AddModule(std::make_unique<Bystander>(&journal, engine::PhaseSet{}));
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_EQ(journal, (Journal{"audio", "settle", "audio", "settle"}));
}

TEST(FrameOrder, ModulesOfOnePhaseRunInTheOrderTheyWereAdded) {
  Journal journal;
  struct Named : PhaseRecorder {
    Named(Journal* j, std::string n)
        : PhaseRecorder(j, {engine::Phase::Render}), name(std::move(n)) {}
    void RunPhase(engine::Phase, const engine::GameTime&) override { journal->push_back(name); }
    std::string name;
  };
  struct First : Named {
    using Named::Named;
  };
  struct Second : Named {
    using Named::Named;
  };
  engine::Engine engine;
  engine.AddModule(std::make_unique<First>(&journal, "first"));
  engine.AddModule(std::make_unique<Second>(&journal, "second"));
  engine.Step(kStep);
  EXPECT_EQ(journal, (Journal{"first", "second"}));
}

// The numbered list between the markers in docs/ARCHITECTURE.md, one "N. `name` — what" a line.
std::vector<std::string> DocumentedPhases() {
  std::ifstream in(std::string(TG_SOURCE_DIR) + "/docs/ARCHITECTURE.md");
  std::vector<std::string> lines;
  std::string line;
  bool inList = false;
  while (std::getline(in, line)) {
    if (line.find("<!-- frame phases") != std::string::npos) {
      inList = true;
    } else if (line.find("<!-- end of frame phases") != std::string::npos) {
      break;
    } else if (inList && !line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(FrameOrder, TheArchitectureNotesShowTheListOfFrameH) {
  std::vector<std::string> listed;
  for (std::size_t i = 0; i < engine::kPhaseCount; ++i) {
    const engine::PhaseInfo& phase = engine::kFramePhases[i];
    std::ostringstream line;
    line << i + 1 << ". `" << phase.name << "` — " << phase.what;
    listed.push_back(line.str());
  }
  EXPECT_EQ(DocumentedPhases(), listed);
}

}  // namespace
}  // namespace coretest
