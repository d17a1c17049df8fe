#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "tools/soundgen/Recipes.h"

namespace soundgen {

namespace {

// A voice: a buzzing source that follows a pitch contour, wobbling a little, with breath
// noise, pushed through the formants of a throat and mouth, flutter for roughness.
struct VoiceRecipe {
  std::uint64_t seed;
  double length;
  Curve pitch;  // Hz
  std::vector<Formant> formants;
  double breath = 0.1;      // share of noise in the source
  double rough = 0.0;       // depth of the flutter, 0..1
  double roughRate = 30.0;  // flutter per second
  double jitter = 0.02;     // pitch wobble, share of the pitch
  Curve loudness;           // envelope, 0..1
  Wave wave = Wave::Saw;
};

Curve Fixed(double value) {
  return [value](double) { return value; };
}

Signal Voice(const VoiceRecipe& r) {
  tools::Random random(r.seed);
  // A slow random curve in [-1, 1] for the wobble of pitch and flutter.
  Signal wobble = Noise(r.length, random);
  Filter(wobble, Pass::Low, 12.0);
  Normalise(wobble, 0.0);
  auto wobbleAt = [&](double t) {
    return wobble.empty() ? 0.0 : wobble[std::min(wobble.size() - 1, SampleCount(t))];
  };
  Signal source = Tone(
      r.length, [&](double t) { return r.pitch(t) * (1.0 + r.jitter * wobbleAt(t)); }, r.wave);
  Signal breath = Noise(r.length, random);
  Mix(source, breath, 0.0, r.breath);
  Signal out = Formants(source, r.formants);
  const double phase = random.Range(0.0, 2.0 * std::numbers::pi);
  Shape(out, [&](double t) {
    const double flutter =
        std::sin(2.0 * std::numbers::pi * r.roughRate * t + phase + 2.0 * wobbleAt(t));
    return r.loudness(t) * (1.0 - r.rough * 0.5 * (1.0 + flutter));
  });
  Filter(out, Pass::High, 50.0);
  Fade(out, 0.005, 0.03);
  Normalise(out, 1.0);
  return out;
}

}  // namespace

// A deep rolling growl that swells twice.
Signal BearGrowl() {
  const double length = 1.4;
  return Voice({201,
                length,
                [](double t) { return 70.0 + 15.0 * std::sin(std::numbers::pi * t / 1.4); },
                {{Fixed(350), 150, 1.0}, {Fixed(850), 220, 0.6}, {Fixed(2200), 320, 0.2}},
                0.35,
                0.8,
                28.0,
                0.08,
                [=](double t) {
                  return Swell(t, 0.15, length, 0.3) *
                         (0.7 + 0.3 * std::sin(2.0 * std::numbers::pi * t / 0.7 - 1.0));
                }});
}

// "Mmmoooh": the mouth opens from a hum into a long low vowel, the pitch rising then sinking.
Signal CowMoo() {
  const double length = 1.6;
  return Voice({202,
                length,
                [](double t) { return Glide(t, 0.0, 0.4, 115, 150) - Glide(t, 0.4, 1.6, 0, 45); },
                {{[](double t) { return Glide(t, 0.05, 0.5, 250, 450); }, 90, 1.0},
                 {[](double t) { return Glide(t, 0.05, 0.5, 600, 900); }, 120, 0.5},
                 {Fixed(2400), 250, 0.08}},
                0.05,
                0.1,
                20.0,
                0.02,
                [=](double t) { return Swell(t, 0.12, length, 0.4); }});
}

// A brassy trumpet: a fast rise to a high wavering blare that sags at the end.
Signal ElephantTrumpet() {
  const double length = 1.5;
  return Voice({203,
                length,
                [](double t) {
                  return Glide(t, 0.0, 0.12, 400, 520) - Glide(t, 1.0, 1.5, 0, 100) +
                         30.0 * std::sin(2.0 * std::numbers::pi * 7.0 * t);
                },
                {{Fixed(1000), 300, 1.0}, {Fixed(1800), 400, 0.8}, {Fixed(3200), 500, 0.5}},
                0.2,
                0.3,
                45.0,
                0.03,
                [=](double t) { return Swell(t, 0.05, length, 0.3); }});
}

// Three short nasal grunts.
Signal BoarGrunt() {
  Signal out = Silence(0.9);
  const double starts[] = {0.0, 0.28, 0.55};
  for (std::size_t k = 0; k < 3; ++k) {
    Signal grunt =
        Voice({204 + k,
               0.2,
               [](double t) { return 90.0 - 100.0 * t; },
               {{Fixed(300), 120, 1.0}, {Fixed(1000), 200, 0.5}, {Fixed(2400), 300, 0.2}},
               0.4,
               0.6,
               35.0,
               0.06,
               [](double t) { return Swell(t, 0.02, 0.2, 0.12); }});
    Mix(out, grunt, starts[k], k == 1 ? 0.8 : 1.0);
  }
  out.resize(SampleCount(0.9));
  Normalise(out, 1.0);
  return out;
}

// A full roar: it climbs out of a growl to a wide-open "aah", then sinks into "ooh".
Signal LionRoar() {
  const double length = 2.2;
  return Voice({207,
                length,
                [](double t) { return Glide(t, 0.0, 0.5, 160, 220) - Glide(t, 0.5, 2.2, 0, 110); },
                {{[](double t) { return Glide(t, 0.6, 2.0, 750, 450); }, 180, 1.0},
                 {[](double t) { return Glide(t, 0.6, 2.0, 1200, 800); }, 250, 0.6},
                 {Fixed(2600), 350, 0.25}},
                0.3,
                0.7,
                30.0,
                0.05,
                [=](double t) { return Swell(t, 0.4, length, 1.2); }});
}

// Two snorts of air through the nose, the second with a short rumble under it.
Signal RhinoSnort() {
  tools::Random random(208);
  Signal out = Silence(0.9);
  for (double at : {0.0, 0.4}) {
    Signal air = Noise(0.3, random);
    Signal nose = Formants(air, {{Fixed(600), 200, 1.0}, {Fixed(1400), 300, 0.6}});
    Shape(nose, [](double t) { return Hit(t, 0.01, 0.07); });
    Mix(out, nose, at, 1.0);
  }
  Signal rumble =
      Voice({209, 0.35, Fixed(60), {{Fixed(250), 120, 1.0}}, 0.3, 0.6, 25.0, 0.05, [](double t) {
               return Swell(t, 0.02, 0.35, 0.2);
             }});
  Mix(out, rumble, 0.42, 0.5);
  out.resize(SampleCount(0.9));
  Fade(out, 0.003, 0.05);
  Normalise(out, 1.0);
  return out;
}

// A red deer's rutting roar: long, deep and very rough.
Signal StagBellow() {
  const double length = 1.8;
  return Voice({210,
                length,
                [](double t) { return Glide(t, 0.0, 1.8, 110, 95); },
                {{Fixed(280), 120, 1.0}, {Fixed(650), 180, 0.7}, {Fixed(2100), 300, 0.2}},
                0.4,
                0.9,
                24.0,
                0.05,
                [=](double t) { return Swell(t, 0.2, length, 0.5); }});
}

// A long howl: the pitch climbs, holds with a slow waver, and falls away.
Signal WolfHowl() {
  const double length = 2.8;
  return Voice({211,
                length,
                [](double t) {
                  return Glide(t, 0.0, 0.6, 300, 520) - Glide(t, 2.2, 2.8, 0, 140) +
                         8.0 * std::sin(2.0 * std::numbers::pi * 5.0 * t);
                },
                {{Fixed(520), 400, 1.0}},
                0.05,
                0.0,
                1.0,
                0.01,
                [=](double t) { return Swell(t, 0.3, length, 0.5); },
                Wave::Sine});
}

// The player hit hard: a short strained "ugh".
Signal PlayerPain() {
  const double length = 0.55;
  return Voice({212,
                length,
                [](double t) { return Glide(t, 0.0, 0.5, 170, 130); },
                {{Fixed(640), 80, 1.0}, {Fixed(1190), 100, 0.5}, {Fixed(2390), 120, 0.25}},
                0.15,
                0.2,
                40.0,
                0.04,
                [](double t) { return Hit(t, 0.02, 0.15); }});
}

}  // namespace soundgen
