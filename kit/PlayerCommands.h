#pragma once
/// Script commands that play as the player does: move, look, aim, teleport, pick a weapon,
/// fire, reload and throw. They act through the player's input, motor and weapons.

#include "engine/host/ScriptRunner.h"

namespace kit {

/// The commands, by name, for the game to add to its scripts:
///
///   teleport X Z | teleport PATH METRES | aim PATH | look DX DY | move X Y
///   select pistol|m416|mp5|sniper|grenade | fire | reload | throw
///
/// `teleport X Z` puts the player on the ground at X, Z; `teleport PATH METRES` on the ground
/// METRES from the object's centre, at a spot with a clear line of sight to it, facing it. `aim`
/// turns the view to the centre of the object's hit collider. `move` holds the walk input (-1 to
/// 1 each) until changed; `look` turns the view by degrees. `select` takes an owned weapon in
/// hand; `fire` pulls its trigger once (its own fire rate, magazine and reload rules apply);
/// `throw` throws one grenade along the view.
engine::ScriptCommandTable PlayerCommands();

}  // namespace kit
