#pragma once
// The simulation behind a particle system: births, motion, ageing and deaths
// of particles for one `ParticleConfig`, advanced by time steps. Knows nothing
// of drawing; `ParticleSystem` turns its particles into one batch of quads.
//
// Randomness comes from a seedable generator so runs can be repeated.
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "platform/display/ParticleConfig.h"

namespace zt {

struct Particle {
    float x = 0, y = 0;
    float startX = 0, startY = 0;        // the emitter's position at birth
    float velocityX = 0, velocityY = 0;
    float radialAcceleration = 0, tangentialAcceleration = 0;
    float emitRadius = 0, emitRadiusDelta = 0;      // radial emitter
    float emitRotation = 0, emitRotationDelta = 0;  // radians, radians per second
    float rotation = 0, rotationDelta = 0;          // radians, radians per second
    float size = 0, sizeDelta = 0;
    ParticleColor color, colorDelta;
    float age = 0, lifespan = 0;
};

class ParticleEmitter {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    explicit ParticleEmitter(ParticleConfig config = {});

    // Starts emitting for `seconds` (kForever: until stopped). Without an
    // argument: the configured duration, or forever when it is not positive.
    void start();
    void start(double seconds);
    // Emission ends; living particles finish their lives.
    void stop();
    // Every particle goes at once; emission state is kept.
    void clear();
    bool isEmitting() const { return _emissionTime > 0; }

    // Moves the simulation on by `seconds` (negative or non-finite: ignored).
    void advanceTime(double seconds);

    const std::vector<Particle>& particles() const { return _particles; }
    std::size_t numParticles() const { return _particles.size(); }

    // Changes at run time; they apply to particles born afterwards.
    void setStartSize(float v) { _config.startSize = v; }
    void setStartSizeVariance(float v) { _config.startSizeVariance = v; }
    void setEndSize(float v) { _config.endSize = v; }
    void setEndSizeVariance(float v) { _config.endSizeVariance = v; }
    void setSpeed(float v) { _config.speed = v; }
    void setSpeedVariance(float v) { _config.speedVariance = v; }
    void setLifespan(float seconds);
    void setLifespanVariance(float seconds) { _config.lifespanVariance = seconds; }
    void setEmitterPosition(float x, float y) { _config.emitterX = x; _config.emitterY = y; }
    void setEmitterX(float x) { _config.emitterX = x; }
    void setEmitterY(float y) { _config.emitterY = y; }
    void setEmitterVariance(float x, float y) { _config.emitterXVariance = x; _config.emitterYVariance = y; }
    void setEmitterXVariance(float x) { _config.emitterXVariance = x; }
    void setEmitterYVariance(float y) { _config.emitterYVariance = y; }
    void setMaxParticles(int n);

    const ParticleConfig& config() const { return _config; }
    // Births per second: as many as keep `maxParticles` alive over one lifespan.
    double emissionRate() const;

    // Randomness: a fixed seed gives the same run every time.
    void seed(std::uint32_t s) { _rng.seed(s); }

private:
    float random11();  // uniform in [-1, 1)
    void spawn(float age);
    // Moves one particle on; false when it has died.
    bool step(Particle& p, float dt) const;

    ParticleConfig _config;
    std::vector<Particle> _particles;
    double _emissionTime = 0;
    double _frameTime = 0;  // time owed to births (carried between steps)
    std::mt19937 _rng{0x5eed};
};

}  // namespace zt
