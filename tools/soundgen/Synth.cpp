/*
 * Makes and reshapes sounds held as plain vectors of samples, where a sample's index divided by
 * kRate is its time in seconds. Noise and Tone create raw material, Filter, Formants and Shape
 * colour it, and Mix layers it into a longer signal. Curves are evaluated afresh at each sample,
 * so pitch, corner and gain can move smoothly. Filter memory lives in a local Biquad, so each call
 * starts from rest.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// PolyBLEP: the correction that takes the alias out of a hard edge at phase 0.
double Blep(double phase, double step) {
  // Phase runs over [0, 1) and step is the phase advance per sample, so only the samples next to
  // the edge are changed. At phase 0 this gives -1, which lifts a saw's -1 to 0, the middle of its
  // jump. A step of 0 matches neither branch, so nothing divides by zero.
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// Direct-form biquad with the cookbook coefficients, recomputed when the corner moves.
class Biquad {
 public:
  void Set(Pass pass, double frequency, double q) {
    // The corner stays between 10 Hz and 9922.5 Hz, below half the sample rate, whatever a moving
    // curve asks for.
    const double f = std::clamp(frequency, 10.0, 0.45 * kRate);
    const double w = 2.0 * std::numbers::pi * f / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    switch (pass) {
      case Pass::Low:
        b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0;
        break;
      case Pass::High:
        b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0;
        break;
      case Pass::Band:
        b0 = alpha, b1 = 0.0, b2 = -alpha;
        break;
    }
    // Dividing by a0 here spares Step a division per sample; in the band case it also makes the
    // gain at the centre exactly 1.
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2.0 * c / a0, a2_ = (1.0 - alpha) / a0;
  }
  double Step(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must shift first, or both history slots would hold the newest sample.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  // Set leaves this history alone, so a corner can move at every sample without restarting the
  // filter.
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace

std::size_t SampleCount(double seconds) {
  // Rounds to the nearest sample and treats negative times as 0: 0.2 s gives 4410.
  return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kRate));
}

double TimeOf(std::size_t sample) { return static_cast<double>(sample) / kRate; }

Signal Silence(double seconds) { return Signal(SampleCount(seconds), 0.0); }

Signal Noise(double seconds, tools::Random& random) {
  Signal out(SampleCount(seconds));
  for (double& sample : out) {
    sample = random.Signed();
  }
  return out;
}

Signal Tone(double seconds, const Curve& frequency, Wave wave) {
  Signal out(SampleCount(seconds));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double step = std::clamp(frequency(TimeOf(i)) / kRate, 0.0, 0.49);
    switch (wave) {
      case Wave::Sine:
        out[i] = std::sin(2.0 * std::numbers::pi * phase);
        break;
      case Wave::Saw:
        out[i] = 2.0 * phase - 1.0 - Blep(phase, step);
        break;
      case Wave::Square:
        // A square has two edges: the rise at phase 0 and the fall at 0.5, which is corrected by
        // shifting the phase half a cycle.
        out[i] = (phase < 0.5 ? 1.0 : -1.0) + Blep(phase, step) -
                 Blep(std::fmod(phase + 0.5, 1.0), step);
        break;
    }
    // Adding up steps, rather than multiplying time by frequency, keeps the wave continuous while
    // the pitch changes.
    phase += step;
    phase -= std::floor(phase);
  }
  return out;
}

void Filter(Signal& signal, Pass pass, const Curve& frequency, double q) {
  Biquad biquad;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    biquad.Set(pass, frequency(TimeOf(i)), q);
    signal[i] = biquad.Step(signal[i]);
  }
}

void Filter(Signal& signal, Pass pass, double frequency, double q) {
  Biquad biquad;
  biquad.Set(pass, frequency, q);
  for (double& sample : signal) {
    sample = biquad.Step(sample);
  }
}

Signal Formants(const Signal& signal, const std::vector<Formant>& formants) {
  Signal out(signal.size(), 0.0);
  for (const Formant& formant : formants) {
    Biquad biquad;
    for (std::size_t i = 0; i < signal.size(); ++i) {
      const double centre = formant.centre(TimeOf(i));
      // Sharpness is centre over bandwidth, so 350 Hz with a width of 150 gives about 2.33. Each
      // formant filters the untouched input, so they act side by side, not in a chain.
      biquad.Set(Pass::Band, centre, centre / formant.bandwidth);
      out[i] += formant.gain * biquad.Step(signal[i]);
    }
  }
  return out;
}

void Shape(Signal& signal, const Curve& gain) {
  for (std::size_t i = 0; i < signal.size(); ++i) {
    signal[i] *= gain(TimeOf(i));
  }
}

void Mix(Signal& into, const Signal& what, double at, double gain) {
  const std::size_t start = SampleCount(at);
  // The target grows but never shrinks, so callers that need an exact length resize afterwards.
  if (into.size() < start + what.size()) {
    into.resize(start + what.size(), 0.0);
  }
  for (std::size_t i = 0; i < what.size(); ++i) {
    into[start + i] += gain * what[i];
  }
}

void SoftClip(Signal& signal, double drive) {
  // The scale maps an input of 1 back to 1 while quieter samples rise: with drive 2, 0.5 becomes
  // about 0.79.
  const double scale = 1.0 / std::tanh(drive);
  for (double& sample : signal) {
    sample = scale * std::tanh(drive * sample);
  }
}

void Normalise(Signal& signal, double peakDb) {
  double peak = 0.0;
  for (double sample : signal) {
    peak = std::max(peak, std::abs(sample));
  }
  // Silence has no peak to scale by and is left as it is.
  if (peak > 0.0) {
    const double gain = std::pow(10.0, -peakDb / 20.0) / peak;
    for (double& sample : signal) {
      sample *= gain;
    }
  }
}

void Fade(Signal& signal, double in, double out) {
  const double length = TimeOf(signal.size());
  Shape(signal, [&](double t) {
    const double rise = in > 0.0 ? std::min(1.0, t / in) : 1.0;
    const double fall = out > 0.0 ? std::clamp((length - t) / out, 0.0, 1.0) : 1.0;
    return rise * fall;
  });
}

double Hit(double t, double attack, double decay) {
  if (t < 0.0) {
    return 0.0;
  }
  if (t < attack) {
    return t / attack;
  }
  return std::exp(-(t - attack) / decay);
}

double Swell(double t, double attack, double length, double release) {
  auto smooth = [](double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
  };
  // Multiplying the two ramps lets them overlap: if attack and release together exceed the length,
  // the envelope never reaches 1.
  return smooth(t / attack) * smooth((length - t) / release);
}

double Glide(double t, double t0, double t1, double from, double to) {
  const double x = std::clamp((t - t0) / (t1 - t0), 0.0, 1.0);
  return from + (to - from) * x * x * (3.0 - 2.0 * x);
}

}  // namespace soundgen
