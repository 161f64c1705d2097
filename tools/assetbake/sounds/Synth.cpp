/*
 * Mixes synthesised instruments into a track of float samples. Each instrument is a formula of the
 * time since its start, which render() evaluates sample by sample and adds through Track::add, so
 * overlapping sounds sum. Noise and Biquad supply repeatable noise and filtering. Track::finish
 * shapes and scales the whole mix, so it belongs after the last note.
 */
#include "sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace media {

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double Noise::uniform() {
    _s ^= _s >> 12;
    _s ^= _s << 25;
    _s ^= _s >> 27;
    // The top 53 bits divided by 2 to the 53 give a value from 0 up to but not including 1. A
    // state of zero would stay zero through the shifts.
    return static_cast<double>((_s * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
}

Biquad Biquad::bandPass(double rate, double hz, double q) {
    // hz must lie below half the rate. At hz itself the gain is 1 whatever q is; a higher q only
    // narrows the band.
    const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return make(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}
Biquad Biquad::lowPass(double rate, double hz, double q) {
    const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}
Biquad Biquad::highPass(double rate, double hz, double q) {
    const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::make(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f._b0 = b0 / a0;
    f._b1 = b1 / a0;
    f._b2 = b2 / a0;
    f._a1 = a1 / a0;
    f._a2 = a2 / a0;
    return f;
}

// The output depends on the last two inputs and outputs, so one filter serves one stream, fed in
// order.
float Biquad::operator()(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

Track::Track(int rate, double seconds, bool loop)
    : _rate(rate), _loop(loop), _s(static_cast<size_t>(std::llround(seconds * rate)), 0.0f) {}

void Track::add(long index, float v) {
    const long n = static_cast<long>(_s.size());
    // A looping track wraps: with 100 samples, 105 lands on 5 and -3 on 97. The second modulo is
    // there because % keeps the minus sign. Without looping, what falls outside is dropped.
    if (_loop) index = ((index % n) + n) % n;
    else if (index < 0 || index >= n) return;
    _s[static_cast<size_t>(index)] += v;
}

void Track::finish(float peak) {
    float m = 0;
    for (float v : _s) m = std::max(m, std::fabs(v));
    // A silent or empty track is left alone, as the next step would divide by zero.
    if (m <= 0) return;
    // Soft saturation above the average level keeps peaks round, then scale.
    const float drive = 1.2f / m;
    float m2 = 0;
    // The loudest sample becomes tanh(1.2) = 0.83 and one at half its level tanh(0.6) = 0.54, so
    // quieter parts gain against the peaks. Dividing by m2 then brings the loudest to peak.
    for (float& v : _s) {
        v = std::tanh(v * drive);
        m2 = std::max(m2, std::fabs(v));
    }
    for (float& v : _s) v *= peak / m2;
    if (!_loop) {  // a sound that starts on a transient still starts without a click
        // The ramp lasts 2 ms, 88 samples at 44100 Hz. In a loop it would put a dip at the seam.
        const size_t ramp = std::min(_s.size(), static_cast<size_t>(_rate / 500));
        for (size_t i = 0; i < ramp; ++i) _s[i] *= static_cast<float>(i) / ramp;
    }
}

namespace {

// Attack-decay envelope with a release at the note's end.
double envelope(double t, double len, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    double e;
    // A linear rise to 1, then a decay towards sustain. The release multiplies whatever level the
    // note has at len, so there is no jump even if the attack isn't over.
    if (t < attack) e = t / attack;
    else e = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    if (t > len) e *= std::exp(-(t - len) / release);
    return e;
}

template <typename Fn>
void render(Track& tr, double start, double total, Fn fn) {
    const long s0 = tr.at(start), n = static_cast<long>(total * tr.rate());
    // fn is called once per sample in order of time; the noise and filters in snare() and hat()
    // rely on that.
    for (long i = 0; i < n; ++i) tr.add(s0 + i, static_cast<float>(fn(static_cast<double>(i) / tr.rate())));
}

}  // namespace

void bell(Track& tr, double start, double len, double note, double vel) {
    const double f = midiHz(note);
    render(tr, start, len + 1.2, [&](double t) {
        const double env = envelope(t, len, 0.003, 0.35, 0.0, 0.25);
        const double index = 2.2 * std::exp(-t * 6);
        const double mod = std::sin(2 * kPi * f * 3.5 * t) * index;
        return vel * env * (std::sin(2 * kPi * f * t + mod) + 0.25 * std::sin(2 * kPi * f * 2 * t) * std::exp(-t * 8));
    });
}

void pluck(Track& tr, double start, double len, double note, double vel) {
    const double f = midiHz(note);
    render(tr, start, len + 0.6, [&](double t) {
        const double env = envelope(t, len, 0.004, 0.25, 0.15, 0.12);
        double v = 0;
        for (int h = 1; h <= 5; ++h) v += std::sin(2 * kPi * f * h * t) * std::exp(-t * 3.0 * h) / h;
        return vel * env * v;
    });
}

void pad(Track& tr, double start, double len, double note, double vel) {
    const double f = midiHz(note);
    render(tr, start, len + 0.8, [&](double t) {
        const double env = envelope(t, len, 0.18, 1.0, 0.8, 0.3);
        double v = 0;
        for (int h = 1; h <= 6; ++h) {
            const double a = 1.0 / (h * h * 0.7 + 0.3);
            // The two copies, 0.3% sharp and flat, beat slowly: 441.32 against 438.68 Hz for a 440
            // Hz note, 2.6 times a second.
            v += a * (std::sin(2 * kPi * f * 1.003 * h * t) + std::sin(2 * kPi * f * 0.997 * h * t + h));
        }
        return vel * env * v * 0.5;
    });
}

void brass(Track& tr, double start, double len, double note, double vel) {
    const double f = midiHz(note);
    render(tr, start, len + 0.3, [&](double t) {
        const double env = envelope(t, len, 0.012, 0.12, 0.55, 0.06);
        // The twelfth harmonic has a factor of 0.37 at the start and nears 0.02 later, so the
        // attack is the brightest part.
        const double bright = 3 + 9 * std::exp(-t * 10);
        double v = 0;
        for (int h = 1; h <= 12; ++h) v += std::sin(2 * kPi * f * h * t) * std::exp(-h / bright) / std::sqrt(h);
        return vel * env * v * 0.45;
    });
}

void bass(Track& tr, double start, double len, double note, double vel) {
    const double f = midiHz(note);
    render(tr, start, len + 0.2, [&](double t) {
        const double env = envelope(t, len, 0.005, 0.3, 0.5, 0.04);
        const double v = std::sin(2 * kPi * f * t) + 0.35 * std::sin(2 * kPi * 2 * f * t) * std::exp(-t * 6) +
                         0.15 * std::sin(2 * kPi * 3 * f * t) * std::exp(-t * 9);
        return vel * env * v;
    });
}

void kick(Track& tr, double start, double vel) {
    render(tr, start, 0.35, [&](double t) {
        // The phase is the integral of a pitch that falls from 120 Hz towards 45 Hz; multiplying
        // the momentary pitch by t would give a different sweep.
        const double phase = 2 * kPi * (45 * t + (120 - 45) * (1 - std::exp(-t * 30)) / 30);
        return vel * std::exp(-t * 9) * std::sin(phase);
    });
}

void snare(Track& tr, double start, double vel, uint64_t seed) {
    Noise n(seed);
    Biquad hp = Biquad::highPass(tr.rate(), 1200);
    render(tr, start, 0.25, [&](double t) {
        return vel * (0.7 * hp(static_cast<float>(n.white())) * std::exp(-t * 18) +
                      0.4 * std::sin(2 * kPi * 190 * t) * std::exp(-t * 30));
    });
}

void hat(Track& tr, double start, double vel, double decay, uint64_t seed) {
    Noise n(seed);
    // The cap keeps the cutoff below half the rate; at 44100 Hz the 7000 applies.
    Biquad hp = Biquad::highPass(tr.rate(), std::min(7000.0, tr.rate() * 0.3));
    render(tr, start, decay * 6, [&](double t) { return vel * hp(static_cast<float>(n.white())) * std::exp(-t / decay); });
}

void tick(Track& tr, double start, double hz, double vel) {
    // At 60 ms the decay has reached exp(-5.4), under 1%, so the cut isn't heard as a step.
    render(tr, start, 0.06, [&](double t) {
        return vel * std::exp(-t * 90) * (std::sin(2 * kPi * hz * t) + 0.4 * std::sin(2 * kPi * hz * 2.7 * t));
    });
}

}  // namespace media
