#include "engine/host/ScriptCommands.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/EchoText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/FieldAccess.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/host/SceneDump.h"
#include "engine/services/Network.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

const std::array<std::pair<std::string_view, ScriptCommands::Command>, 11>
    ScriptCommands::kCommands = {{
        {"frames", &ScriptCommands::Frames},
        {"wait", &ScriptCommands::Wait},
        {"click", &ScriptCommands::Click},
        {"drag", &ScriptCommands::Drag},
        {"key", &ScriptCommands::Key},
        {"touch", &ScriptCommands::Touch},
        {"set", &ScriptCommands::Set},
        {"call", &ScriptCommands::Call},
        {"expect", &ScriptCommands::Expect},
        {"dump", &ScriptCommands::Dump},
        {"network", &ScriptCommands::NetworkSwitch},
    }};

namespace {

std::string Join(const auto& names) {
  std::string joined;
  for (const auto& name : names) {
    if (!joined.empty()) {
      joined += ", ";
    }
    joined += name;
  }
  return joined;
}

constexpr std::array<std::string_view, 3> kStoredKinds = {"int", "float", "text"};

bool IsStoredKind(std::string_view kind) {
  for (std::string_view known : kStoredKinds) {
    if (known == kind) {
      return true;
    }
  }
  return false;
}

// The kind goes first so that a mismatch shows: a key expected as int 5 but holding text reports
// "text '5'". The last `get` throws on anything but a string, so a further kind would need its own
// branch.
std::string Describe(const KeyValueStore::Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    return "int " + std::to_string(*i);
  }
  if (const auto* f = std::get_if<float>(&value)) {
    return "float " + FormatFieldValue(*f);
  }
  return "text " + Quoted(std::get<std::string>(value));
}

// Inactive itself, or below the nearest ancestor switched off: what a script author looks for.
std::string WhyInactive(const Object& object) {
  for (const Object* at = &object; at; at = at->Parent()) {
    if (!at->ActiveSelf()) {
      return at == &object ? "switched off itself" : "switched off by " + Quoted(at->Path());
    }
  }
  // Reached only when each object up to the root is switched on itself, so there is no ancestor to
  // name.
  return "inactive";
}

}  // namespace

// Does not return. Callers count on this when they dereference a pointer or an optional right
// after a check that ends here.
void Fail(std::string message) { throw ScriptFailure{std::move(message)}; }

void Must(const Result<void>& result) {
  if (!result) {
    Fail(result.Error());
  }
}

// Words of the script and values it reads are echoed escaped and cut, as data errors are.
std::string Quoted(std::string_view text) { return "'" + OneLine(Excerpt(text)) + "'"; }

ScriptCommands::ScriptCommands(Engine& engine, const ScriptOptions& options, std::ostream& dumpOut,
                               const LogCapture& log)
    : engine_(engine), options_(options), dumpOut_(dumpOut), log_(log) {}

bool ScriptCommands::IsBuiltIn(std::string_view name) {
  for (const auto& [known, command] : kCommands) {
    if (known == name) {
      return true;
    }
  }
  return false;
}

void ScriptCommands::Execute(ScriptLine& line) {
  const std::string_view name = Word(line, "a command");
  for (const auto& [known, command] : kCommands) {
    if (known == name) {
      (this->*command)(line);
      return;
    }
  }
  if (const auto added = options_.commands.find(name); added != options_.commands.end()) {
    // Added commands return their failure where the built-in ones throw it. Must turns the one
    // into the other, so whoever runs the script has a single kind to handle.
    Must(added->second(engine_, line));
    return;
  }
  std::vector<std::string_view> names;
  names.reserve(std::size(kCommands) + options_.commands.size());
  for (const auto& [known, command] : kCommands) {
    names.push_back(known);
  }
  for (const auto& [added, command] : options_.commands) {
    names.push_back(added);
  }
  Fail("unknown command " + Quoted(name) + "; commands: " + Join(names));
}

// ---- arguments ------------------------------------------------------------------------------

std::string_view ScriptCommands::Word(ScriptLine& line, std::string_view what) {
  const std::optional<std::string_view> word = line.Next();
  if (!word) {
    Fail("missing " + std::string(what));
  }
  return *word;
}

void ScriptCommands::NoMore(ScriptLine& line) {
  if (!line.AtEnd()) {
    Fail("unexpected " + Quoted(line.Rest()) + " at the end of the line");
  }
}

std::int32_t ScriptCommands::IntArgument(std::string_view text, std::string_view what) {
  const std::optional<FieldValue> value = ParseFieldValue(FieldKind::Int, text);
  if (!value) {
    Fail(std::string(what) + " must be a whole number, not " + Quoted(text));
  }
  return std::get<std::int32_t>(*value);
}

float ScriptCommands::FloatArgument(std::string_view text, std::string_view what) {
  const std::optional<FieldValue> value = ParseFieldValue(FieldKind::Float, text);
  // Infinity and NaN are refused even when they parse. Every ordering comparison with NaN is
  // false, so it would slip past the `seconds < 0` check in Wait.
  if (!value || !std::isfinite(std::get<float>(*value))) {
    Fail(std::string(what) + " must be a number, not " + Quoted(text));
  }
  return std::get<float>(*value);
}

// ---- lookups --------------------------------------------------------------------------------

Object& ScriptCommands::ObjectAt(std::string_view path, Scope scope) {
  // FindObject succeeds only with a real object, so the result can be dereferenced without a null
  // check.
  return *Must(FindObject(engine_, path, scope));
}

Component& ScriptCommands::ComponentAt(ScriptLine& line, Scope scope) {
  // A statement of its own, so that PATH is read before COMPONENT. Within one call, the order in
  // which the two words are taken from the line would be unspecified.
  Object& object = ObjectAt(Word(line, "PATH"), scope);
  return *Must(FindComponent(object, Word(line, "COMPONENT"), scope));
}

KeyValueStore& ScriptCommands::Store() {
  KeyValueStore* store = FindStore(engine_);
  if (!store) {
    Fail("this engine has no store");
  }
  return *store;
}

void ScriptCommands::Step(std::uint64_t frames) {
  // The request is polled after each frame, so the frame in which it arrives is completed. While
  // `stopped_` remains set, a later call steps nothing. An empty `stopRequested` means that
  // nothing can interrupt the loop.
  for (std::uint64_t i = 0; i < frames && !stopped_; ++i) {
    engine_.Step(options_.stepSeconds);
    stopped_ = options_.stopRequested && options_.stopRequested();
  }
}

// ---- commands -------------------------------------------------------------------------------

void ScriptCommands::Frames(ScriptLine& line) {
  const std::int32_t frames = IntArgument(Word(line, "N"), "N");
  NoMore(line);
  // Must come before the cast: -1 as an unsigned 64-bit number would ask for about 1.8e19 frames.
  if (frames < 0) {
    Fail("N must be 0 or more, not " + std::to_string(frames));
  }
  Step(static_cast<std::uint64_t>(frames));
}

void ScriptCommands::Wait(ScriptLine& line) {
  const float seconds = FloatArgument(Word(line, "SECONDS"), "SECONDS");
  NoMore(line);
  if (seconds < 0.0f) {
    Fail("SECONDS must be 0 or more, not " + FormatFieldValue(seconds));
  }
  // Time becomes whole frames, so `wait 2` at a step of 1/60 s steps about 120. The limit is
  // checked before the first step, so an excessive wait fails at once and leaves the game where it
  // was.
  const std::uint64_t frames = FramesFor(seconds, options_.stepSeconds);
  if (frames > kMostFramesPerRun) {
    Fail("SECONDS " + FormatFieldValue(seconds) + " is more frames than a script may step");
  }
  Step(frames);
}

void ScriptCommands::Set(ScriptLine& line) {
  const std::string_view kind = Word(line, "int, float, text or field");
  if (kind == "field") {
    SetField(line);
  } else if (IsStoredKind(kind)) {
    SetStored(kind, line);
  } else {
    Fail("set takes int, float, text or field, not " + Quoted(kind));
  }
}

void ScriptCommands::SetStored(std::string_view kind, ScriptLine& line) {
  const std::string key(Word(line, "KEY"));
  KeyValueStore& store = Store();
  if (kind == "text") {
    // Takes the rest of the line, so a text may hold several words or be empty. That is why this
    // branch has no NoMore check.
    store.SetString(key, std::string(line.Rest()));
    return;
  }
  const std::string_view value = Word(line, "VALUE");
  NoMore(line);
  if (kind == "int") {
    // The argument is parsed before SetInt is entered, so a bad VALUE throws with the store
    // unchanged. The float branch works the same way.
    store.SetInt(key, IntArgument(value, "an int VALUE"));
  } else {
    store.SetFloat(key, FloatArgument(value, "a float VALUE"));
  }
}

void ScriptCommands::SetField(ScriptLine& line) {
  // Scope::Loaded includes inactive objects, so a script can prepare something before it is shown.
  Component& component = ComponentAt(line, Scope::Loaded);
  const FieldInfo& field = *Must(FindField(component, Word(line, "FIELD")));
  // Inside the class the plain name means this member, so the free function that writes the field
  // needs its namespace.
  Must(engine::SetField(component, field, line.Rest()));
}

void ScriptCommands::Call(ScriptLine& line) {
  Component& component = ComponentAt(line, Scope::Loaded);
  const TypeInfo& type = component.Type();
  const std::string_view name = Word(line, "OPERATION");
  const OperationInfo* operation = type.FindOperation(name);
  if (!operation) {
    Fail(type.name + " has no operation " + Quoted(name) +
         "; its operations: " + type.OperationNames());
  }
  // Operations without an INT are still invoked with this 0, since `invoke` has one signature for
  // both kinds. Leftover words are refused before the call, so a malformed line has no effect on
  // the component.
  std::int32_t argument = 0;
  if (operation->takesInt) {
    argument = IntArgument(Word(line, type.name + "." + operation->name + "'s INT"), "INT");
  }
  if (!line.AtEnd()) {
    Fail(type.name + "." + operation->name +
         (operation->takesInt ? " takes one INT" : " takes no INT") + ", not " +
         Quoted(line.Rest()));
  }
  operation->invoke(component, argument);
}

void ScriptCommands::Dump(ScriptLine& line) {
  NoMore(line);
  DumpScene(engine_, dumpOut_);
}

void ScriptCommands::NetworkSwitch(ScriptLine& line) {
  const std::string_view state = Word(line, "on or off");
  NoMore(line);
  if (state != "on" && state != "off") {
    Fail("network takes on or off, not " + Quoted(state));
  }
  // `on` is an override too, not the removal of one: it forces the local network value, which is
  // also what HeadlessBackends supplies.
  Module<Network>("Network").SetOverride(state == "on" ? Reachability::ReachableViaLocalAreaNetwork
                                                       : Reachability::NotReachable);
}

void ScriptCommands::Expect(ScriptLine& line) {
  const std::string_view what = Word(line, "what to expect");
  if (what == "scene") {
    const std::string_view name = Word(line, "NAME");
    NoMore(line);
    if (engine_.ActiveScene() != name) {
      Fail("expected scene " + Quoted(name) + ", found " + Quoted(engine_.ActiveScene()));
    }
  } else if (what == "active" || what == "inactive") {
    ExpectActive(line, what == "active");
  } else if (what == "interactable" || what == "not-interactable") {
    ExpectInteractable(line, what == "interactable");
  } else if (what == "log" || what == "log-contains") {
    ExpectLog(line, what == "log");
  } else if (what == "field") {
    ExpectField(line);
  } else if (what == "text") {
    // A Text on screen when the first word names an object, else a text in the store.
    const std::string_view first = Word(line, "PATH or KEY");
    // Inactive objects count here, so a hidden label fails as not active instead of being mistaken
    // for a store key. In turn, a key that equals the name of a loaded object is read as that
    // object.
    if (AnyObjectAt(engine_, first)) {
      ExpectShownText(first, line.Rest());
    } else {
      ExpectStoredText(first, line.Rest());
    }
  } else if (what == "int" || what == "float") {
    ExpectStoredNumber(what, line);
  } else if (what == "absent" || what == "present") {
    ExpectPresent(line, what == "present");
  } else {
    Fail(
        "expect takes scene, active, inactive, text, interactable, not-interactable, log, "
        "log-contains, int, float, absent, present or field, not " +
        Quoted(what));
  }
}

void ScriptCommands::ExpectActive(ScriptLine& line, bool active) {
  const std::string_view path = Word(line, "PATH");
  NoMore(line);
  // Searches all loaded objects, because an Active lookup would fail before `inactive` could be
  // confirmed. A path that names nothing fails in both cases, so `expect inactive` also proves
  // that the object exists.
  const Object& object = ObjectAt(path, Scope::Loaded);
  if (object.ActiveInHierarchy() != active) {
    Fail("expected " + Quoted(object.Path()) +
         (active ? " active, found it " + WhyInactive(object) : " inactive, found it active"));
  }
}

void ScriptCommands::ExpectShownText(std::string_view path, std::string_view text) {
  const Object& object = ObjectAt(path, Scope::Active);
  // The Text may sit on the object or on a single active object below it. The error therefore
  // prints the path of the label's own object, which can differ from the one in the script.
  const Text& label = *Must(FindComponentOf<Text>(object, "Text", Scope::Active));
  if (label.text != text) {
    Fail("expected " + Quoted(label.GetObject().Path()) + " to show " + Quoted(text) + ", found " +
         Quoted(label.text));
  }
}

void ScriptCommands::ExpectInteractable(ScriptLine& line, bool interactable) {
  const std::string_view path = Word(line, "PATH");
  NoMore(line);
  // Only active objects are searched, so a hidden button fails the lookup even for
  // `not-interactable`. Only the button's own flag is compared.
  const Object& object = ObjectAt(path, Scope::Active);
  const Button& button = *Must(FindComponentOf<Button>(object, "Button", Scope::Active));
  if (button.interactable != interactable) {
    Fail("expected " + Quoted(button.GetObject().Path()) +
         (interactable ? " interactable, found it not interactable"
                       : " not interactable, found it interactable"));
  }
}

void ScriptCommands::ExpectStoredNumber(std::string_view kind, ScriptLine& line) {
  const std::string_view key = Word(line, "KEY");
  const std::string_view opText = Word(line, "OP or VALUE");
  // The operator is optional. In `expect int coins >= 5` the second word parses as one and the
  // value follows. In `expect int coins 5` it does not, so the word already read becomes the value
  // and is compared with ==.
  const std::optional<CompareOp> given = ParseCompareOp(opText);
  const bool opGiven = given.has_value();
  const CompareOp op = given.value_or(CompareOp::Equal);
  const std::string_view valueText = opGiven ? Word(line, "VALUE") : opText;
  NoMore(line);
  const bool isInt = kind == "int";
  const FieldValue wanted = isInt ? FieldValue(IntArgument(valueText, "an int VALUE"))
                                  : FieldValue(FloatArgument(valueText, "a float VALUE"));
  const std::string expected =
      "expected " + std::string(kind) +
      (opGiven ? " under " + Quoted(key) + " " + std::string(opText) + " " + std::string(valueText)
               : " " + std::string(valueText) + " under " + Quoted(key));
  const std::optional<KeyValueStore::Value> found = Store().Find(std::string(key));
  if (!found) {
    Fail(expected + ", found no such key");
  }
  // Stays false when the stored kind is not the one asked for. No conversion takes place, so a
  // stored int 5 fails `expect float` with any operator, != included.
  bool held = false;
  if (const auto* i = std::get_if<std::int32_t>(&*found); i && isInt) {
    held = CompareValues(FieldValue(*i), op, wanted);
  } else if (const auto* f = std::get_if<float>(&*found); f && !isInt) {
    held = CompareValues(FieldValue(*f), op, wanted);
  }
  if (!held) {
    Fail(expected + ", found " + Describe(*found));
  }
}

void ScriptCommands::ExpectStoredText(std::string_view key, std::string_view text) {
  const std::string expected = "expected text " + Quoted(text) + " under " + Quoted(key);
  const std::optional<KeyValueStore::Value> found = Store().Find(std::string(key));
  if (!found) {
    Fail(expected + ", found no such key");
  }
  // Null when the key holds a number, so a stored int 5 does not pass as the text "5", and the
  // error shows its actual kind.
  const auto* stored = std::get_if<std::string>(&*found);
  if (!stored || *stored != text) {
    Fail(expected + ", found " + Describe(*found));
  }
}

void ScriptCommands::ExpectPresent(ScriptLine& line, bool present) {
  const std::string key(Word(line, "KEY"));
  NoMore(line);
  const std::optional<KeyValueStore::Value> found = Store().Find(std::string(key));
  // A value of any kind counts as present, 0 and the empty text included.
  if (present && !found) {
    Fail("expected a value under " + Quoted(key) + ", found no such key");
  }
  if (!present && found) {
    Fail("expected no value under " + Quoted(key) + ", found " + Describe(*found));
  }
}

void ScriptCommands::ExpectField(ScriptLine& line) {
  const Component& component = ComponentAt(line, Scope::Loaded);
  const FieldInfo& field = *Must(FindField(component, Word(line, "FIELD")));
  const std::string_view opText = Word(line, "OP");
  const std::optional<CompareOp> op = ParseCompareOp(opText);
  // Unlike the check on stored numbers, this one has no default operator, so leaving it out is an
  // error.
  if (!op) {
    Fail("OP must be one of == != < <= > >=, not " + Quoted(opText));
  }
  const std::string_view value = line.Rest();
  // There are two ways to fail: Must reports a comparison that could not be made, while `held` is
  // false for one that was made and did not come out true.
  const FieldComparison comparison = Must(CompareField(component, field, *op, value));
  if (!comparison.held) {
    Fail("expected " + Quoted(component.GetObject().Path()) + " " + component.Type().name + "." +
         field.name + " " + std::string(opText) + " " + std::string(value) + ", found " +
         comparison.found);
  }
}

void ScriptCommands::ExpectLog(ScriptLine& line, bool wholeLine) {
  const std::string_view text = line.Rest();
  // Every line contains the empty text, so without this check `log-contains` would pass as soon as
  // anything had been logged.
  if (text.empty()) {
    Fail("missing TEXT");
  }
  const auto& lines = log_.Lines();
  const bool found = wholeLine ? log_.Count(text) > 0 : log_.Contains(text);
  if (found) {
    return;
  }
  // The empty log is handled first because `back()` needs at least one line. Quoting the last line
  // shows how far the run had come.
  std::string last =
      lines.empty() ? "nothing was logged" : "the last: " + Quoted(lines.back().text);
  Fail(std::string("expected a log line ") + (wholeLine ? "reading " : "containing ") +
       Quoted(text) + ", found none in " + std::to_string(lines.size()) + " lines; " + last);
}

}  // namespace engine
