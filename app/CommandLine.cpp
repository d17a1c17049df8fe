#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/PrefsCommand.h"
#include "app/Product.h"
#include "engine/host/ScriptRunner.h"
#include "engine/host/WindowedHost.h"
#include "engine/store/KeyValueStore.h"

namespace app {
namespace {

using Action = PrefsRequest::Action;

// A finite number above `minimum` (or at it, when `inclusive`).
CLI::Validator FiniteFrom(double minimum, bool inclusive) {
  // One text serves both the help and the error message, so the two cannot disagree.
  const std::string rule = std::string(inclusive ? ">= " : "> ") + CLI::detail::to_string(minimum);
  return CLI::Validator(
      [minimum, inclusive, rule](std::string& text) -> std::string {
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Parsing must reach the end of the text, so "5s" is refused. "inf" and "nan" do parse as
        // numbers, which is why finiteness is tested as well. An empty string tells CLI11 that the
        // value is good.
        const bool ok = error == std::errc() && end == text.data() + text.size() &&
                        std::isfinite(value) && (inclusive ? value >= minimum : value > minimum);
        return ok ? std::string() : "must be a number " + rule + ", not '" + text + "'";
      },
      rule);
}

// CLI11 reads "-1" into an unsigned number as 2^64 - 1; the seed is parsed here instead.
CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // An unsigned from_chars takes no minus sign, so "-1" fails at once; "12x" stops before
        // the end, and 2^64 reports out of range.
        const bool ok = error == std::errc() && end == text.data() + text.size();
        return ok ? std::string() : "must be a whole number from 0 to 2^64-1, not '" + text + "'";
      },
      "");
}

// "WxH" with both sides from 1 to 16384 pixels.
std::optional<glm::ivec2> ParseSize(const std::string& text) {
  // The first x splits the text. In "1280x720x2" the height part is "720x2", whose parsing stops
  // at the second x and so fails the end test.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) {
    return std::nullopt;
  }
  glm::ivec2 size;
  const char* end = text.data() + text.size();
  const auto [widthEnd, widthError] = std::from_chars(text.data(), text.data() + x, size.x);
  const auto [heightEnd, heightError] = std::from_chars(text.data() + x + 1, end, size.y);
  // The errors are tested before the sides are compared, since a failed parse leaves its side
  // unset. An empty side, as in "x720", is such a failure.
  const bool ok = widthError == std::errc() && widthEnd == text.data() + x &&
                  heightError == std::errc() && heightEnd == end && size.x >= 1 && size.y >= 1 &&
                  size.x <= 16384 && size.y <= 16384;
  return ok ? std::optional(size) : std::nullopt;
}

CLI::Validator FileName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return text.empty() ? "must name a file" : std::string();
      },
      "");
}

// Only checks: the option keeps its text, which is parsed again when the window is set up.
CLI::Validator WindowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return ParseSize(text) ? std::string()
                               : "must be WIDTHxHEIGHT in pixels (1 to 16384), not '" + text + "'";
      },
      "");
}

struct Parsed {
  bool headless = false;
  std::string size = "1280x720";
  std::string screenshot;
  bool stats = false;
  bool gles = false;
  bool touch = false;
  std::string seed = "1";
  engine::HeadlessOptions run;
  std::string saveFolder;
  std::string assetsFolder;
  std::string logFile;
  std::string script;
  std::string ads = "house";
  std::string scene;
  PrefsRequest prefs;
};

// The chosen subcommand leaves its action and operands in `parsed.prefs`; nothing is read or
// stored until RunPrefs. The get, set and delete commands can share one key member because a
// single action is accepted per call.
void AddPrefs(CLI::App& app, Parsed& parsed, CLI::App*& prefsCommand) {
  prefsCommand = app.add_subcommand("prefs", "Read or change the saved preferences");
  // Exactly one action is needed, so "prefs" alone is an error.
  prefsCommand->require_subcommand(1);
  // The inner callback holds its own copy of the action, because it runs during the parse, after
  // this helper has returned.
  const auto action = [&parsed](Action a) { return [&parsed, a] { parsed.prefs.action = a; }; };
  prefsCommand->add_subcommand("list", "Print key<TAB>type<TAB>value per line, sorted by key")
      ->final_callback(action(Action::List));
  auto* get = prefsCommand->add_subcommand("get", "Print the value under KEY");
  get->add_option("KEY", parsed.prefs.key)->required();
  get->final_callback(action(Action::Get));
  auto* set = prefsCommand->add_subcommand("set", "Store VALUE under KEY");
  // The positionals fill in the order they are added: "prefs set int coins 5" gives kind "int",
  // key "coins" and value "5".
  set->add_option("KIND", parsed.prefs.kind, "int, float or text")
      ->required()
      ->check(CLI::IsMember({"int", "float", "text"}));
  set->add_option("KEY", parsed.prefs.key)->required();
  set->add_option("VALUE", parsed.prefs.value)->required();
  set->final_callback(action(Action::Set));
  auto* remove = prefsCommand->add_subcommand("delete", "Remove KEY");
  remove->add_option("KEY", parsed.prefs.key)->required();
  remove->final_callback(action(Action::Delete));
  prefsCommand->add_subcommand("reset", "Remove every preference")
      ->final_callback(action(Action::Reset));
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, const engine::Game& game,
                   const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& err) {
  using engine::KeyValueStore;
  CLI::App app{kDescription, kProgramName};
  app.fallthrough();
  Parsed parsed;
  app.add_flag("--headless", parsed.headless, "Run without a window");
  app.add_option("--size", parsed.size, "Window size (default 1280x720)")
      ->type_name("WxH")
      ->check(WindowSize());
  app.add_option("--screenshot", parsed.screenshot,
                 "Write the last frame to FILE as a PNG when the run ends (needs a window)")
      ->type_name("FILE")
      ->check(FileName());
  app.add_flag("--stats", parsed.stats, "Show frame time, draw calls and triangles");
  app.add_flag("--gles", parsed.gles, "Draw through OpenGL ES 3.0, as phones do");
  app.add_flag("--touch", parsed.touch,
               "Play the mouse as one finger on a touch screen (the left button touches)");
  app.add_option("--step", parsed.run.stepSeconds, "Unscaled seconds per frame (default 1/60)")
      ->type_name("SECONDS")
      ->check(FiniteFrom(0.0, false));
  app.add_option("--seed", parsed.seed, "Seed of the random source (default 1)")
      ->type_name("N")
      ->check(WholeNumber());
  app.add_option("--data-dir", parsed.saveFolder, "Save folder")
      ->type_name("DIR")
      ->default_str(KeyValueStore::DefaultFolder(kSaveFolderName).string());
  app.add_option("--log", parsed.logFile, "Append the log to FILE too")->type_name("FILE");
  CLI::Option* seconds =
      app.add_option("--seconds", parsed.run.seconds,
                     "Unscaled seconds to run (headless default 60; windowed: until closed)")
          ->type_name("S");
  seconds->check(FiniteFrom(0.0, true));
  app.add_option("--script", parsed.script, "Run the script FILE instead, then stop")
      ->type_name("FILE");
  app.add_option("--ads", parsed.ads,
                 "Advertisements: house (the default) or off (every load fails)")
      ->type_name("house|off")
      ->check(CLI::IsMember({"house", "off"}));
  app.add_option("--scene", parsed.scene, "Open the scene NAME instead of the first one")
      ->type_name("NAME");
  app.add_option("--assets", parsed.assetsFolder, "Packaged data folder")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  CLI::App* prefsCommand = nullptr;
  AddPrefs(app, parsed, prefsCommand);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    return app.exit(help, out, err);
  } catch (const CLI::ParseError& error) {
    err << kProgramName << ": " << error.what() << std::endl;
    return kBadCommandLine;
  }

  const std::filesystem::path saveFolder = parsed.saveFolder.empty()
                                               ? KeyValueStore::DefaultFolder(kSaveFolderName)
                                               : std::filesystem::path(parsed.saveFolder);
  if (prefsCommand->parsed()) {
    return RunPrefs(parsed.prefs, saveFolder, out, err);
  }
  // A step of 1e-300 s would ask for 1e300 frames: a run that never ends.
  if (parsed.script.empty() &&
      engine::FramesFor(parsed.run.seconds, parsed.run.stepSeconds) > engine::kMostFramesPerRun) {
    err << kProgramName << ": --seconds " << parsed.run.seconds << " at --step "
        << parsed.run.stepSeconds << " is more than the " << engine::kMostFramesPerRun
        << " frames a run may step" << std::endl;
    return kBadCommandLine;
  }
  // An unreadable script is a bad argument, found before anything starts.
  if (!parsed.script.empty()) {
    if (const engine::Result<std::string> script = engine::ReadScriptFile(parsed.script); !script) {
      err << kProgramName << ": " << script.Error() << std::endl;
      return kBadCommandLine;
    }
  }
  engine::HeadlessOptions& run = parsed.run;
  std::from_chars(parsed.seed.data(), parsed.seed.data() + parsed.seed.size(), run.seed);
  run.folders.saveFolder = saveFolder;
  run.folders.assetsFolder =
      parsed.assetsFolder.empty() ? dataFolder : std::filesystem::path(parsed.assetsFolder);
  if (!parsed.logFile.empty()) {
    run.logFile = parsed.logFile;
  }
  if (!parsed.script.empty()) {
    run.script = parsed.script;
  }
  run.ads = parsed.ads == "off" ? engine::AdSource::Off : engine::AdSource::House;
  engine::Game opened = game;
  if (!parsed.scene.empty()) {
    opened.firstScene = parsed.scene;
  }
  if (!parsed.headless) {
    engine::WindowOptions window;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the option's validator parsed it
    window.size = *ParseSize(parsed.size);
    window.stats = parsed.stats;
    window.context = parsed.gles ? engine::GlContext::Es30 : engine::GlContext::Core33;
    window.touch = parsed.touch;
    if (!parsed.screenshot.empty()) {
      window.screenshot = parsed.screenshot;
    }
    if (seconds->count() == 0) {
      run.seconds = -1.0;  // played until the window closes
    }
    std::string whyNot;
    if (const std::optional<int> status =
            engine::RunWindowed(opened, run, window, out, err, whyNot)) {
      return *status;
    }
    out << kProgramName << ": " << whyNot << ", running headless" << std::endl;
    if (seconds->count() == 0) {
      run.seconds = 60.0;
    }
  }
  if (!parsed.screenshot.empty()) {
    err << kProgramName << ": --screenshot needs a window; this run is headless" << std::endl;
    return kBadCommandLine;
  }
  return engine::RunHeadless(opened, run, out, err);
}

}  // namespace app
