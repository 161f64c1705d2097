/*
 * Supplies the time through one shared pointer to the installed clocks, with a real set as
 * fallback. Elapsed time uses the steady clock, so changing the system date does not move it.
 */
#include "platform/app/Clock.h"

#include <chrono>

namespace zt {
namespace {
double steadyNs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}
RealClocks& realClocks() {
    static RealClocks r;
    return r;
}
Clocks*& current() {
    static Clocks* c = nullptr;
    return c;
}
}  // namespace

RealClocks::RealClocks() : _startNs(steadyNs()) {}
double RealClocks::appMs() const { return (steadyNs() - _startNs) / 1e6; }
double RealClocks::wallMs() const {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

Clocks& clocks() { return current() ? *current() : realClocks(); }
// Only the pointer is kept: the caller owns the clocks and must reset this before they are
// destroyed.
void setClocks(Clocks* c) { current() = c; }

}  // namespace zt
