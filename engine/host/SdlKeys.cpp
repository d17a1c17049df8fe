/*
 * Translates SDL input codes into the engine's enums without keeping any state: unbroken runs of
 * scancodes are shifted by arithmetic, the others go through a switch, and a code without a
 * counterpart gives nullopt.
 */
#include "engine/host/SdlKeys.h"

#include <SDL_mouse.h>

namespace engine {
namespace {

// Right only while Key lists A to Z, Digit1 to Digit9 and F1 to F12 in unbroken order, as SDL
// does; reordering them would map keys wrongly without any error.
Key Offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

}  // namespace

std::optional<Key> KeyFromScancode(SDL_Scancode scancode) {
  const int code = static_cast<int>(scancode);
  // SDL_SCANCODE_C lies 2 past SDL_SCANCODE_A, so it becomes the key 2 past Key::A.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return Offset(Key::A, code - SDL_SCANCODE_A);
  }
  // SDL numbers the top row 1..9 and then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return Offset(Key::Digit1, code - SDL_SCANCODE_1);
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return Offset(Key::F1, code - SDL_SCANCODE_F1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return Key::Digit0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_UP:
      return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
      return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
      return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    default:
      return std::nullopt;
  }
}

// SDL numbers the buttons left, middle, right. Matching them by name keeps this independent of the
// order in MouseButton; extra side buttons give nullopt.
std::optional<MouseButton> MouseButtonFromSdl(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace engine
