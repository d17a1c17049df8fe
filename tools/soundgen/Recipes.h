#pragma once
// One function per sound of the game, each with its own seed, so every file is made the same
// way every time. Levels: peaks at -1 dB for shots, blasts and voices, lower for small sounds.

#include "tools/soundgen/Synth.h"

namespace soundgen {

// Weapons (WeaponSounds.cpp).
Signal ShotAk47();
Signal ShotPistol();
Signal ShotM416();
Signal ShotMp5();
Signal ShotSniper();
Signal Reload();
Signal EmptyClick();
Signal GrenadeBounce();
Signal Explosion();

// Voices (AnimalSounds.cpp).
Signal BearGrowl();
Signal CowMoo();
Signal ElephantTrumpet();
Signal BoarGrunt();
Signal LionRoar();
Signal RhinoSnort();
Signal StagBellow();
Signal WolfHowl();
Signal PlayerPain();

// Player and world (WorldSounds.cpp). `variant` 1 to 4.
Signal Footstep(int variant);
Signal ButtonClick();
// Wind and birds that loop without a seam: its last sample leads into its first.
Signal AmbientLoop();

// A short metallic click: a few inharmonic ringing partials over a tick of noise.
Signal MetalClick(double frequency, double decay, tools::Random& random);

}  // namespace soundgen
