#pragma once
/// The commands of ScriptRunner, one method each; internal to engine/host.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/host/ObjectFinder.h"
#include "engine/host/ScriptLine.h"
#include "engine/host/ScriptRunner.h"

namespace engine {
class KeyValueStore;
class LogCapture;
}  // namespace engine

namespace engine {

/// Thrown by a command that failed; `message` is what was expected and what was found.
struct ScriptFailure {
  /// One line, without the "FILE:LINE: " in front.
  std::string message;
};

/// Runs commands on one engine. Every failure throws ScriptFailure.
class ScriptCommands {
 public:
  /// Everything passed in must outlive the commands.
  ScriptCommands(Engine& engine, const ScriptOptions& options, std::ostream& dumpOut,
                 const LogCapture& log);

  /// True when `name` is a command of every script, one a game may not add again.
  static bool IsBuiltIn(std::string_view name);

  /// Runs the command on `line` (its first word names it): a built-in one, or one of
  /// ScriptOptions::commands.
  void Execute(ScriptLine& line);
  /// True once a stop was requested; frames are no longer stepped.
  bool Stopped() const { return stopped_; }

 private:
  using Command = void (ScriptCommands::*)(ScriptLine&);
  // The built-in commands, by name.
  static const std::array<std::pair<std::string_view, Command>, 11> kCommands;

  // Arguments.
  std::string_view Word(ScriptLine& line, std::string_view what);
  void NoMore(ScriptLine& line);
  std::int32_t IntArgument(std::string_view text, std::string_view what);
  float FloatArgument(std::string_view text, std::string_view what);

  // Lookups that fail the script.
  Object& ObjectAt(std::string_view path, Scope scope);
  Component& ComponentAt(ScriptLine& line, Scope scope);
  KeyValueStore& Store();
  template <class T>
  T& Module(std::string_view name);

  void Step(std::uint64_t frames);

  // Commands.
  void Frames(ScriptLine& line);
  void Wait(ScriptLine& line);
  void Click(ScriptLine& line);
  void Drag(ScriptLine& line);
  void Key(ScriptLine& line);
  void Touch(ScriptLine& line);
  void Set(ScriptLine& line);
  void Call(ScriptLine& line);
  void Expect(ScriptLine& line);
  void Dump(ScriptLine& line);
  void NetworkSwitch(ScriptLine& line);

  // Parts of `set` and `expect`.
  void SetStored(std::string_view kind, ScriptLine& line);
  void SetField(ScriptLine& line);
  void ExpectActive(ScriptLine& line, bool active);
  void ExpectShownText(std::string_view path, std::string_view text);
  void ExpectInteractable(ScriptLine& line, bool interactable);
  void ExpectStoredNumber(std::string_view kind, ScriptLine& line);
  void ExpectStoredText(std::string_view key, std::string_view text);
  void ExpectPresent(ScriptLine& line, bool present);
  void ExpectField(ScriptLine& line);
  void ExpectLog(ScriptLine& line, bool wholeLine);

  Engine& engine_;
  const ScriptOptions& options_;
  std::ostream& dumpOut_;
  const LogCapture& log_;
  bool stopped_ = false;
};

/// Throws ScriptFailure with `message`.
[[noreturn]] void Fail(std::string message);

/// The value of `result`, or a ScriptFailure with its error.
template <class T>
T Must(Result<T> result) {
  if (!result) {
    Fail(result.Error());
  }
  return std::move(result).Value();
}

/// Nothing when `result` succeeded, else a ScriptFailure with its error.
void Must(const Result<void>& result);

/// `text` in single quotes, for messages.
std::string Quoted(std::string_view text);

template <class T>
T& ScriptCommands::Module(std::string_view name) {
  T* module = engine_.Find<T>();
  if (!module) {
    Fail("this engine has no " + std::string(name) + " module");
  }
  return *module;
}

}  // namespace engine
