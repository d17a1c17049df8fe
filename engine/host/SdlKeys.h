#pragma once
/// SDL's keyboard scancodes as the engine's keys; internal to the windowed host.

#include <optional>

#include <SDL_scancode.h>

#include "engine/services/Keyboard.h"

namespace engine {

/// The key at the scancode's place on the keyboard, or nullopt for keys the game never reads.
std::optional<Key> KeyFromScancode(SDL_Scancode scancode);

}  // namespace engine
