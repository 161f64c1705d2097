// Bakes the four particle configurations (.pex) and their textures. The
// textures are white or nearly so, soft at the edge, because the emitters'
// colours multiply them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "Baker.h"
#include "fonts/Rgba.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A square texture whose alpha comes from `shape(x, y)` on [-1, 1]².
std::string texture(int size, media::Rgba tint, const std::function<double(double, double)>& shape) {
    media::RgbaImage img(size, size);
    // 4x4 samples per pixel keep thin rays smooth.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double a = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    a += shape((x + (sx + 0.5) / 4) / size * 2 - 1, (y + (sy + 0.5) / 4) / size * 2 - 1);
            media::Rgba& p = img.at(x, y);
            p = tint;
            p.a = static_cast<float>(std::clamp(a / 16, 0.0, 1.0));
        }
    return media::toPng(img);
}

double glow(double r, double width) { return std::exp(-(r * r) / (width * width)); }

// Slim rays along `count` directions, fading out towards `length`.
double rays(double x, double y, int count, double length, double thickness, double turn) {
    const double r = std::hypot(x, y), a = std::atan2(y, x) + turn;
    const double sector = 2 * kPi / count;
    const double off = std::remainder(a, sector);
    const double across = std::fabs(r * std::sin(off));
    return std::exp(-across * across / (thickness * thickness)) * std::max(0.0, 1 - r / length);
}

// The drifting star field: a small soft twinkle with four spikes.
double twinkle(double x, double y) {
    const double r = std::hypot(x, y);
    return std::min(1.0, 0.9 * glow(r, 0.28) + 0.8 * rays(x, y, 4, 1.0, 0.05, 0) + 0.25 * rays(x, y, 4, 0.5, 0.04, kPi / 4));
}

// A five-pointed star with straight edges and a light halo.
double fivePoint(double x, double y) {
    const double outer = 0.9, inner = 0.4, half = kPi / 5;
    const double r = std::hypot(x, y);
    // Fold the direction into the half sector between a point and the notch.
    const double a = std::fabs(std::remainder(std::atan2(y, x) + kPi / 2, 2 * half));
    const double px = outer, py = 0, qx = inner * std::cos(half), qy = inner * std::sin(half);
    const double ex = qx - px, ey = qy - py;
    const double edge = (px * ey - py * ex) / (std::cos(a) * ey - std::sin(a) * ex);  // ray meets the edge
    return std::min(1.0, smooth(edge + 0.04, edge - 0.04, r) + 0.35 * glow(r, 0.55));
}

// A bright burst: eight rays round a glowing core.
double burst(double x, double y) {
    const double r = std::hypot(x, y);
    return std::min(1.0, glow(r, 0.3) + 0.9 * rays(x, y, 4, 1.0, 0.07, 0) + 0.6 * rays(x, y, 4, 0.75, 0.06, kPi / 4));
}

// A spark: a round dot with a hot core and a soft rim.
double spark(double x, double y) {
    const double r = std::hypot(x, y);
    return std::min(1.0, smooth(0.35, 0.2, r) + 0.6 * glow(r, 0.55));
}

struct Emitter {
    const char* name;
    const char* textureFile;
    int maxParticles;
    double life, lifeVar;
    double startSize, startSizeVar, endSize, endSizeVar;
    double angle, angleVar, speed, speedVar;
    double gravityX, gravityY;
    double rotate, rotateVar;
    media::Rgba start, startVar, end;
    int blendSrc, blendDst;  // only the pairs the game maps: 770/1 add, 770/771 and 1/771 normal
};

const Emitter kEmitters[] = {
    // Slow, long-lived stars anywhere on the stage (the game sets the
    // position variance to the stage), fading in and out.
    {"gameBGEmitter", "gameBGEmitterTexture.png", 70, 4.5, 2.0, 9, 6, 3, 2, 270, 180, 6, 4, 0, -2, 0, 30,
     {1, 1, 1, 0.85f}, {0, 0, 0, 0.15f}, {0.85f, 0.9f, 1, 0}, 770, 1},
    // Short score bursts: warm sparkles that fall away within a second.
    {"starsEmitter", "starsEmitterTexture.png", 50, 0.6, 0.2, 18, 8, 4, 2, 270, 180, 130, 60, 0, 180, 90, 180,
     {1, 0.92f, 0.55f, 1}, {0, 0.08f, 0.15f, 0}, {1, 0.6f, 0.2f, 0}, 770, 1},
    // Celebration bursts from the centre (coins, stars, the level-up burst);
    // the speed variance also gives the menu sparkles their motion.
    {"starsEmitter2", "starsEmitterTexture2.png", 150, 1.5, 0.5, 40, 16, 16, 8, 270, 180, 260, 140, 0, 320, 90, 180,
     {1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 0}, 770, 771},
    // Sparks thrown back and up from the edge of an answer's wipe.
    {"revealEmitter", "revealEmitterTexture.png", 80, 0.5, 0.2, 14, 6, 2, 1, 200, 50, 110, 60, 0, 220, 0, 0,
     {1, 0.95f, 0.65f, 1}, {0, 0.05f, 0.1f, 0}, {1, 0.55f, 0.15f, 0}, 770, 1},
};

std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

std::string pex(const Emitter& e) {
    std::ostringstream x;
    auto value = [&](const char* tag, double v) { x << "  <" << tag << " value=\"" << num(v) << "\"/>\n"; };
    auto point = [&](const char* tag, double px, double py) {
        x << "  <" << tag << " x=\"" << num(px) << "\" y=\"" << num(py) << "\"/>\n";
    };
    auto color = [&](const char* tag, const media::Rgba& c) {
        x << "  <" << tag << " red=\"" << num(c.r) << "\" green=\"" << num(c.g) << "\" blue=\"" << num(c.b)
          << "\" alpha=\"" << num(c.a) << "\"/>\n";
    };
    x << "<?xml version=\"1.0\"?>\n<particleEmitterConfig>\n";
    x << "  <texture name=\"" << e.textureFile << "\"/>\n";
    point("sourcePosition", 0, 0);
    point("sourcePositionVariance", 0, 0);
    value("speed", e.speed);
    value("speedVariance", e.speedVar);
    value("particleLifeSpan", e.life);
    value("particleLifespanVariance", e.lifeVar);
    value("angle", e.angle);
    value("angleVariance", e.angleVar);
    point("gravity", e.gravityX, e.gravityY);
    value("radialAcceleration", 0);
    value("tangentialAcceleration", 0);
    value("radialAccelVariance", 0);
    value("tangentialAccelVariance", 0);
    color("startColor", e.start);
    color("startColorVariance", e.startVar);
    color("finishColor", e.end);
    color("finishColorVariance", {0, 0, 0, 0});
    value("maxParticles", e.maxParticles);
    value("startParticleSize", e.startSize);
    value("startParticleSizeVariance", e.startSizeVar);
    value("finishParticleSize", e.endSize);
    value("FinishParticleSizeVariance", e.endSizeVar);
    value("duration", -1);
    value("emitterType", 0);
    value("maxRadius", 0);
    value("maxRadiusVariance", 0);
    value("minRadius", 0);
    value("minRadiusVariance", 0);
    value("rotatePerSecond", e.rotate);
    value("rotatePerSecondVariance", e.rotateVar);
    value("blendFuncSource", e.blendSrc);
    value("blendFuncDestination", e.blendDst);
    value("rotationStart", 0);
    value("rotationStartVariance", 180);
    value("rotationEnd", 0);
    value("rotationEndVariance", 0);
    x << "</particleEmitterConfig>\n";
    return x.str();
}

void bakeParticles(const bake::Context& ctx) {
    const auto dir = ctx.out / "particles";
    for (const auto& e : kEmitters) bake::writeIfChanged(dir / (std::string(e.name) + ".pex"), pex(e));
    bake::writeIfChanged(dir / "gameBGEmitterTexture.png", texture(32, {1, 1, 1, 1}, twinkle));
    bake::writeIfChanged(dir / "starsEmitterTexture.png", texture(32, {1, 0.98f, 0.9f, 1}, fivePoint));
    bake::writeIfChanged(dir / "starsEmitterTexture2.png", texture(64, {1, 1, 1, 1}, burst));
    bake::writeIfChanged(dir / "revealEmitterTexture.png", texture(32, {1, 1, 0.95f, 1}, spark));
}

}  // namespace

ZT_REGISTER_BAKER("particles", bakeParticles);
