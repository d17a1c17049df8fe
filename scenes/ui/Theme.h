#pragma once
/// The looks of the game's screens, read from data/ui/theme.json: the colours, the framed
/// sprites and their corner radius, the font sizes and the spacing the widget builders use.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Module.h"
#include "engine/core/Result.h"
#include "engine/services/Assets.h"

namespace scenes::ui {

/// The theme file inside the data folder.
inline constexpr const char* kThemeFile = "ui/theme.json";

/// What a panel is for; each has its look in the theme's "looks".
enum class Look : std::size_t {
  Backdrop,   // behind a whole menu screen
  Page,       // a menu page opened over the menu: the backdrop, darkened
  Shade,      // darkens the hunt behind a panel opened over it
  Dialog,     // a framed card: pop-ups, briefings
  Card,       // a light framed card that a picture stands on
  Icon,       // a picture shown in its own colours
  Control,    // a play control on the screen: a round face
  Bar,        // a progress bar
  Pain,       // the red flash of a hit
  Blood,      // the survival sandbox's wound veil (faded in by the game)
  Hit,        // the survival sandbox's hit direction marker (faded in by the game)
  Knob,       // the movement stick's thumb under the finger
  Pressed,    // a play control's face while a finger holds it (its sprite only)
  Dimmed,     // a play control's face while it can do nothing
  Stick,      // the movement stick's base
  TouchArea,  // the free screen that turns the view: catches touches, draws nothing
};
inline constexpr std::size_t kLookCount = 16;

/// A text's part on a screen; each has its size in the theme's "fontSizes".
enum class Type : std::size_t { Title, Banner, Heading, Subheading, Body, Button, Small };
inline constexpr std::size_t kTypeCount = 7;

/// How a panel or button face is drawn.
struct Surface {
  /// Straight RGBA, 0..1.
  glm::vec4 colour{1.0f};
  /// Empty for a plain colour.
  std::string sprite;
  /// Sprite pixels of a framed sprite's 9-slice border, 0 when it is not framed.
  float border = 0.0f;
  /// Screen pixels per border pixel, so that the frame's corners have the theme's radius.
  float borderScale = 1.0f;
};

struct Theme {
  std::array<Surface, kLookCount> looks;
  /// A button's face, the same while pressed (the painter darkens it) or greyed.
  Surface button;
  /// A tab's face, and the one of the tab whose page is open.
  Surface tab;
  Surface selectedTab;
  /// Texts on panels and on buttons.
  glm::vec4 text{1.0f};
  glm::vec4 buttonText{1.0f};
  /// Opacity of the drop shadow under texts on panels (button captions have none).
  float textShadow = 0.0f;
  std::array<std::int32_t, kTypeCount> fontSizes{};
  /// Pixels between a widget's edge and what it holds.
  float padding = 0.0f;

  const Surface& Of(Look look) const { return looks[static_cast<std::size_t>(look)]; }
  std::int32_t SizeOf(Type type) const { return fontSizes[static_cast<std::size_t>(type)]; }
};

/// Reads kThemeFile; an error names the file and the field ("ui/theme.json: looks.dialog.colour:
/// ...").
engine::Result<Theme> LoadTheme(const engine::Assets& assets);

/// Holds the theme for the widget builders while the game runs.
class ThemeModule : public engine::Module {
 public:
  explicit ThemeModule(Theme theme) : theme_(std::move(theme)) {}
  const Theme& Get() const { return theme_; }

 private:
  Theme theme_;
};

}  // namespace scenes::ui
