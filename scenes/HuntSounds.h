#pragma once
/// The hunt's sounds beyond the shots: reloads and empty clicks on every gun, the hunter's
/// footsteps, a thrown grenade's bounces and its explosion.

namespace engine {
class Engine;
}

namespace kit {
class FPSPlayer;
class GrenadeThrower;
}  // namespace kit

namespace scenes {

/// Gives the dressed player (`player`, holding its guns and `thrower`) its sounds.
void AddHuntSounds(engine::Engine& engine, kit::FPSPlayer& player, kit::GrenadeThrower& thrower);

}  // namespace scenes
