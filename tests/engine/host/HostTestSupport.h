#pragma once
// Shared by the host tests: scratch folders, components declared for scripts to reach, and an
// engine with the input modules, a store and a script runner.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/host/ScriptRunner.h"
#include "engine/services/Keyboard.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreModule.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EventSystem.h"

#include "ScratchFolder.h"

namespace engine::test {

using engine::test::ScratchFolder;

// A component with a field of every declarable kind and both kinds of operation.
class Gauge : public Behaviour<Gauge> {
 public:
  std::int32_t count = 0;
  float level = 0.5f;
  bool armed = false;
  std::string label = "idle";
  glm::vec3 spot{1.0f, 2.0f, 3.0f};
  Ref<Object> target;
  Ref<Gauge> partner;
  std::vector<Ref<Object>> herd;

  static void Describe(TypeBuilder<Gauge>& type) {
    type.Name("Gauge")
        .Field("count", &Gauge::count)
        .Field("level", &Gauge::level)
        .Field("armed", &Gauge::armed)
        .Field("label", &Gauge::label)
        .Field("spot", &Gauge::spot)
        .Field("target", &Gauge::target)
        .Field("partner", &Gauge::partner)
        .Field("herd", &Gauge::herd)
        .Operation("Reset", &Gauge::Reset)
        .Operation("Add", &Gauge::Add);
  }

  void Reset() { count = 0; }
  void Add(std::int32_t amount) { count += amount; }
};

// A component with nothing declared, for lookups by type.
class Marker : public Behaviour<Marker> {
 public:
  static void Describe(TypeBuilder<Marker>& type) { type.Name("Marker"); }
};

// Logs the frames in which the O key goes down and comes up.
class KeyWatch : public Behaviour<KeyWatch> {
 public:
  static void Describe(TypeBuilder<KeyWatch>& type) { type.Name("KeyWatch"); }
  void Update() override;
};

// A draggable widget that follows the pointer and counts finished drags.
class Knob : public Behaviour<Knob, DragHandler> {
 public:
  std::int32_t drags = 0;

  static void Describe(TypeBuilder<Knob>& type) { type.Name("Knob").Field("drags", &Knob::drags); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
};

// An engine in the scene "Lodge" with the event system, keyboard and a store in a scratch
// folder, and a runner stepping 0.1 s frames. Tests build their objects in the test body.
class ScriptTest : public testing::Test {
 protected:
  static constexpr double kStep = 0.1;

  ScriptTest();

  ScriptResult Run(std::string_view script) { return runner->Run(script, "lodge.tgs"); }
  // Runs one script that must fail, returning its message.
  std::string Failure(std::string_view script);

  // A widget with a RectTransform of `size` centred at `centre` and an Image.
  Object& Panel(std::string name, glm::vec2 centre, glm::vec2 size, Object* parent = nullptr);
  // A Panel with a Button that logs "clicked <name>".
  Object& ButtonPanel(std::string name, glm::vec2 centre, Object* parent = nullptr);

  ScratchFolder folder;
  Engine engine;
  EventSystem& events;
  KeyValueStore& store;
  std::ostringstream dumped;
  std::unique_ptr<ScriptRunner> runner;
};

}  // namespace engine::test
