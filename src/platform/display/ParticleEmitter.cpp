/*
 * Simulates the particles of one emitter. start opens a span of emission time, and each
 * advanceTime ages the living particles, spawns the births owed and then counts a finite span
 * down. spawn turns random start and end values into rates per second, which step applies until
 * the particle's life is used up. Stopping ends births only: living particles go on until they
 * expire or clear drops them.
 */
#include "platform/display/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt {
namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

ParticleColor operator+(const ParticleColor& a, const ParticleColor& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
ParticleColor operator-(const ParticleColor& a, const ParticleColor& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
ParticleColor operator*(const ParticleColor& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

}  // namespace

// Goes through setMaxParticles so that a config built by hand is clamped too and the storage is
// reserved.
ParticleEmitter::ParticleEmitter(ParticleConfig config) : _config(std::move(config)) {
    setMaxParticles(_config.maxParticles);
}

// A duration of 0 counts as endless, just like a negative one.
void ParticleEmitter::start() {
    start(_config.duration > 0 ? _config.duration : kForever);
}

// Calling this while emitting replaces the time left rather than adding to it.
void ParticleEmitter::start(double seconds) {
    if (!(seconds > 0)) return;  // also rejects NaN
    _emissionTime = seconds;
}

void ParticleEmitter::stop() {
    _emissionTime = 0;
    // Without this reset, the leftover birth timing would carry over into the next start.
    _frameTime = 0;
}

void ParticleEmitter::clear() { _particles.clear(); }

void ParticleEmitter::setLifespan(float seconds) { _config.lifespan = std::max(0.0f, seconds); }

void ParticleEmitter::setMaxParticles(int n) {
    _config.maxParticles = std::clamp(n, 0, ParticleConfig::kMaxParticlesLimit);
    // Lowering the limit drops particles from the end of the list at once, whatever their age.
    if (_particles.size() > static_cast<std::size_t>(_config.maxParticles))
        _particles.resize(static_cast<std::size_t>(_config.maxParticles));
    // Births never take the list past the limit, so reserving here spares reallocation while
    // emitting.
    _particles.reserve(static_cast<std::size_t>(_config.maxParticles));
}

// The rate that keeps the emitter about full: 100 particles living 2 seconds need 50 births per
// second.
double ParticleEmitter::emissionRate() const {
    if (_config.lifespan <= 0) return 0;
    return _config.maxParticles / static_cast<double>(_config.lifespan);
}

float ParticleEmitter::random11() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_rng);
}

void ParticleEmitter::advanceTime(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    const auto dt = static_cast<float>(seconds);

    // Age the living; a dead particle takes the place of the last one.
    for (std::size_t i = 0; i < _particles.size();) {
        if (step(_particles[i], dt)) {
            ++i;
        } else {
            // `i` stays put because the particle moved in from the end has not been aged yet. The
            // order of particles is therefore not kept.
            _particles[i] = _particles.back();
            _particles.pop_back();
        }
    }

    if (_emissionTime <= 0) return;
    const double rate = emissionRate();
    // If emission ends within this step, only the part before the end produces births.
    const double emitWindow = std::min(seconds, _emissionTime);
    if (rate > 0) {
        const double between = 1.0 / rate;
        // _frameTime is the time since the next birth fell due, and is negative while that lies
        // ahead. With 0.1 s between births and a first step of 0.25 s, ceil(2.5) gives 3 births
        // aged 0.25, 0.15 and 0.05, leaving -0.05.
        _frameTime += emitWindow;
        if (_frameTime > 0) {
            // Births owed for this step, each aged by the time since its moment.
            const auto owed = static_cast<long long>(std::ceil(_frameTime / between));
            const auto room = static_cast<long long>(_config.maxParticles) -
                              static_cast<long long>(_particles.size());
            const long long births = std::min(owed, std::max(0LL, room));
            for (long long k = 0; k < births; ++k) {
                const double age = _frameTime - static_cast<double>(k) * between;
                spawn(static_cast<float>(std::clamp(age, 0.0, emitWindow)));
            }
            // Subtracts the births owed, not those made, so births refused for lack of room are
            // dropped instead of piling up into a later burst.
            _frameTime -= static_cast<double>(owed) * between;
        }
    }
    if (std::isfinite(_emissionTime)) {
        // A duration made of whole frames ends on its last frame, whatever
        // rounding the sum of frame steps carries.
        _emissionTime -= seconds;
        if (_emissionTime <= 1e-9) stop();
    }
}

void ParticleEmitter::spawn(float age) {
    const ParticleConfig& c = _config;
    const float life = c.lifespan + c.lifespanVariance * random11();
    // A large variance can make the life zero or negative; no particle is made then, which also
    // protects the divisions by `life` below.
    if (!(life > 0)) return;

    Particle p;
    p.lifespan = life;
    // For gravity emitters this stays the emitter's centre, not the varied birth point, so radial
    // and tangential acceleration act around the centre.
    p.startX = c.emitterX;
    p.startY = c.emitterY;
    p.x = c.emitterX + c.emitterXVariance * random11();
    p.y = c.emitterY + c.emitterYVariance * random11();

    const float angle = radians(c.angle + c.angleVariance * random11());
    const float speed = c.speed + c.speedVariance * random11();
    p.velocityX = std::cos(angle) * speed;
    p.velocityY = std::sin(angle) * speed;
    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * random11();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * random11();

    p.emitRadius = c.maxRadius + c.maxRadiusVariance * random11();
    const float endRadius = c.minRadius + c.minRadiusVariance * random11();
    // Spread over this particle's own life, so the radius arrives at its end value just as the
    // particle dies.
    p.emitRadiusDelta = (endRadius - p.emitRadius) / life;
    p.emitRotation = angle;
    p.emitRotationDelta = radians(c.rotatePerSecond + c.rotatePerSecondVariance * random11());
    if (c.emitterType == ParticleConfig::EmitterType::RADIAL) {
        // Radial particles circle the point they were born at.
        p.startX = p.x;
        p.startY = p.y;
        // The offset is subtracted: at angle 0 and radius 50 the particle sits 50 points left of
        // its centre.
        p.x = p.startX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = p.startY - std::sin(p.emitRotation) * p.emitRadius;
    }

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    const float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * random11());
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;

    const float rotStart = radians(c.rotationStart + c.rotationStartVariance * random11());
    const float rotEnd = radians(c.rotationEnd + c.rotationEndVariance * random11());
    p.rotation = rotStart;
    p.rotationDelta = (rotEnd - rotStart) / life;

    // Each channel gets its own random draw, and the result is not clamped to 0..1 here.
    auto vary = [this](const ParticleColor& base, const ParticleColor& var) {
        return ParticleColor{base.r + var.r * random11(), base.g + var.g * random11(),
                             base.b + var.b * random11(), base.a + var.a * random11()};
    };
    const ParticleColor startColor = vary(c.startColor, c.startColorVariance);
    const ParticleColor endColor = vary(c.endColor, c.endColorVariance);
    p.color = startColor;
    p.colorDelta = (endColor - startColor) * (1.0f / life);

    // Moves a particle born partway through the frame to where it should be by now, which needs
    // all fields set. One that would already have died is not added.
    if (age > 0 && !step(p, age)) return;
    _particles.push_back(p);
}

// Returns false once `dt` reaches the life left, without moving the particle; the caller must then
// drop it. Otherwise values change linearly: size 10 to 30 over 2 seconds grows by 10 per second,
// so it is 15 after 0.5.
bool ParticleEmitter::step(Particle& p, float dt) const {
    if (dt >= p.lifespan - p.age) {
        p.age = p.lifespan;
        return false;
    }
    const ParticleConfig& c = _config;

    if (c.emitterType == ParticleConfig::EmitterType::RADIAL) {
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius += p.emitRadiusDelta * dt;
        p.x = p.startX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = p.startY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const float dx = p.x - p.startX;
        const float dy = p.y - p.startY;
        // The lower bound avoids dividing by zero at the centre, where the direction becomes (0,
        // 0) and only gravity acts.
        const float dist = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
        const float ux = dx / dist;
        const float uy = dy / dist;
        // The tangential direction is the outward one turned a quarter, (-uy, ux): right of the
        // centre, a positive value pushes down the screen.
        const float ax = c.gravityX + ux * p.radialAcceleration - uy * p.tangentialAcceleration;
        const float ay = c.gravityY + uy * p.radialAcceleration + ux * p.tangentialAcceleration;
        p.velocityX += ax * dt;
        p.velocityY += ay * dt;
        // Uses the velocity just updated, so acceleration already affects this step's movement.
        p.x += p.velocityX * dt;
        p.y += p.velocityY * dt;
    }

    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.color = p.color + p.colorDelta * dt;
    p.age += dt;
    return true;
}

}  // namespace zt
