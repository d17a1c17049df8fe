// libFuzzer's entry point for the JSON data readers: the depth scan and parse every data file
// goes through, the world's settings and the animator graphs read from it, and DataReader's
// field readers over every field of its top object.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorGraphJson.h"
#include "engine/services/DataReader.h"
#include "scenes/world/WorldSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)scenes::world::ParseWorldSettings(text, "levels.json");
  const engine::Result<nlohmann::json> parsed = engine::ParseDataFile(text, "fuzz.json");
  if (!parsed || !parsed->is_object()) {
    return 0;
  }
  (void)engine::ReadAnimatorLibrary(*parsed, "animators.json");
  const engine::DataReader reader(*parsed, "fuzz.json", "");
  const std::vector<std::string> names = {"Boar", "Cow"};
  for (const auto& [key, value] : parsed->items()) {
    float number = 0.0f;
    std::int32_t whole = 0;
    std::uint64_t seed = 0;
    std::vector<std::pair<float, float>> pairs;
    (void)engine::ReadData([&] { (void)reader.Child(key); });
    (void)engine::ReadData([&] { (void)reader.Objects(key); });
    (void)engine::ReadData([&] { (void)reader.Members(key); });
    (void)engine::ReadData([&] { (void)reader.OneOf(key, names); });
    (void)engine::ReadData([&] { (void)reader.List(key, 1, 100); });
    (void)engine::ReadData([&] { reader.Pairs(key, pairs, -150.0f, 150.0f); });
    (void)engine::ReadData([&] { reader.Number(key, number, -1e6f, 1e6f); });
    (void)engine::ReadData([&] {
      reader.Integer(key, whole, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max());
    });
    (void)engine::ReadData([&] { reader.Seed(key, seed); });
  }
  return 0;
}
