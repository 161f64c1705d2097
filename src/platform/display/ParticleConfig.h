#pragma once
// The settings of a particle emitter, read from a `.pex` file (XML).
//
// Units: positions and sizes in points, times in seconds, angles in degrees in
// screen space (0 = right, 90 = down, y grows downwards), colours as floats
// from 0 to 1. Element names are matched without regard to case, because the
// exporters of this format disagree on it ("FinishParticleSizeVariance",
// "particleLifespanVariance").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

enum class ParticleBlend { NORMAL, ADD };

struct ParticleConfig {
    enum class EmitterType { GRAVITY = 0, RADIAL = 1 };

    // Largest number of living particles accepted from a file; more would only
    // cost memory on a phone.
    static constexpr int kMaxParticlesLimit = 10000;

    std::string textureName;  // the file's <texture name>, for reference only
    EmitterType emitterType = EmitterType::GRAVITY;
    int maxParticles = 100;
    float lifespan = 1, lifespanVariance = 0;
    float startSize = 10, startSizeVariance = 0;
    float endSize = 10, endSizeVariance = 0;
    float emitterX = 0, emitterY = 0;            // sourcePosition
    float emitterXVariance = 0, emitterYVariance = 0;
    float angle = 0, angleVariance = 0;          // degrees
    float speed = 0, speedVariance = 0;          // gravity emitter
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    float maxRadius = 0, maxRadiusVariance = 0;  // radial emitter
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees
    float rotationStart = 0, rotationStartVariance = 0;      // degrees
    float rotationEnd = 0, rotationEndVariance = 0;
    ParticleColor startColor{1, 1, 1, 1}, startColorVariance{};
    ParticleColor endColor{1, 1, 1, 0}, endColorVariance{};
    int blendFuncSource = 0x0302;       // GL factor numbers as written by the tools
    int blendFuncDestination = 0x0001;
    float duration = -1;                // < 0: emit without end when started without a time

    // What the GL factor pair means here: source-alpha/one is additive;
    // one/one-minus-source-alpha and source-alpha/one-minus-source-alpha are
    // normal blending; anything else is drawn as normal blending (with a trace).
    ParticleBlend blend() const;

    // Parses `.pex` XML. A document that is not XML or has no
    // <particleEmitterConfig> root gives nullopt and a trace line; a missing
    // element keeps its default; a value that is no finite number reads as the
    // default with a trace line; counts and times are kept in sane ranges.
    static std::optional<ParticleConfig> parse(std::string_view xml);
    static std::optional<ParticleConfig> fromFile(const std::filesystem::path& path);
};

}  // namespace zt
