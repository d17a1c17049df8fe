#pragma once
/// Reads the fields of one object of the game's JSON data files, with errors that name the file,
/// the place and the field ("levels.json: world.size: must be a number from 400 to 2400").

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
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

  /// `place` is empty for the file's top level.
  DataReader(const Json& object, std::string fileName, std::string place);

  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

  /// The field, or null when absent.
  const Json* Find(std::string_view field) const;
  /// The field; fails with "missing" when absent.
  const Json& Required(std::string_view field) const;
  /// Fails on the first field not in `known`.
  void OnlyFields(std::initializer_list<std::string_view> known) const;

  /// A finite number from `min` to `max`.
  void Number(std::string_view field, float& out, float min, float max) const;
  /// A whole number from `min` to `max`.
  void Integer(std::string_view field, std::int32_t& out, std::int32_t min, std::int32_t max) const;
  /// A whole number >= 0 of up to 64 bits.
  void Seed(std::string_view field, std::uint64_t& out) const;
  /// true or false.
  void Boolean(std::string_view field, bool& out) const;
  /// Text (any, including empty).
  void Text(std::string_view field, std::string& out) const;
  /// A list of texts, appended to `out`.
  void Texts(std::string_view field, std::vector<std::string>& out) const;
  /// The field, which must be a list; fails with "missing" when absent.
  const Json& List(std::string_view field) const;

  /// `value` as short decimal text, for messages.
  static std::string Text(float value);

 private:
  const Json& object_;
  std::string fileName_;
  std::string place_;
};

/// Parses `text` as JSON; a syntax error names the file and the byte.
Result<nlohmann::json> ParseDataFile(std::string_view text, const std::string& fileName);

}  // namespace engine
