#pragma once
// Small building blocks for the synthesised sounds: a mono sample buffer that
// can wrap around (for seamless loops), a deterministic noise source, filters
// and a few instruments. Times are in seconds, pitches in MIDI note numbers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace media {

constexpr double kPi = 3.14159265358979323846;

double midiHz(double note);

// The same seed always gives the same numbers (no library generator, whose
// sequence may differ between standard libraries).
class Noise {
public:
    explicit Noise(uint64_t seed) : _s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double uniform();                       // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double white() { return 2 * uniform() - 1; }

private:
    uint64_t _s;
};

// A biquad filter (the usual cookbook forms).
class Biquad {
public:
    static Biquad bandPass(double rate, double hz, double q);
    static Biquad lowPass(double rate, double hz, double q = 0.707);
    static Biquad highPass(double rate, double hz, double q = 0.707);
    float operator()(float x);

private:
    static Biquad make(double b0, double b1, double b2, double a0, double a1, double a2);
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

class Track {
public:
    // `loop`: what is written past the end comes back in at the start, so the
    // track repeats without a seam.
    Track(int rate, double seconds, bool loop);
    int rate() const { return _rate; }
    size_t size() const { return _s.size(); }
    long at(double t) const { return static_cast<long>(t * _rate); }
    void add(long index, float v);
    std::vector<float>& samples() { return _s; }

    // Scales the peak to `peak` after a gentle saturation.
    void finish(float peak);

private:
    int _rate;
    bool _loop;
    std::vector<float> _s;
};

// Instruments: each adds one note to the track.
void bell(Track& t, double start, double len, double note, double vel);        // bright FM bell
void pluck(Track& t, double start, double len, double note, double vel);       // soft keys
void pad(Track& t, double start, double len, double note, double vel);         // warm held chord tone
void brass(Track& t, double start, double len, double note, double vel);       // punchy stab
void bass(Track& t, double start, double len, double note, double vel);
void kick(Track& t, double start, double vel);
void snare(Track& t, double start, double vel, uint64_t seed);
void hat(Track& t, double start, double vel, double decay, uint64_t seed);
void tick(Track& t, double start, double hz, double vel);                      // clock tick / woodblock

}  // namespace media
