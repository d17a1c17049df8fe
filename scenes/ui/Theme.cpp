#include "scenes/ui/Theme.h"

#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <utility>

#include "engine/services/DataReader.h"

namespace scenes::ui {
namespace {

using engine::DataReader;
using Json = nlohmann::json;

static_assert(kLookCount == static_cast<std::size_t>(Look::TouchArea) + 1);
static_assert(kTypeCount == static_cast<std::size_t>(Type::Small) + 1);

constexpr std::array<std::string_view, kLookCount> kLookNames{
    "backdrop", "page",  "shade", "dialog", "card",    "icon",   "control", "bar",
    "pain",     "blood", "hit",   "knob",   "pressed", "dimmed", "stick",   "touchArea"};
constexpr std::array<std::string_view, kTypeCount> kTypeNames{
    "title", "banner", "heading", "subheading", "body", "button", "small"};

// A framed sprite: its file, the border that does not stretch and its corners' radius, both
// in sprite pixels.
struct Frame {
  std::string sprite;
  float border = 0.0f;
  float radius = 0.0f;
};

glm::vec4 ReadColour(const DataReader& reader, std::string_view field) {
  reader.Required(field);
  glm::vec4 colour(0.0f);
  reader.Numbers(field, std::span<float>(&colour[0], 4), 0.0f, 1.0f);
  return colour;
}

std::string ReadName(const DataReader& reader, std::string_view field) {
  const Json& value = reader.Required(field);
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    reader.Fail(field, "must be a name");
  }
  return value.get<std::string>();
}

float ReadNumber(const DataReader& reader, std::string_view field, float min, float max) {
  reader.Required(field);
  float out = 0.0f;
  reader.Number(field, out, min, max);
  return out;
}

std::map<std::string, Frame, std::less<>> ReadFrames(const DataReader& theme) {
  std::map<std::string, Frame, std::less<>> read;
  for (const auto& [name, frame] : theme.Members("frames")) {
    frame.OnlyFields({"sprite", "border", "radius"});
    read.emplace(name, Frame{ReadName(frame, "sprite"), ReadNumber(frame, "border", 1.0f, 256.0f),
                             ReadNumber(frame, "radius", 1.0f, 256.0f)});
  }
  return read;
}

// A surface: a colour, tinting either a plain sprite or one of the frames.
Surface ReadSurface(const DataReader& parent, std::string_view field,
                    const std::map<std::string, Frame, std::less<>>& frames, float cornerRadius) {
  const DataReader reader = parent.Child(field);
  reader.OnlyFields({"colour", "sprite", "frame"});
  Surface surface;
  surface.colour = ReadColour(reader, "colour");
  if (reader.Find("sprite") && reader.Find("frame")) {
    reader.Fail("frame", "a surface has a sprite or a frame, not both");
  }
  if (reader.Find("sprite")) {
    surface.sprite = ReadName(reader, "sprite");
  }
  if (reader.Find("frame")) {
    const std::string name = ReadName(reader, "frame");
    const auto frame = frames.find(name);
    if (frame == frames.end()) {
      reader.Fail("frame", "\"" + name + "\" is none of the theme's frames");
    }
    surface.sprite = frame->second.sprite;
    surface.border = frame->second.border;
    surface.borderScale = cornerRadius / frame->second.radius;
  }
  return surface;
}

}  // namespace

engine::Result<Theme> LoadTheme(const engine::Assets& assets) {
  engine::Result<Json> loaded = assets.LoadJson(kThemeFile);
  if (!loaded) {
    return std::move(loaded).TakeFailure();
  }
  return engine::ReadData([&] {
    const DataReader reader = DataReader::Of(*loaded, kThemeFile, "");
    reader.OnlyFields({"cornerRadius", "padding", "fontSizes", "text", "textShadow", "buttonText",
                       "frames", "button", "tab", "selectedTab", "looks"});
    Theme theme;
    const float cornerRadius = ReadNumber(reader, "cornerRadius", 0.0f, 64.0f);
    theme.padding = ReadNumber(reader, "padding", 0.0f, 64.0f);
    theme.text = ReadColour(reader, "text");
    theme.buttonText = ReadColour(reader, "buttonText");
    theme.textShadow = ReadNumber(reader, "textShadow", 0.0f, 1.0f);

    const DataReader sizes = reader.Child("fontSizes");
    for (std::size_t i = 0; i < kTypeCount; ++i) {
      sizes.Required(kTypeNames[i]);
      sizes.Integer(kTypeNames[i], theme.fontSizes[i], 8, 256);
    }
    sizes.OnlyFields({kTypeNames[0], kTypeNames[1], kTypeNames[2], kTypeNames[3], kTypeNames[4],
                      kTypeNames[5], kTypeNames[6]});

    const auto frames = ReadFrames(reader);
    theme.button = ReadSurface(reader, "button", frames, cornerRadius);
    theme.tab = ReadSurface(reader, "tab", frames, cornerRadius);
    theme.selectedTab = ReadSurface(reader, "selectedTab", frames, cornerRadius);
    const DataReader looks = reader.Child("looks");
    for (std::size_t i = 0; i < kLookCount; ++i) {
      theme.looks[i] = ReadSurface(looks, kLookNames[i], frames, cornerRadius);
    }
    looks.OnlyFields({kLookNames[0], kLookNames[1], kLookNames[2], kLookNames[3], kLookNames[4],
                      kLookNames[5], kLookNames[6], kLookNames[7], kLookNames[8], kLookNames[9],
                      kLookNames[10], kLookNames[11], kLookNames[12], kLookNames[13],
                      kLookNames[14], kLookNames[15]});
    return theme;
  });
}

}  // namespace scenes::ui
