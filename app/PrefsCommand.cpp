/*
 * Carries out one parsed prefs request as at most one store operation and turns the outcome into
 * an exit status. A set's value is parsed before the save folder is touched, a read then checks
 * that a save file is there, and only after that is the store opened. List and get return straight
 * from the switch, while set, delete and reset leave it for one shared Save, whose result decides
 * the status.
 */
#include "app/PrefsCommand.h"

#include <cmath>
#include <memory>
#include <optional>
#include <system_error>

#include "app/Product.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/host/LogOutput.h"
#include "engine/store/KeyValueStore.h"

namespace app {
namespace {

using engine::FieldKind;
using engine::FieldValue;
using engine::KeyValueStore;
using engine::OneLine;
using Action = PrefsRequest::Action;

// Every error line starts with the program's name.
std::ostream& ErrorLine(std::ostream& err) { return err << kProgramName << ": "; }

std::string_view KindName(const KeyValueStore::Value& value) {
  if (std::holds_alternative<std::int32_t>(value)) {
    return "int";
  }
  return std::holds_alternative<float>(value) ? "float" : "text";
}

// Leaves text unescaped, because Get prints it bare; List passes the result through ListField.
std::string ValueText(const KeyValueStore::Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    return std::to_string(*i);
  }
  if (const auto* f = std::get_if<float>(&value)) {
    return engine::FormatFieldValue(*f);
  }
  return std::get<std::string>(value);
}

// Backslashes are doubled first, so every escape in a listed line reads back one way.
std::string ListField(std::string_view text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '\\') {
      doubled += '\\';
    }
  }
  // Doubling after this call would also double the backslashes of the escapes it adds. A stored
  // backslash followed by t arrives here as two backslashes and t, so it cannot be mistaken for an
  // escaped tab.
  return OneLine(doubled);
}

// Text is accepted as given, even when empty. On failure the result is empty and `error` holds the
// message; on success `error` is left alone.
std::optional<KeyValueStore::Value> ParseValue(const PrefsRequest& request, std::string& error) {
  if (request.kind == "text") {
    return request.value;
  }
  if (request.kind != "int" && request.kind != "float") {
    error = "the kind must be int, float or text, not '" + OneLine(request.kind) + "'";
    return std::nullopt;
  }
  const FieldKind kind = request.kind == "int" ? FieldKind::Int : FieldKind::Float;
  const std::optional<FieldValue> parsed = engine::ParseFieldValue(kind, request.value);
  if (parsed && kind == FieldKind::Int) {
    return std::get<std::int32_t>(*parsed);
  }
  // An int that failed to parse leaves `parsed` empty, so this get<float> is reached only for a
  // float. Infinities and NaN fall through to the error.
  if (parsed && std::isfinite(std::get<float>(*parsed))) {
    return std::get<float>(*parsed);
  }
  error = "'" + OneLine(request.value) + "' is not " +
          (kind == FieldKind::Int ? "a whole number from -2147483648 to 2147483647"
                                  : "a finite decimal number");
  return std::nullopt;
}

int NoSuchKey(const std::string& key, std::ostream& err) {
  ErrorLine(err) << "no preference '" << OneLine(key) << "'" << std::endl;
  return kPrefsRefused;
}

// Prints in the order Entries() gives, since nothing is sorted here; an empty store prints
// nothing.
void List(const KeyValueStore& store, std::ostream& out) {
  for (const KeyValueStore::Entry& entry : store.Entries()) {
    out << ListField(entry.key) << '\t' << KindName(entry.value) << '\t'
        << ListField(ValueText(entry.value)) << '\n';
  }
}

int Get(const KeyValueStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
  const std::optional<KeyValueStore::Value> value = store.Find(key);
  if (!value) {
    return NoSuchKey(key, err);
  }
  out << ValueText(*value) << '\n';
  return 0;
}

bool ReadsOnly(Action action) { return action == Action::List || action == Action::Get; }

}  // namespace

int RunPrefs(const PrefsRequest& request, const std::filesystem::path& saveFolder,
             std::ostream& out, std::ostream& err) {
  std::optional<KeyValueStore::Value> value;
  // Parsing first means a bad value returns kPrefsBadValue without opening the store, even if the
  // folder is held elsewhere.
  if (request.action == Action::Set) {
    std::string error;
    value = ParseValue(request, error);
    if (!value) {
      ErrorLine(err) << error << std::endl;
      return kPrefsBadValue;
    }
  }
  if (ReadsOnly(request.action)) {
    std::error_code error;
    // The error code decides, not the returned type: a path that runs through a plain file can
    // also come back as not_found, and only the code tells it from a missing file.
    [[maybe_unused]] const auto found =
        std::filesystem::status(saveFolder / KeyValueStore::kFileName, error);
    if (error == std::errc::no_such_file_or_directory) {
      // Nothing saved yet: answer as an empty store would, without creating one.
      return request.action == Action::Get ? NoSuchKey(request.key, err) : 0;
    }
    // A folder that cannot be searched, or a file in the folder's place, must not read as an
    // empty save.
    if (error) {
      ErrorLine(err) << "cannot read the save folder '" << OneLine(saveFolder.string())
                     << "': " << error.message() << std::endl;
      return kPrefsRefused;
    }
  }

  // The store reports a damaged file or a refused commit through its log.
  engine::Log log;
  log.AddSink([&err](const engine::LogLine& line) {
    if (line.level >= engine::LogLevel::Warning) {
      ErrorLine(err) << engine::FormatLogLine(line) << std::endl;
    }
  });
  // `log` is declared before `opened`, so it is destroyed after the store that reports through it.
  engine::Result<std::unique_ptr<KeyValueStore>> opened =
      KeyValueStore::Open(saveFolder, StoreOptions(), log);
  if (!opened) {
    ErrorLine(err) << OneLine(opened.Error()) << std::endl;
    return kPrefsRefused;
  }
  KeyValueStore& store = **opened;
  switch (request.action) {
    case Action::List:
      List(store, out);
      return 0;
    case Action::Get:
      return Get(store, request.key, out, err);
    case Action::Set: {
      // NOLINTNEXTLINE(bugprone-unchecked-optional-access): a set's value was parsed above
      const KeyValueStore::Value& given = *value;
      // The alternative ParseValue chose fixes the stored type: 7 set as text is saved as a string
      // and lists as text, while 7 set as int is saved as a number.
      if (const auto* i = std::get_if<std::int32_t>(&given)) {
        store.SetInt(request.key, *i);
      } else if (const auto* f = std::get_if<float>(&given)) {
        store.SetFloat(request.key, *f);
      } else {
        store.SetString(request.key, std::get<std::string>(given));
      }
      break;
    }
    case Action::Delete:
      // Checked first so that an absent key is refused without a commit.
      if (!store.HasKey(request.key)) {
        return NoSuchKey(request.key, err);
      }
      store.DeleteKey(request.key);
      break;
    case Action::Reset:
      // Has no such check: resetting an empty store still goes on to Save and can return 0.
      store.DeleteAll();
      break;
  }
  // A refused commit was reported through the log above.
  return store.Save() ? 0 : kPrefsRefused;
}

}  // namespace app
