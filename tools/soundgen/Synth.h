#pragma once
// The sound generator's building blocks: mono signals at one sample rate, seeded noise,
// oscillators that follow a pitch contour, resonant filters, envelopes and mixing.

#include <cstddef>
#include <functional>
#include <vector>

#include "tools/common/Random.h"

namespace soundgen {

// Every sound of the game is made at this rate (samples per second).
inline constexpr int kRate = 22050;

using Signal = std::vector<double>;
// A value over time (seconds from the start of the signal): a pitch, a cutoff, a gain.
using Curve = std::function<double(double)>;

std::size_t SampleCount(double seconds);
double TimeOf(std::size_t sample);

Signal Silence(double seconds);
// White noise in [-1, 1).
Signal Noise(double seconds, tools::Random& random);

enum class Wave { Sine, Saw, Square };
// An oscillator following `frequency` (Hz); band-limited edges for saw and square.
Signal Tone(double seconds, const Curve& frequency, Wave wave = Wave::Sine);

enum class Pass { Low, High, Band };
// A two-pole resonant filter whose corner (or centre) follows `frequency` (Hz); `q` is its
// sharpness (0.707 flat, higher rings).
void Filter(Signal& signal, Pass pass, const Curve& frequency, double q = 0.707);
void Filter(Signal& signal, Pass pass, double frequency, double q = 0.707);
// Sum of band-pass copies of `signal`: a vowel or a nasal tract. Each formant: centre (Hz,
// over time), bandwidth (Hz) and gain.
struct Formant {
  Curve centre;
  double bandwidth;
  double gain;
};
Signal Formants(const Signal& signal, const std::vector<Formant>& formants);

// Multiplies every sample by `gain` at its time.
void Shape(Signal& signal, const Curve& gain);
// Adds `what` times `gain` into `into`, starting `at` seconds in; `into` grows to fit.
void Mix(Signal& into, const Signal& what, double at, double gain = 1.0);
// Rounds off peaks: more `drive` is louder and harder.
void SoftClip(Signal& signal, double drive);
// Scales so the highest peak is `peakDb` below full scale (0 dB).
void Normalise(Signal& signal, double peakDb);
// Fades in and out over the given seconds, so the sound starts and ends at silence.
void Fade(Signal& signal, double in, double out);

// A struck envelope: rises linearly over `attack`, then dies away with time constant `decay`.
double Hit(double t, double attack, double decay);
// A held envelope: rises over `attack`, holds, and falls over `release` to end at `length`;
// smooth at every corner.
double Swell(double t, double attack, double length, double release);
// Eases from `from` to `to` between times `t0` and `t1`, holding outside them.
double Glide(double t, double t0, double t1, double from, double to);

}  // namespace soundgen
