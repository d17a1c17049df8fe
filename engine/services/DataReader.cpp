#include "engine/services/DataReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/services/JsonDepth.h"

namespace engine {

DataReader::DataReader(const Json& object, std::string fileName, std::string place)
    : object_(object), fileName_(std::move(fileName)), place_(std::move(place)) {}

void DataReader::Fail(std::string_view field, const std::string& problem) const {
  const std::string at = place_.empty() ? std::string(field) : place_ + "." + std::string(field);
  throw DataError(fileName_ + ": " + at + ": " + problem);
}

const DataReader::Json* DataReader::Find(std::string_view field) const {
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

void DataReader::Number(std::string_view field, float& out, float min, float max) const {
  if (const Json* value = Find(field)) {
    if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < min ||
        value->get<double>() > max) {
      Fail(field, "must be a number from " + Text(min) + " to " + Text(max));
    }
    out = value->get<float>();
  }
}

void DataReader::Integer(std::string_view field, std::int32_t& out, std::int32_t min,
                         std::int32_t max) const {
  if (const Json* value = Find(field)) {
    if (!value->is_number_integer() || value->get<std::int64_t>() < min ||
        value->get<std::int64_t>() > max) {
      Fail(field,
           "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    out = static_cast<std::int32_t>(value->get<std::int64_t>());
  }
}

void DataReader::Seed(std::string_view field, std::uint64_t& out) const {
  if (const Json* value = Find(field)) {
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

std::string DataReader::Text(float value) {
  std::ostringstream text;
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
    return Failure{fileName + ": not valid JSON (byte " + std::to_string(error.byte) + ")"};
  } catch (const nlohmann::json::exception&) {
    // The parser reports a number beyond a double's range (1e400) as out_of_range, not as a
    // parse error; the number itself may be hundreds of digits long, so it is not echoed.
    return Failure{fileName + ": not valid JSON (a number too large for a double)"};
  }
}

}  // namespace engine
