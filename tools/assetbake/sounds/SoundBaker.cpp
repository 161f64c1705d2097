// Bakes every sound of the game from code: two looping music beds, two timed
// tension cues, short stings and synthesised crowds. Each sound is rendered
// and encoded on its own thread; the bytes never depend on the thread order.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Baker.h"
#include "sounds/OggEncoder.h"
#include "sounds/Synth.h"

namespace {

using namespace media;

constexpr int kRate = 44100;

// ---------- music beds ----------

struct Note {
    // Both are in beats, not seconds. A note written in a bar counts its beat from that bar, and
    // phrase() turns it into beats from the song's start.
    double beat, len;
    int midi;
};

struct Chord {
    int root;  // MIDI note of the chord's root (bass octave)
    bool minor;
};

// Root, third and fifth as MIDI notes: the third is 3 semitones up in a minor chord and 4 in a
// major one, so {45, true} gives 45, 48, 52.
std::vector<int> chordTones(const Chord& c) { return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7}; }

struct Song {
    double bpm;
    std::vector<Chord> bars;    // one chord per bar, 4/4
    std::vector<Note> melody;   // beats from the song's start
};

double beatSeconds(const Song& s) { return 60.0 / s.bpm; }

// A melody written bar by bar as (beat within bar, length, note) triples.
std::vector<Note> phrase(int firstBar, std::initializer_list<std::initializer_list<Note>> bars) {
    std::vector<Note> out;
    int bar = firstBar;
    for (auto& b : bars) {
        // Each note is copied, as the list's own elements are const. Beat 1.5 of bar 8 becomes 4 *
        // 8 + 1.5 = 33.5, and an empty bar still moves the count on.
        for (Note n : b) {
            n.beat += 4.0 * bar;
            out.push_back(n);
        }
        ++bar;
    }
    return out;
}

// A 16-bar tune: seven bars played twice, each pass closed by its own bar.
using Bars = std::initializer_list<std::initializer_list<Note>>;
// The first pass fills bars 0 to 6 and ends in bar 7, the second fills 8 to 14 and ends in 15. The
// first argument must hold seven bars, or it would leave a gap before its ending or overlap it.
std::vector<Note> twoPasses(Bars seven, Bars firstEnding, Bars secondEnding) {
    std::vector<Note> out;
    for (int pass = 0; pass < 2; ++pass) {
        auto body = phrase(pass * 8, seven), end = phrase(pass * 8 + 7, pass == 0 ? firstEnding : secondEnding);
        out.insert(out.end(), body.begin(), body.end());
        out.insert(out.end(), end.begin(), end.end());
    }
    return out;
}

// The title theme: a bright, driving fanfare with brass stabs.
std::vector<float> titleTheme() {
    const Chord C{48, false}, G{43, false}, Am{45, true}, F{41, false};
    Song s{128, {C, G, Am, F, C, G, F, G, C, G, Am, F, C, G, F, G}, {}};
    const Bars a{
        {{0, .5, 79}, {.5, .5, 84}, {1, .5, 83}, {1.5, 1.5, 79}, {3, 1, 76}},
        {{0, .5, 74}, {.5, .5, 79}, {1, 1, 83}, {2, .5, 81}, {2.5, 1.5, 79}},
        {{0, .5, 76}, {.5, .5, 81}, {1, 1, 84}, {2, .5, 83}, {2.5, .5, 81}, {3, 1, 76}},
        {{0, 1, 77}, {1, .5, 81}, {1.5, 1.5, 84}, {3, 1, 86}},
        {{0, .5, 76}, {.5, .5, 79}, {1, 1.5, 84}, {2.5, .5, 88}, {3, 1, 86}},
        {{0, 1, 83}, {1, 1, 79}, {2, 1, 86}, {3, 1, 83}},
        {{0, .5, 81}, {.5, .5, 84}, {1, 1, 89}, {2, .5, 88}, {2.5, .5, 84}, {3, 1, 81}},
    };
    s.melody = twoPasses(a, {{{0, 1.5, 83}, {1.5, .5, 86}, {2, 2, 79}}}, {{{0, 1, 79}, {1, 1, 83}, {2, 1, 86}, {3, 1, 91}}});
    const double b = beatSeconds(s);
    // Sixteen bars of four beats at 128 bpm last exactly 30 s. The track loops, so the tails of
    // the last notes wrap round to the start instead of being cut at the seam.
    Track t(kRate, b * 4 * s.bars.size(), true);
    // Every noise hit takes the next seed, so hits differ from one another but come out the same
    // on each run.
    uint64_t seed = 1;
    for (size_t bar = 0; bar < s.bars.size(); ++bar) {
        const double t0 = bar * 4 * b;
        const Chord& c = s.bars[bar];
        for (int e = 0; e < 8; ++e)  // eighth-note octave bass
            bass(t, t0 + e * b / 2, b / 2 * 0.8, c.root - 12 + (e % 2 ? 12 : 0), 0.55);
        for (double stab : {0.0, 1.5, 3.0})  // brass stabs
            for (int n : chordTones(c)) brass(t, t0 + stab * b, b * 0.35, n + 12, 0.16);
        for (int n : chordTones(c)) pad(t, t0, 4 * b, n + 24, 0.05);
        for (int beat = 0; beat < 4; ++beat) {
            kick(t, t0 + beat * b, 0.75);
            if (beat % 2) snare(t, t0 + beat * b, 0.4, seed++);
            hat(t, t0 + beat * b, 0.12, 0.02, seed++);
            hat(t, t0 + (beat + 0.5) * b, 0.18, 0.06, seed++);
        }
    }
    for (const Note& n : s.melody) {
        bell(t, n.beat * b, n.len * b * 0.9, n.midi, 0.28);
        brass(t, n.beat * b, n.len * b * 0.85, n.midi - 12, 0.10);
    }
    // This has to follow the last note, since it shapes and scales the whole mix by its loudest
    // sample.
    t.finish(0.8f);
    return t.samples();
}

// The menu bed: relaxed and friendly, plucked arpeggios under a bell tune.
std::vector<float> menuLoop() {
    const Chord F{41, false}, Dm{38, true}, Bb{46, false}, C{36, false}, Am{45, true};
    Song s{112, {F, Dm, Bb, C, F, Am, Bb, C, F, Dm, Bb, C, F, Am, Bb, C}, {}};
    const Bars a{
        {{0, 1, 69}, {1, 1, 72}, {2, 1.5, 77}, {3.5, .5, 76}},
        {{0, 1.5, 74}, {1.5, .5, 69}, {2, 2, 77}},
        {{0, 1, 74}, {1, .5, 72}, {1.5, .5, 70}, {2, 2, 74}},
        {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 76}},
        {{0, 1, 77}, {1, .5, 76}, {1.5, .5, 72}, {2, 2, 69}},
        {{0, 1, 72}, {1, 1, 76}, {2, 2, 69}},
        {{0, 1, 70}, {1, 1, 74}, {2, 1, 77}, {3, 1, 74}},
    };
    s.melody = twoPasses(a, {{{0, 1.5, 76}, {1.5, .5, 79}, {2, 2, 72}}}, {{{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 76}}});
    const double b = beatSeconds(s);
    Track t(kRate, b * 4 * s.bars.size(), true);
    uint64_t seed = 100;
    for (size_t bar = 0; bar < s.bars.size(); ++bar) {
        const double t0 = bar * 4 * b;
        const Chord& c = s.bars[bar];
        auto tones = chordTones(c);
        bass(t, t0, b * 1.4, c.root, 0.6);
        bass(t, t0 + 1.5 * b, b * 0.4, c.root + 7, 0.4);
        bass(t, t0 + 2 * b, b * 1.4, c.root, 0.55);
        for (int n : tones) pad(t, t0, 4 * b, n + 24, 0.06);
        for (int e = 0; e < 8; ++e) {
            // The figure climbs the chord and comes back twice per bar, with the fifth at steps 2
            // and 6 lifted an octave. Over F it begins 65, 69, 84, 69.
            const int idx[] = {0, 1, 2, 1, 0, 1, 2, 1};
            pluck(t, t0 + e * b / 2, b / 2, tones[idx[e]] + 24 + (e == 2 || e == 6 ? 12 : 0), 0.16);
        }
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0) kick(t, t0 + beat * b, 0.55);
            else snare(t, t0 + beat * b, 0.22, seed++);
            for (int q = 0; q < 4; ++q) hat(t, t0 + (beat + q / 4.0) * b, q == 2 ? 0.09 : 0.05, 0.025, seed++);
        }
    }
    for (const Note& n : s.melody) bell(t, n.beat * b, n.len * b * 0.9, n.midi, 0.3);
    t.finish(0.75f);
    return t.samples();
}

// ---------- timed tension cues ----------

struct Tension {
    double length;   // seconds of audio
    // Must come before length; the time between them is the tail in which the hit rings out.
    double hitAt;    // the closing hit, when the turn's time is up
    int root;        // MIDI root of the bass pulse
    double bpm;
    bool ostinato;   // a plucked chromatic figure over the pulse
    uint64_t seed;
};

std::vector<float> tensionBed(const Tension& p) {
    Track t(kRate, p.length, false);
    const double b = 60.0 / p.bpm;
    uint64_t seed = p.seed;
    // The fraction is dropped, so no beat runs past the hit. At 120 bpm and 30 s there are 60
    // beats; at 100 bpm and 31 s, 51.67 becomes 51 and the last one starts at 30 s.
    const int beats = static_cast<int>(p.hitAt / b);
    for (int i = 0; i < beats; ++i) {
        const double at = i * b, progress = at / p.hitAt;  // 0 at the start, 1 at the hit
        // In the last 8 s the ticks double and extra hats fill in. With the hit at 30 s and
        // half-second beats this begins at 22.5 s, as 22 s is exactly 8 s away and doesn't count.
        const bool lastStretch = p.hitAt - at < 8;
        tick(t, at, i % 2 ? 1700 : 2300, 0.35);
        if (lastStretch) tick(t, at + b / 2, 2000, 0.25);
        for (int e = 0; e < 2; ++e) bass(t, at + e * b / 2, b / 2 * 0.7, p.root, 0.35 + 0.35 * progress);
        if (i % 4 == 0) kick(t, at, 0.5 + 0.3 * progress);
        if (progress > 0.5 && i % 2) hat(t, at, 0.12, 0.03, seed++);
        if (lastStretch)
            for (int q = 1; q < 4; q += 2) hat(t, at + q * b / 4, 0.1, 0.02, seed++);
        if (p.ostinato) {
            const int fig[] = {0, 1, 3, 1};
            pluck(t, at, b * 0.5, p.root + 24 + fig[i % 4], 0.12 + 0.1 * progress);
        }
    }
    // A held chord that climbs a semitone every few bars.
    const double step = 4 * b * 2;
    // A step is 8 beats, or 4 s at 120 bpm. With the hit at 30 s, chords start at 0, 4 and so on
    // to 28, and the last is held for only 2 s. The 0.01 margin avoids a sliver of a chord when a
    // step ends right at the hit.
    for (double at = 0; at + 0.01 < p.hitAt; at += step) {
        const int rise = static_cast<int>(at / step);
        for (int n : {0, 7, 12}) pad(t, at, std::min(step, p.hitAt - at), p.root + 12 + rise + n, 0.05 + 0.004 * rise);
    }
    // The closing hit and its ringing tail.
    kick(t, p.hitAt, 1.0);
    for (int n : {0, 3, 7, 12}) brass(t, p.hitAt, 0.5, p.root + 12 + n, 0.25);
    {
        Noise n(seed++);
        Biquad hp = Biquad::highPass(kRate, 3000);
        const long s0 = t.at(p.hitAt), len = t.at(p.length - p.hitAt);
        for (long i = 0; i < len; ++i)
            t.add(s0 + i, 0.25f * hp(static_cast<float>(n.white())) *
                              static_cast<float>(std::exp(-static_cast<double>(i) / kRate / 0.9)));
    }
    t.finish(0.8f);
    // The cue ends in silence.
    auto& v = t.samples();
    // The fade comes after finish(), which would otherwise reshape it with the rest. i counts back
    // from the end: the last sample is multiplied by 0, and the gain nears 1 half a second
    // earlier.
    const size_t fade = kRate / 2;
    for (size_t i = 0; i < fade && i < v.size(); ++i) v[v.size() - 1 - i] *= static_cast<float>(i) / fade;
    return v;
}

// ---------- stings ----------

// A buzzy tone of harmonics up to the Nyquist limit, with a pitch curve.
void buzz(Track& t, double start, double len, std::function<double(double)> hz, double vel, double tremolo) {
    // The phase is summed sample by sample, so the wave stays continuous while hz changes; the
    // sine of frequency times time would jump whenever the frequency moved.
    double phase = 0;
    const long s0 = t.at(start), n = t.at(len);
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate, f = hz(time);
        phase += 2 * kPi * f / kRate;
        double v = 0;
        // Harmonics stop at 30 or at 17640 Hz, below half the sample rate, whichever comes first,
        // so none folds back as a false tone. A 104 Hz tone uses all 30, up to 3120 Hz.
        for (int h = 1; h * f < kRate / 2.5 && h <= 30; ++h) v += std::sin(phase * h) / h;
        // A 10 ms rise and a 60 ms fall soften both ends. The last factor swings between 1 - 2 *
        // tremolo and 1 at 8 Hz: 0.5 to 1 for a tremolo of 0.25.
        const double env = std::min(1.0, time / 0.01) * std::min(1.0, (len - time) / 0.06) *
                           (1 - tremolo + tremolo * std::sin(2 * kPi * 8 * time));
        t.add(s0 + i, static_cast<float>(vel * env * v));
    }
}

std::vector<float> question() {
    Track t(kRate, 1.6, false);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) bell(t, i * 0.08, 0.25, notes[i], 0.35);
    for (int n : {72, 76, 79}) pad(t, 0.35, 0.5, n, 0.08);
    bell(t, 0.4, 0.6, 96, 0.2);
    t.finish(0.7f);
    return t.samples();
}

std::vector<float> correct() {
    Track t(kRate, 0.9, false);
    bell(t, 0, 0.12, 84, 0.45);
    bell(t, 0.1, 0.35, 91, 0.5);
    pluck(t, 0.1, 0.3, 79, 0.2);
    t.finish(0.7f);
    return t.samples();
}

std::vector<float> wrong() {
    Track t(kRate, 0.7, false);
    // Two tones 6 Hz apart beat against each other, which makes the sound rough. They slide down
    // to 97 and 92 Hz over the half second.
    buzz(t, 0, 0.5, [](double s) { return 104 - 14 * s; }, 0.3, 0.0);
    buzz(t, 0, 0.5, [](double s) { return 98 - 12 * s; }, 0.3, 0.0);
    t.finish(0.65f);
    return t.samples();
}

std::vector<float> timeOut() {
    Track t(kRate, 1.2, false);
    auto fall = [](double base) {
        // The inner function copies base, since it is called after fall() has returned. The pitch
        // holds for 0.6 s, then drops 4 semitones a second, about 1.4 by the end at 0.95 s.
        return [base](double s) { return s < 0.6 ? base : base * std::pow(2.0, -(s - 0.6) * 4 / 12); };
    };
    buzz(t, 0, 0.95, fall(185), 0.3, 0.25);
    buzz(t, 0, 0.95, fall(233), 0.25, 0.25);
    kick(t, 0, 0.6);
    t.finish(0.7f);
    return t.samples();
}

std::vector<float> moneyWin() {
    Track t(kRate, 1.4, false);
    // One generator feeds the burst and then the bells, so a longer burst would also change which
    // notes are picked and when.
    Noise n(7);
    {
        Biquad bp = Biquad::bandPass(kRate, 4500, 1.2);
        for (long i = 0; i < t.at(0.07); ++i)
            t.add(i, 0.5f * bp(static_cast<float>(n.white())) * static_cast<float>(std::exp(-i / (kRate * 0.02))));
    }
    bell(t, 0.06, 0.4, 96, 0.35);
    bell(t, 0.06, 0.4, 100, 0.3);
    const int scale[] = {96, 98, 100, 103, 105, 108};
    double at = 0.15;
    for (int i = 0; i < 9; ++i) {
        bell(t, at, 0.08, scale[static_cast<int>(n.uniform() * 6)], 0.22 - i * 0.015);
        at += n.range(0.045, 0.08);
    }
    t.finish(0.7f);
    return t.samples();
}

std::vector<float> moneySpend() {
    Track t(kRate, 0.6, false);
    bell(t, 0, 0.06, 96, 0.35);
    bell(t, 0.07, 0.12, 91, 0.35);
    Noise n(9);
    Biquad bp = Biquad::bandPass(kRate, 2500, 2);
    for (long i = 0; i < t.at(0.25); ++i) {
        const double s = static_cast<double>(i) / kRate;
        t.add(t.at(0.05) + i, 0.3f * bp(static_cast<float>(n.white())) * static_cast<float>(std::sin(kPi * s / 0.25)));
    }
    t.finish(0.6f);
    return t.samples();
}

// ---------- crowds ----------

struct Vowel {
    double f1, f2;
};

struct Crowd {
    double length;
    bool cheer;        // cheering, or a disappointed "aww"
    int voices;
    int claps;
    int whistles;
    uint64_t seed;
};

// A sawtooth whose jump is smoothed over one sample (little aliasing, cheap).
double polyBlepSaw(double phase, double step) {
    // phase must lie in [0, 1), and step is its advance per sample. The plain ramp jumps from 1 to
    // -1 at the wrap; the two corrections bring both sides to 0 there: -1 + 1 at phase 0, and 1 -
    // 1 just before phase 1.
    double v = 2 * phase - 1;
    if (phase < step) {
        const double t = phase / step;
        v -= t + t - t * t - 1;
    } else if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        v -= t * t + t + t + 1;
    }
    return v;
}

// One voice: a band-limited sawtooth through two moving formant filters.
void voice(Track& t, Noise& rng, const Crowd& c) {
    // The draws come from the crowd's shared generator, so adding, removing or moving one changes
    // this voice and everything after it. This one picks the pitch range: 35% low, 45% middle, 20%
    // high.
    const double kind = rng.uniform();
    const double f0 = kind < 0.35 ? rng.range(95, 150) : kind < 0.8 ? rng.range(180, 290) : rng.range(280, 400);
    const double start = rng.range(0, c.cheer ? 0.35 : 0.25);
    // The voice ends at least 0.2 s before the track does. A crowd must be long enough to keep the
    // upper bound above the lower one.
    const double dur = rng.range(c.length * 0.45, c.length - start - 0.2);
    const double attack = rng.range(0.06, 0.25);
    const Vowel cheerVowels[] = {{800, 1250}, {600, 1900}, {380, 900}};
    Vowel from, to;
    double glide;  // semitones over the voice
    if (c.cheer) {
        from = cheerVowels[static_cast<int>(rng.uniform() * 3)];
        to = from;
        glide = rng.range(-1, 6);
    } else {
        from = {720, 1150};
        to = {480, 850};
        glide = -rng.range(4, 9);
    }
    const double vibHz = rng.range(4.5, 7), vibDepth = rng.range(0.006, 0.02), vel = rng.range(0.5, 1.0);
    Biquad b1, b2;
    double phase = rng.uniform();
    const long s0 = t.at(start), n = t.at(dur);
    for (long i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / kRate, u = s / dur;
        if (i % 64 == 0) {  // formants move with the vowel
            b1 = Biquad::bandPass(kRate, from.f1 + (to.f1 - from.f1) * u, 5);
            b2 = Biquad::bandPass(kRate, from.f2 + (to.f2 - from.f2) * u, 7);
        }
        // In semitones. A cheer rises by glide within 0.3 s while sagging 1.5 over its whole
        // length; an "aww" starts 2 above its base and falls faster and faster to glide. With a
        // glide of -6 it is at -0.5 halfway and at -6 at the end.
        const double contour = c.cheer ? glide * std::min(1.0, s / 0.3) - 1.5 * u : glide * u * u + 2 * (1 - u);
        const double f = f0 * std::pow(2.0, contour / 12) * (1 + vibDepth * std::sin(2 * kPi * vibHz * s));
        phase += f / kRate;
        // Keeps the phase in the range that polyBlepSaw() expects.
        phase -= std::floor(phase);
        const double saw = polyBlepSaw(phase, f / kRate);
        const double env = std::min(1.0, s / attack) * std::min(1.0, (dur - s) / (dur * 0.4));
        const float src = static_cast<float>(saw * env * vel);
        t.add(s0 + i, 0.6f * b1(src) + 0.35f * b2(src));
    }
}

std::vector<float> crowd(const Crowd& c) {
    Track t(kRate, c.length, false);
    // One generator serves the voices, the room, the claps and the whistles in turn, so changing a
    // count in the recipe alters whatever is drawn afterwards.
    Noise rng(c.seed);
    for (int v = 0; v < c.voices; ++v) voice(t, rng, c);
    // The room: breathy noise that swells with the crowd.
    {
        Biquad bp = Biquad::bandPass(kRate, 1000, 0.8);
        const long n = static_cast<long>(t.size());
        for (long i = 0; i < n; ++i) {
            const double s = static_cast<double>(i) / kRate, u = s / c.length;
            // i stays below the track's size, so u stays below 1; a negative base under the power
            // 1.5 would give NaN.
            const double env = std::min(1.0, s / 0.2) * std::pow(1 - u, 1.5);
            t.add(i, static_cast<float>((c.cheer ? 0.9 : 0.5) * env) * bp(static_cast<float>(rng.white())));
        }
    }
    for (int k = 0; k < c.claps; ++k) {
        const double at = rng.range(0.15, c.length * 0.8);
        Biquad bp = Biquad::bandPass(kRate, rng.range(1100, 2400), 1.5);
        // Later claps are softer: one at half the length keeps half of its drawn strength.
        const double vel = rng.range(0.6, 1.6) * (1 - at / c.length);
        for (long i = 0; i < t.at(0.03); ++i)
            t.add(t.at(at) + i, static_cast<float>(vel * std::exp(-static_cast<double>(i) / (kRate * 0.006))) *
                                    bp(static_cast<float>(rng.white())));
    }
    for (int w = 0; w < c.whistles; ++w) {
        const double at = rng.range(0.2, c.length * 0.5), len = rng.range(0.4, 0.8), base = rng.range(1900, 2400);
        double phase = 0;
        for (long i = 0; i < t.at(len); ++i) {
            const double s = static_cast<double>(i) / kRate;
            // The pitch arcs up by a quarter and back, for instance from 2000 to 2500 Hz and down
            // again.
            phase += 2 * kPi * base * (1 + 0.25 * std::sin(kPi * s / len)) / kRate;
            t.add(t.at(at) + i, static_cast<float>(0.12 * std::sin(kPi * s / len) * std::sin(phase)));
        }
    }
    t.finish(0.7f);
    auto& v = t.samples();
    const size_t fade = kRate / 5;
    for (size_t i = 0; i < fade && i < v.size(); ++i) v[v.size() - 1 - i] *= static_cast<float>(i) / fade;
    return v;
}

// ---------- the list ----------

struct Recipe {
    const char* name;
    std::function<std::vector<float>()> render;
};

// The list is built once, on the first call. A sound's position also sets its stream serial, so
// inserting one in the middle changes the bytes of those that follow.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> r = {
        {"menu_loop", menuLoop},
        {"08_Zentorra", titleTheme},
        {"20second", [] { return tensionBed({36, 30, 50, 120, true, 2000}); }},
        {"30second", [] { return tensionBed({35, 31, 45, 100, false, 3000}); }},
        {"question", question},
        {"Correct_Answer_Correct_Answer", correct},
        {"Wrong_Answer_Wrong_Answer", wrong},
        {"Time_Out_Time_Out_B", timeOut},
        {"moneyWin", moneyWin},
        {"moneySpend", moneySpend},
        {"crowd_win_1", [] { return crowd({2.8, true, 44, 90, 0, 11}); }},
        {"crowd_win_2", [] { return crowd({3.2, true, 52, 60, 2, 12}); }},
        {"crowd_win_3", [] { return crowd({3.6, true, 40, 160, 0, 13}); }},
        {"crowd_win_4", [] { return crowd({2.6, true, 48, 40, 1, 14}); }},
        {"crowd_win_5", [] { return crowd({3.9, true, 60, 200, 3, 15}); }},
        {"crowd_lose_1", [] { return crowd({2.4, false, 36, 0, 0, 21}); }},
        {"crowd_lose_2", [] { return crowd({2.8, false, 44, 0, 0, 22}); }},
        {"crowd_lose_3", [] { return crowd({3.0, false, 30, 0, 0, 23}); }},
    };
    return r;
}

void bakeSounds(const bake::Context& ctx) {
    const auto& list = recipes();
    // Each worker writes only the slot of its own index and the vectors never change size, so no
    // lock is needed.
    std::vector<std::string> bytes(list.size()), errors(list.size());
    std::vector<std::thread> workers;
    for (size_t i = 0; i < list.size(); ++i)
        workers.emplace_back([&, i] {
            // An exception leaving a thread's function would end the program, so its text is kept
            // and thrown again after the joins.
            try {
                // A fixed serial per sound keeps every file's bytes the same.
                bytes[i] = encodeOggVorbis(list[i].render(), kRate, 0x5A540000 + static_cast<int>(i), 0.4f);
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    // The workers must be done before the slots are read and before these local vectors go out of
    // scope.
    for (auto& w : workers) w.join();
    for (size_t i = 0; i < list.size(); ++i) {
        // The first failure in list order stops the bake; the sounds before it have been handed
        // over for writing by then.
        if (!errors[i].empty()) throw std::runtime_error(std::string(list[i].name) + ": " + errors[i]);
        bake::writeIfChanged(ctx.out / "sounds" / (std::string(list[i].name) + ".ogg"), bytes[i]);
    }
}

}  // namespace

ZT_REGISTER_BAKER("sounds", bakeSounds);
