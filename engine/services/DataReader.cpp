#include "engine/services/DataReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/EchoText.h"
#include "engine/services/JsonDepth.h"

namespace engine {

// The JSON object is kept by reference and must outlive the reader.
DataReader::DataReader(const Json& object, std::string fileName, std::string place)
    : object_(object), fileName_(std::move(fileName)), place_(std::move(place)) {}

DataReader DataReader::Of(const Json& value, std::string fileName, std::string place) {
  if (!value.is_object()) {
    throw DataError(fileName + (place.empty() ? ": must hold a JSON object"
                                              : ": " + place + ": must be an object, found " +
                                                    value.type_name()));
  }
  return DataReader(value, std::move(fileName), std::move(place));
}

std::string DataReader::PlaceOf(std::string_view field) const {
  return place_.empty() ? std::string(field) : place_ + "." + std::string(field);
}

void DataReader::Fail(std::string_view field, const std::string& problem) const {
  throw DataError(fileName_ + ": " + PlaceOf(field) + ": " + problem);
}

const DataReader::Json* DataReader::Find(std::string_view field) const {
  // A field holding JSON null is still found, so the typed readers reject it rather than treat it
  // as absent.
  auto it = object_.find(field);
  return it == object_.end() ? nullptr : &*it;
}

const DataReader::Json& DataReader::Required(std::string_view field) const {
  const Json* value = Find(field);
  if (!value) {
    Fail(field, "missing");
  }
  return *value;
}

void DataReader::OnlyFields(std::initializer_list<std::string_view> known) const {
  for (const auto& [key, value] : object_.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      Fail(key, "unknown field");
    }
  }
}

DataReader DataReader::Child(std::string_view field) const {
  return Of(Required(field), fileName_, PlaceOf(field));
}

std::vector<DataReader> DataReader::Objects(std::string_view field) const {
  std::vector<DataReader> entries;
  if (Find(field)) {
    const Json& list = List(field);
    entries.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      entries.push_back(Of(list[i], fileName_, PlaceOf(field) + "[" + std::to_string(i) + "]"));
    }
  }
  return entries;
}

std::vector<std::pair<std::string, DataReader>> DataReader::Members(std::string_view field) const {
  const DataReader holder = Child(field);
  std::vector<std::pair<std::string, DataReader>> members;
  for (const auto& [name, value] : holder.object_.items()) {
    members.emplace_back(name, Of(value, fileName_, holder.PlaceOf(name)));
  }
  return members;
}

namespace {

// A finite number from `min` to `max`, compared as a double: a value beyond a float's range
// (1e300) is refused instead of being read as infinity.
bool NumberWithin(const nlohmann::json& value, float min, float max) {
  return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= min &&
         value.get<double>() <= max;
}

}  // namespace

void DataReader::Number(std::string_view field, float& out, float min, float max) const {
  if (const Json* value = Find(field)) {
    if (!NumberWithin(*value, min, max)) {
      Fail(field, "must be a number from " + Text(min) + " to " + Text(max));
    }
    out = value->get<float>();
  }
}

void DataReader::Numbers(std::string_view field, std::span<float> out, float min, float max) const {
  if (const Json* value = Find(field)) {
    if (!value->is_array() || value->size() != out.size() ||
        !std::all_of(value->begin(), value->end(),
                     [&](const Json& number) { return NumberWithin(number, min, max); })) {
      Fail(field, "must be a list of " + std::to_string(out.size()) + " numbers from " + Text(min) +
                      " to " + Text(max));
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = (*value)[i].get<float>();
    }
  }
}

void DataReader::Pairs(std::string_view field, std::vector<std::pair<float, float>>& out, float min,
                       float max) const {
  if (const Json* value = Find(field)) {
    const Json& list = List(field);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& pair = list[i];
      if (!pair.is_array() || pair.size() != 2 || !NumberWithin(pair[0], min, max) ||
          !NumberWithin(pair[1], min, max)) {
        Fail(std::string(field) + "[" + std::to_string(i) + "]",
             "must be a pair [a, b] of numbers from " + Text(min) + " to " + Text(max));
      }
    }
    for (const Json& pair : *value) {
      out.emplace_back(pair[0].get<float>(), pair[1].get<float>());
    }
  }
}

void DataReader::Integer(std::string_view field, std::int32_t& out, std::int32_t min,
                         std::int32_t max) const {
  if (const Json* value = Find(field)) {
    // An unsigned number beyond the signed 64-bit range would wrap if read as one.
    const bool fits = value->is_number_integer() &&
                      (!value->is_number_unsigned() ||
                       value->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) &&
                      value->get<std::int64_t>() >= min && value->get<std::int64_t>() <= max;
    if (!fits) {
      Fail(field,
           "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    out = static_cast<std::int32_t>(value->get<std::int64_t>());
  }
}

void DataReader::Seed(std::string_view field, std::uint64_t& out) const {
  if (const Json* value = Find(field)) {
    // The parser stores non-negative whole numbers as unsigned, so -1 and 1.0 both fail here.
    if (!value->is_number_unsigned()) {
      Fail(field, "must be a whole number >= 0");
    }
    out = value->get<std::uint64_t>();
  }
}

void DataReader::Boolean(std::string_view field, bool& out) const {
  if (const Json* value = Find(field)) {
    if (!value->is_boolean()) {
      Fail(field, std::string("must be true or false, found ") + value->type_name());
    }
    out = value->get<bool>();
  }
}

void DataReader::Text(std::string_view field, std::string& out) const {
  if (const Json* value = Find(field)) {
    if (!value->is_string()) {
      Fail(field, std::string("must be text, found ") + value->type_name());
    }
    out = value->get<std::string>();
  }
}

std::size_t DataReader::OneOf(std::string_view field, const std::vector<std::string>& names) const {
  const Json& value = Required(field);
  const auto found =
      value.is_string() ? std::find(names.begin(), names.end(), value.get_ref<const std::string&>())
                        : names.end();
  if (found == names.end()) {
    std::string list;
    for (const std::string& name : names) {
      list += (list.empty() ? "" : ", ") + name;
    }
    const std::string seen = value.is_string()
                                 ? "'" + Excerpt(OneLine(value.get<std::string>())) + "'"
                                 : std::string(value.type_name());
    Fail(field, "must be one of " + list + ", found " + seen);
  }
  return static_cast<std::size_t>(found - names.begin());
}

void DataReader::Texts(std::string_view field, std::vector<std::string>& out) const {
  if (const Json* value = Find(field)) {
    if (!value->is_array()) {
      Fail(field, std::string("must be a list of texts, found ") + value->type_name());
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
      if (!(*value)[i].is_string()) {
        Fail(std::string(field) + "[" + std::to_string(i) + "]",
             std::string("must be text, found ") + (*value)[i].type_name());
      }
    }
    for (const Json& text : *value) {
      out.push_back(text.get<std::string>());
    }
  }
}

const DataReader::Json& DataReader::List(std::string_view field) const {
  const Json& value = Required(field);
  if (!value.is_array()) {
    Fail(field, std::string("must be a list, found ") + value.type_name());
  }
  return value;
}

const DataReader::Json& DataReader::List(std::string_view field, std::size_t fewest,
                                         std::size_t most) const {
  const Json& value = List(field);
  if (value.size() < fewest || value.size() > most) {
    const std::string size = fewest == most
                                 ? std::to_string(most)
                                 : std::to_string(fewest) + " to " + std::to_string(most);
    Fail(field, "must be a list of " + size + " entries, found " + std::to_string(value.size()));
  }
  return value;
}

std::string DataReader::Text(float value) {
  std::ostringstream text;
  // Stream formatting drops trailing zeros: 2400 stays "2400", where std::to_string would give
  // "2400.000000".
  text << value;
  return text.str();
}

Result<nlohmann::json> ParseDataFile(std::string_view text, const std::string& fileName) {
  if (!JsonDepthWithin(text)) {
    return Failure{fileName + ": nested more than " + std::to_string(kMostJsonDepth) + " deep"};
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // The byte the parser stopped at (1-based), as the line and column an editor shows.
    const std::string_view read = text.substr(0, std::min(text.size(), error.byte));
    const std::size_t lineStart = read.rfind('\n');
    const std::size_t line = static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
    const std::size_t column =
        lineStart == std::string_view::npos ? read.size() : read.size() - lineStart - 1;
    return Failure{fileName + ": not valid JSON (line " + std::to_string(line + 1) + ", column " +
                   std::to_string(std::max<std::size_t>(column, 1)) + ")"};
  } catch (const nlohmann::json::exception&) {
    // The parser reports a number beyond a double's range (1e400) as out_of_range, not as a
    // parse error; the number itself may be hundreds of digits long, so it is not echoed.
    return Failure{fileName + ": not valid JSON (a number too large for a double)"};
  }
}

}  // namespace engine
