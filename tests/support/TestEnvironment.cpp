// Compiled into every test binary: tests run headless and quiet unless the
// environment says otherwise.
#include <cstdlib>

namespace {
struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ZT_QUIET", "1", 0);
    }
} headlessEnvironment;
}  // namespace
