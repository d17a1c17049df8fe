/*
 * Builds the footsteps, the interface click and the looping ambience by layering shaped tones and
 * filtered noise. Each function draws from one generator with a fixed seed, so the order of the
 * draws is part of the sound: an extra draw changes whatever is drawn after it. The short sounds
 * are trimmed, faded and then normalised, while the loop joins its ends by a crossfade instead.
 */
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/soundgen/Recipes.h"

namespace soundgen {

// A foot coming down on earth and grass: a soft heel thud and a crunch of many tiny grains.
Signal Footstep(int variant) {
  // Variants 1 to 4 get seeds 301 to 304, which change the thud's pitch, the noise and the grains.
  tools::Random random(300 + static_cast<std::uint64_t>(variant));
  const double length = 0.2;
  Signal out = Silence(length);
  const double pitch = random.Range(55.0, 80.0);
  // The pitch starts 40 Hz high and drops quickly; after 0.01 s about 15 Hz of that is left.
  Signal thud = Tone(length, [=](double t) { return pitch + 40.0 * std::exp(-t / 0.01); });
  Shape(thud, [](double t) { return Hit(t, 0.003, 0.02); });
  Mix(out, thud, 0.0, 0.7);
  Signal knock = Noise(0.1, random);
  Filter(knock, Pass::Low, 400.0);
  Shape(knock, [](double t) { return Hit(t, 0.002, 0.025); });
  Mix(out, knock, 0.0, 1.0);
  const int grains = 25 + static_cast<int>(random.Range(0.0, 15.0));
  const double spread = random.Range(0.05, 0.09);
  for (int k = 0; k < grains; ++k) {
    Signal grain = Noise(random.Range(0.002, 0.006), random);
    Filter(grain, Pass::Band, random.Range(1000.0, 4000.0), 1.5);
    Fade(grain, 0.0005, 0.001);
    // The power crowds the grains towards the start: a draw of 0.25 lands at 0.125 of the spread.
    Mix(out, grain, 0.01 + spread * std::pow(random.Unit(), 1.5), random.Range(0.2, 0.6));
  }
  out.resize(SampleCount(length));
  Fade(out, 0.001, 0.05);
  Normalise(out, 8.0);
  return out;
}

// A crisp interface tick.
Signal ButtonClick() {
  tools::Random random(310);
  Signal out = Silence(0.08);
  Signal ring = Tone(0.08, [](double) { return 1800.0; });
  Shape(ring, [](double t) { return Hit(t, 0.0005, 0.008); });
  Mix(out, ring, 0.0, 1.0);
  Signal high = Tone(0.08, [](double) { return 3200.0; });
  Shape(high, [](double t) { return Hit(t, 0.0003, 0.004); });
  Mix(out, high, 0.0, 0.5);
  Signal tick = Noise(0.002, random);
  Filter(tick, Pass::High, 4000.0);
  Mix(out, tick, 0.0, 0.6);
  out.resize(SampleCount(0.08));
  Fade(out, 0.0005, 0.02);
  Normalise(out, 6.0);
  return out;
}

Signal AmbientLoop() {
  tools::Random random(320);
  const double loop = 10.0;
  const double overlap = 0.5;
  const std::size_t n = SampleCount(loop);
  // Wind: soft noise a little longer than the loop, its extra end faded into its start.
  Signal wind = Noise(loop + overlap, random);
  Filter(wind, Pass::Low, 450.0);
  Signal whistle = Noise(loop + overlap, random);
  Filter(
      whistle, Pass::Band,
      [&](double t) { return 520.0 + 180.0 * std::sin(2.0 * std::numbers::pi * 2.0 * t / loop); },
      6.0);
  Mix(wind, whistle, 0.0, 0.4);
  Signal out(n);
  const std::size_t fade = SampleCount(overlap);
  for (std::size_t i = 0; i < n; ++i) {
    if (i < fade) {
      const double x = 0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(fade);
      // Sample 0 is purely wind[n], the natural successor of the loop's last sample, wind[n - 1].
      // Sine and cosine weights have squares that sum to 1, which keeps the loudness of the two
      // unrelated stretches of noise steady across the fade.
      out[i] = wind[i] * std::sin(x) + wind[i + n] * std::cos(x);
    } else {
      out[i] = wind[i];
    }
  }
  // Gusts rise and fall with periods that divide the loop, so they join up too.
  Shape(out, [&](double t) {
    return 0.6 + 0.25 * std::sin(2.0 * std::numbers::pi * t / loop) +
           0.15 * std::sin(2.0 * std::numbers::pi * 3.0 * t / loop + 1.0);
  });
  // The wind is brought to full scale before the birds go in, so their gains are relative to its
  // peak.
  Normalise(out, 0.0);
  // Birds: little groups of chirps, each well inside the loop.
  for (int group = 0; group < 7; ++group) {
    // The last group starts by about 8.7 s, which leaves room for its chirps to end before the
    // seam.
    const double start = 0.3 + group * 1.3 + random.Range(0.0, 0.6);
    const int chirps = 2 + static_cast<int>(random.Range(0.0, 4.0));
    const double high = random.Range(3200.0, 5200.0);
    const double drop = random.Range(-1500.0, 1200.0);
    const double gain = random.Range(0.15, 0.35);
    for (int k = 0; k < chirps; ++k) {
      const double length = random.Range(0.04, 0.12);
      Signal chirp = Tone(length, [=](double t) {
        return high + drop * t / length + 200.0 * std::sin(2.0 * std::numbers::pi * 30.0 * t);
      });
      Shape(chirp,
            [=](double t) { return std::pow(std::sin(std::numbers::pi * t / length), 2.0); });
      Mix(out, chirp, start + k * random.Range(0.1, 0.18), gain);
    }
  }
  out.resize(n);
  // Only the level changes here; a fade would put a dip at the seam.
  Normalise(out, 16.0);
  return out;
}

}  // namespace soundgen
