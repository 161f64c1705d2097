// Particle configurations (.pex).
#include "FuzzSupport.h"
#include "platform/display/ParticleConfig.h"

// Hands the raw input to the parser and drops the result; rejected input isn't a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::quiet();
    zt::ParticleConfig::parse(zt::fuzz::text(data, size));
    return 0;
}
