#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/soundgen/Recipes.h"

namespace soundgen {

namespace {

// A gunshot in five layers: the supersonic crack, the muzzle blast, the low thump, the
// mechanism cycling, and the tail the surroundings send back.
struct ShotRecipe {
  std::uint64_t seed;
  double length;
  double crackDecay, crackHighPass;
  double blastDecay, blastLowPass;
  double thumpFrom, thumpTo, thumpDecay, thumpGain;
  double tailDecay, tailLowPass, tailGain;
  double clackAt, clackFrequency, clackGain;
  double drive;
};

Signal Shot(const ShotRecipe& r) {
  tools::Random random(r.seed);
  Signal out = Silence(r.length);

  Signal crack = Noise(0.08, random);
  Filter(crack, Pass::High, r.crackHighPass);
  Shape(crack, [&](double t) { return Hit(t, 0.0005, r.crackDecay); });
  Mix(out, crack, 0.0, 1.0);

  Signal blast = Noise(r.length, random);
  Filter(blast, Pass::Low, r.blastLowPass);
  Shape(blast, [&](double t) { return Hit(t, 0.001, r.blastDecay); });
  Mix(out, blast, 0.0, 1.3);

  Signal thump = Tone(r.length, [&](double t) {
    return r.thumpTo + (r.thumpFrom - r.thumpTo) * std::exp(-t / (2.0 * r.thumpDecay));
  });
  Shape(thump, [&](double t) { return Hit(t, 0.002, r.thumpDecay); });
  Mix(out, thump, 0.0, r.thumpGain);

  Signal tail = Noise(r.length, random);
  Filter(tail, Pass::Low, r.tailLowPass);
  Shape(tail, [&](double t) { return Hit(t, 0.02, r.tailDecay); });
  Mix(out, tail, 0.01, r.tailGain);

  Mix(out, MetalClick(r.clackFrequency, 0.012, random), r.clackAt, r.clackGain);
  out.resize(SampleCount(r.length));
  Filter(out, Pass::High, 45.0);  // below this a speaker only wastes headroom on it
  SoftClip(out, r.drive);
  Fade(out, 0.0, 0.05);
  Normalise(out, 1.0);
  return out;
}

}  // namespace

Signal MetalClick(double frequency, double decay, tools::Random& random) {
  Signal out = Silence(6.0 * decay);
  const double partials[][2] = {{1.0, 1.0}, {1.47, 0.7}, {2.09, 0.5}, {2.83, 0.3}};
  for (const auto& [ratio, gain] : partials) {
    Signal ring = Tone(6.0 * decay, [&](double) { return frequency * ratio; });
    Shape(ring, [&](double t) { return Hit(t, 0.0003, decay / ratio); });
    Mix(out, ring, 0.0, gain);
  }
  Signal tick = Noise(0.004, random);
  Filter(tick, Pass::High, 3000.0);
  Shape(tick, [](double t) { return Hit(t, 0.0002, 0.001); });
  Mix(out, tick, 0.0, 1.2);
  return out;
}

// The AK-47: a heavy, throaty 7.62 mm bark, darker than the M416, with a long tail.
Signal ShotAk47() {
  return Shot({106, 0.75, 0.006, 1300, 0.06, 2400, 120, 50, 0.06, 0.9, 0.26, 1200, 0.38, 0.05, 2100,
               0.14, 2.8});
}

// A 9 mm handgun: sharp and short with the slide's clack right after.
Signal ShotPistol() {
  return Shot({101, 0.45, 0.004, 2000, 0.03, 3500, 180, 70, 0.03, 0.6, 0.12, 1800, 0.25, 0.05, 2800,
               0.15, 2.0});
}

// The rifle: a fuller blast and deeper thump than the handguns, and a longer tail.
Signal ShotM416() {
  return Shot({102, 0.6, 0.005, 1500, 0.05, 2800, 140, 55, 0.05, 0.8, 0.2, 1400, 0.35, 0.045, 2400,
               0.12, 2.5});
}

// The submachine gun: light, bright and snappy, its bolt clacking loudly.
Signal ShotMp5() {
  return Shot({103, 0.35, 0.003, 2800, 0.02, 5000, 220, 110, 0.02, 0.35, 0.08, 2500, 0.2, 0.035,
               3500, 0.25, 1.8});
}

// The sniper rifle: the heaviest boom, then a long rolling echo off the hills.
Signal ShotSniper() {
  Signal out = Shot(
      {104, 1.8, 0.006, 1200, 0.09, 2200, 100, 45, 0.1, 0.6, 0.55, 900, 0.45, 0.9, 2000, 0.0, 3.0});
  Signal echo = out;
  Filter(echo, Pass::Low, 700.0);
  Mix(out, echo, 0.35, 0.3);
  out.resize(SampleCount(1.8));
  Fade(out, 0.0, 0.3);
  Normalise(out, 1.0);
  return out;
}

// Magazine out, magazine in, charging handle back and home.
Signal Reload() {
  tools::Random random(105);
  Signal out = Silence(1.4);
  auto slide = [&](double length, double centre) {
    Signal s = Noise(length, random);
    Filter(s, Pass::Band, centre, 1.5);
    Shape(s, [&](double t) { return std::sin(std::numbers::pi * t / length); });
    return s;
  };
  auto thud = [&](double frequency) {
    Signal s = Tone(0.08, [&](double) { return frequency; });
    Shape(s, [](double t) { return Hit(t, 0.001, 0.02); });
    return s;
  };
  Mix(out, MetalClick(3000, 0.01, random), 0.05, 0.6);
  Mix(out, slide(0.14, 1500), 0.1, 0.5);
  Mix(out, slide(0.09, 1800), 0.55, 0.5);
  Mix(out, thud(120), 0.64, 0.8);
  Mix(out, MetalClick(2200, 0.012, random), 0.65, 0.9);
  Mix(out, slide(0.1, 2500), 0.95, 0.4);
  Mix(out, MetalClick(2600, 0.008, random), 1.05, 0.5);
  Mix(out, thud(150), 1.15, 0.9);
  Mix(out, MetalClick(1800, 0.015, random), 1.15, 1.0);
  out.resize(SampleCount(1.4));
  Fade(out, 0.0, 0.05);
  Normalise(out, 3.0);
  return out;
}

// The trigger falling on an empty chamber: a dry tick, then a softer one.
Signal EmptyClick() {
  tools::Random random(106);
  Signal out = Silence(0.15);
  Mix(out, MetalClick(2200, 0.006, random), 0.005, 1.0);
  Mix(out, MetalClick(1400, 0.005, random), 0.04, 0.5);
  out.resize(SampleCount(0.15));
  Fade(out, 0.0, 0.02);
  Normalise(out, 6.0);
  return out;
}

// Steel on hard ground: a dull knock with a ringing clink, and a smaller second bounce.
Signal GrenadeBounce() {
  tools::Random random(107);
  Signal out = Silence(0.4);
  auto bounce = [&]() {
    Signal s = Tone(0.3, [](double t) { return 90.0 + 50.0 * std::exp(-t / 0.02); });
    Shape(s, [](double t) { return Hit(t, 0.001, 0.025); });
    Signal knock = Noise(0.1, random);
    Filter(knock, Pass::Low, 900.0);
    Shape(knock, [](double t) { return Hit(t, 0.0005, 0.015); });
    Mix(s, knock, 0.0, 0.8);
    const double partials[][3] = {
        {1850, 0.06, 0.5}, {2930, 0.045, 0.4}, {4410, 0.03, 0.3}, {5600, 0.02, 0.2}};
    for (const auto& [frequency, decay, gain] : partials) {
      Signal ring = Tone(0.3, [&](double) { return frequency; });
      Shape(ring, [&](double t) { return Hit(t, 0.0003, decay); });
      Mix(s, ring, 0.0, gain);
    }
    return s;
  };
  Mix(out, bounce(), 0.0, 1.0);
  Mix(out, bounce(), 0.19, 0.45);
  out.resize(SampleCount(0.4));
  Fade(out, 0.0, 0.05);
  Normalise(out, 4.0);
  return out;
}

// A grenade going off: crack, a blast whose brightness dies away, a sinking boom, rumble,
// and debris pattering down.
Signal Explosion() {
  tools::Random random(108);
  const double length = 2.8;
  Signal out = Silence(length);
  Signal crack = Noise(0.1, random);
  Filter(crack, Pass::High, 1000.0);
  Shape(crack, [](double t) { return Hit(t, 0.0005, 0.01); });
  Mix(out, crack, 0.0, 1.0);
  Signal blast = Noise(length, random);
  Filter(
      blast, Pass::Low, [](double t) { return 300.0 + 2700.0 * std::exp(-t / 0.3); }, 1.0);
  Shape(blast, [](double t) { return Hit(t, 0.005, 0.45); });
  Mix(out, blast, 0.0, 1.6);
  Signal boom = Tone(length, [](double t) { return 40.0 + 40.0 * std::exp(-t / 0.4); });
  Shape(boom, [](double t) { return Hit(t, 0.004, 0.5); });
  Mix(out, boom, 0.0, 0.8);
  Signal rumble = Noise(length, random);
  Filter(rumble, Pass::Low, 200.0);
  Shape(rumble, [](double t) { return Hit(t, 0.05, 1.0); });
  Mix(out, rumble, 0.0, 1.5);
  for (int k = 0; k < 60; ++k) {
    const double at = 0.2 + 1.8 * std::pow(random.Unit(), 1.8);
    Signal grit = Noise(0.01, random);
    Filter(grit, Pass::Band, random.Range(1500.0, 5000.0), 2.0);
    Shape(grit, [](double t) { return Hit(t, 0.0005, 0.003); });
    Mix(out, grit, at, random.Range(0.05, 0.25) * (1.0 - at / length));
  }
  out.resize(SampleCount(length));
  Filter(out, Pass::High, 35.0);
  SoftClip(out, 2.0);
  Fade(out, 0.0, 0.4);
  Normalise(out, 0.5);
  return out;
}

}  // namespace soundgen
