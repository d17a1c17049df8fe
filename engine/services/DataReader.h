#pragma once
/// Reads the fields of one object of the game's JSON data files, with errors that name the file,
/// the place and the field ("levels.json: world.size: must be a number from 400 to 2400").

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine {

/// A data error: the message names the file, the place and the field. Thrown by DataReader and
/// caught by ReadData, so that it never leaves the loader it was thrown in.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Runs `read`, a loader body that reads fields with DataReader (or throws DataError itself),
/// and returns what it returns, or the first data error as a Failure.
template <class Read>
Result<std::invoke_result_t<Read&>> ReadData(Read&& read) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Read&>>) {
      read();
      return {};
    } else {
      return read();
    }
  } catch (const DataError& error) {
    return Failure{error.what()};
  }
}

/// The fields of `object` (a JSON object found at `place` in `fileName`). Optional fields that
/// are absent leave their output alone; Required fails when absent. Used inside ReadData.
class DataReader {
 public:
  using Json = nlohmann::json;

  /// `place` is empty for the file's top level. `object` should be a JSON object: Of checks.
  DataReader(const Json& object, std::string fileName, std::string place);
  /// A reader of `value`, which must be an object ("levels.json: level 2: must be an object";
  /// with an empty `place`, "levels.json: must hold a JSON object").
  static DataReader Of(const Json& value, std::string fileName, std::string place);

  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

  /// The field, or null when absent.
  const Json* Find(std::string_view field) const;
  /// The field; fails with "missing" when absent.
  const Json& Required(std::string_view field) const;
  /// Fails on the first field not in `known`.
  void OnlyFields(std::initializer_list<std::string_view> known) const;

  /// The field, which must be an object, as a reader of its own fields; fails with "missing"
  /// when absent.
  DataReader Child(std::string_view field) const;
  /// The entries of the list `field`, each of which must be an object, as readers at
  /// "field[i]"; none when the field is absent.
  std::vector<DataReader> Objects(std::string_view field) const;
  /// The fields of the object `field`, each of which must be an object, by name, as readers at
  /// "field.name"; fails with "missing" when absent.
  std::vector<std::pair<std::string, DataReader>> Members(std::string_view field) const;

  /// A finite number from `min` to `max`.
  void Number(std::string_view field, float& out, float min, float max) const;
  /// A list of exactly `out.size()` finite numbers, each from `min` to `max` ([red, green,
  /// blue, alpha]).
  void Numbers(std::string_view field, std::span<float> out, float min, float max) const;
  /// A list of [a, b] pairs of finite numbers, each from `min` to `max`, appended to `out`.
  void Pairs(std::string_view field, std::vector<std::pair<float, float>>& out, float min,
             float max) const;
  /// A whole number from `min` to `max`.
  void Integer(std::string_view field, std::int32_t& out, std::int32_t min, std::int32_t max) const;
  /// A whole number >= 0 of up to 64 bits.
  void Seed(std::string_view field, std::uint64_t& out) const;
  /// true or false.
  void Boolean(std::string_view field, bool& out) const;
  /// Text (any, including empty).
  void Text(std::string_view field, std::string& out) const;
  /// Text that is one of `names`: its index. Fails with "missing" when absent.
  std::size_t OneOf(std::string_view field, const std::vector<std::string>& names) const;
  /// A list of texts, appended to `out`.
  void Texts(std::string_view field, std::vector<std::string>& out) const;
  /// The field, which must be a list; fails with "missing" when absent.
  const Json& List(std::string_view field) const;
  /// The field, which must be a list of `fewest` to `most` entries ("must be a list of 1 to 100
  /// entries, found 1000"); fails with "missing" when absent.
  const Json& List(std::string_view field, std::size_t fewest, std::size_t most) const;

  /// `value` as short decimal text, for messages.
  static std::string Text(float value);

 private:
  // Where `field` of this object is, for the reader of a value inside it.
  std::string PlaceOf(std::string_view field) const;

  const Json& object_;
  std::string fileName_;
  std::string place_;
};

/// Parses `text` as JSON, refusing nesting deeper than kMostJsonDepth and numbers beyond a
/// double; a syntax error names the file, the line and the column.
Result<nlohmann::json> ParseDataFile(std::string_view text, const std::string& fileName);

}  // namespace engine
