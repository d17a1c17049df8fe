#pragma once
/// SDL's keyboard scancodes and mouse buttons as the engine's; internal to the windowed host.

#include <cstdint>
#include <optional>

#include <SDL_scancode.h>

#include "engine/services/Keyboard.h"
#include "engine/services/Mouse.h"

namespace engine {

/// The key at the scancode's place on the keyboard, or nullopt for keys the game never reads.
std::optional<Key> KeyFromScancode(SDL_Scancode scancode);
/// The mouse button of SDL's button number, or nullopt for buttons the game never reads.
std::optional<MouseButton> MouseButtonFromSdl(std::uint8_t button);

}  // namespace engine
