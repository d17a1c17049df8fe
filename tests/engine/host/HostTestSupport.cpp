/*
 * Supplies the behaviour behind the shared host test fixture. The fixture's constructor assembles
 * an engine with input, a store and a script runner, and its helpers build widgets or run a script
 * that has to fail. The small components record what happens to them, in the log or in a field, so
 * that a script or a test can check it afterwards.
 */
#include "HostTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

void KeyWatch::Update() {
  const Keyboard& keyboard = GetEngine().Get<Keyboard>();
  const auto frame = std::to_string(GetEngine().Time().FrameCount());
  if (keyboard.GetKeyDown(Key::O)) {
    GetEngine().GetLog().Info("O down in frame " + frame);
  }
  if (keyboard.GetKeyUp(Key::O)) {
    GetEngine().GetLog().Info("O up in frame " + frame);
  }
}

void Knob::OnBeginDrag(const PointerEvent&) {}

// The widget takes the pointer's position outright, so the point where it was grabbed makes no
// difference to where it ends up.
void Knob::OnDrag(const PointerEvent& event) { GetTransform().SetPosition(event.position); }

// Only a finished drag is counted; one still under way leaves the number as it was.
void Knob::OnEndDrag(const PointerEvent&) { ++drags; }

namespace {

KeyValueStore& OpenStore(Engine& engine, const std::filesystem::path& folder) {
  Result<std::unique_ptr<KeyValueStore>> opened =
      KeyValueStore::Open(folder, {0x54455354, "Testgame"}, engine.GetLog());
  if (!opened) {
    // The result binds a reference member of the fixture, which cannot be left empty, so a failed
    // open has to throw.
    throw std::runtime_error(opened.Error());
  }
  return engine.AddModule(std::make_unique<StoreModule>(std::move(*opened))).Store();
}

}  // namespace

// Members are initialised in the order of their declaration, so the folder and the engine exist
// before the modules that use them. The runner is declared last and so is destroyed first, while
// the engine and the output stream it was given still exist.
ScriptTest::ScriptTest()
    : events(engine.AddModule(std::make_unique<EventSystem>(engine))),
      store(OpenStore(engine, folder.Path())) {
  engine.AddModule(std::make_unique<Keyboard>());
  runner = std::make_unique<ScriptRunner>(engine, ScriptOptions{kStep, {}, {}}, dumped);
  engine.RegisterScene("Lodge", [](Engine&) {});
  engine.LoadScene("Lodge");
}

std::string ScriptTest::Failure(std::string_view script) {
  const ScriptResult result = Run(script);
  // A non-fatal check is used because the function has a value to return; the message comes back
  // even when the outcome is wrong.
  EXPECT_EQ(result.outcome, ScriptOutcome::Failed) << script;
  return result.message;
}

Object& ScriptTest::Panel(std::string name, glm::vec2 centre, glm::vec2 size, Object* parent) {
  Object& object = engine.CreateObject(std::move(name), parent);
  object.AddComponent<RectTransform>().size = {size, 0.0f};
  object.GetTransform().SetPosition({centre, 0.0f});
  object.AddComponent<Image>();
  return object;
}

Object& ScriptTest::ButtonPanel(std::string name, glm::vec2 centre, Object* parent) {
  // Panel receives its own copy of the name, which leaves this one free to be moved into the click
  // handler below.
  Object& object = Panel(name, centre, {160.0f, 60.0f}, parent);
  object.AddComponent<Button>().onClick.Add(
      [this, name = std::move(name)] { engine.GetLog().Info("clicked " + name); });
  return object;
}

}  // namespace engine::test
