#pragma once
// The three clocks of the game, injectable so tests can step them by hand.
//  - frame clock: counts fixed 1/60 s frames; drives the juggler and enter-frame
//  - application clock: monotonic milliseconds since start (the game timer)
//  - wall clock: milliseconds since the Unix epoch (time spans, gift, survey)
#include <cstdint>

namespace zt {

constexpr double kFrameSeconds = 1.0 / 60.0;

class Clocks {
public:
    virtual ~Clocks() = default;
    // Milliseconds since the application started (monotonic).
    virtual double appMs() const = 0;
    // Milliseconds since the Unix epoch.
    virtual double wallMs() const = 0;
    // Number of frames run so far.
    virtual std::uint64_t frame() const = 0;
};

// The clocks in use. The app installs real ones; tests install ManualClocks.
Clocks& clocks();
void setClocks(Clocks* c);  // nullptr restores the real clocks

// Real clocks: steady_clock and system_clock; frame count advanced by the loop.
class RealClocks : public Clocks {
public:
    RealClocks();
    double appMs() const override;
    double wallMs() const override;
    std::uint64_t frame() const override { return _frame; }
    void advanceFrame() { ++_frame; }

private:
    double _startNs;
    std::uint64_t _frame = 0;
};

// Clocks that move only when told: virtual-time runs and tests.
class ManualClocks : public Clocks {
public:
    explicit ManualClocks(double wallStartMs = 1'700'000'000'000.0) : _wall(wallStartMs) {}
    double appMs() const override { return _app; }
    double wallMs() const override { return _wall; }
    std::uint64_t frame() const override { return _frame; }
    // Advance by one frame of 1/60 s (app and wall clocks move with it).
    void advanceFrame() {
        ++_frame;
        _app += 1000.0 / 60.0;
        _wall += 1000.0 / 60.0;
    }
    // Jump the wall clock alone (for example: the player changes the date).
    void setWallMs(double ms) { _wall = ms; }
    // Jump both app and wall clock without running frames.
    void skipMs(double ms) { _app += ms; _wall += ms; }

private:
    double _app = 0;
    double _wall;
    std::uint64_t _frame = 0;
};

}  // namespace zt
