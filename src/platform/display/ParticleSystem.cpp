/*
 * Runs a particle emitter as a display object: time steps go into the emitter, and drawing turns
 * its visible particles into rotated, tinted quads. The enter-frame listener set up at
 * construction calls advanceTime while advancing is on; that step asks for redraws and reports the
 * end of a timed emission. The start methods set one pending flag, which stop and dispose clear
 * and advanceTime uses up, so an emission that is stopped early reports nothing.
 */
#include "platform/display/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Clock.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextureCoords.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

// Clamping comes first so that a colour that has drifted outside [0, 1] cannot wrap round in the
// byte; 0.5 gives 127.5, which rounds to 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Multiplies two 0xRRGGBB colours channel by channel.
std::uint32_t tint(std::uint32_t rgb, std::uint32_t by) {
    if (by == 0xFFFFFF) return rgb;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t a = (rgb >> shift) & 0xFF, b = (by >> shift) & 0xFF;
        // Adding 127 rounds to the nearest step instead of down: 180 by 90 gives 16327 / 255 = 64,
        // where plain division would give 63.
        out |= ((a * b + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, Texture::Ptr texture)
    : _emitter(std::move(config)), _texture(std::move(texture)) {
    _configBlend = _emitter.config().blend() == ParticleBlend::ADD ? BlendMode::ADD : BlendMode::NORMAL;
    if (!_texture) ZT_TRACE("ParticleSystem", "no particle texture; particles draw as plain squares");
    addEventListener(Event::ENTER_FRAME, [this](Event&) {
        if (_advancing) advanceTime(kFrameSeconds);
    }, this);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::start() {
    _emitter.start();
    _completePending = _emitter.isEmitting() && _emitter.config().duration > 0;
}

void ParticleSystem::start(double seconds) {
    _emitter.start(seconds);
    // An endless emission has no natural end, so it leaves nothing pending.
    _completePending = _emitter.isEmitting() && std::isfinite(seconds);
}

void ParticleSystem::stop() {
    _emitter.stop();
    _completePending = false;
}

void ParticleSystem::advanceTime(double seconds) {
    const bool hadParticles = _emitter.numParticles() > 0;
    _emitter.advanceTime(seconds);
    // The count from before the step matters too: when the last particle dies in this step, one
    // more redraw is needed to take it off the screen.
    if (hadParticles || _emitter.numParticles() > 0) setRequiresRedraw();
    if (_completePending && !_emitter.isEmitting() && _emitter.numParticles() == 0) {
        // Cleared before the dispatch, so a listener that starts a new timed emission keeps the
        // flag it has just set.
        _completePending = false;
        dispatchEventWith(Event::COMPLETE);
    }
}

Rect ParticleSystem::getBounds(const DisplayObject* targetSpace) const {
    const Point p = getTransformationMatrix(targetSpace).transformPoint(0, 0);
    return {p.x, p.y, 0, 0};
}

void ParticleSystem::render(RenderSupport& support, float parentAlpha) {
    const auto& particles = _emitter.particles();
    if (particles.empty()) return;
    const float alpha = parentAlpha * this->alpha();
    if (alpha <= 0) return;

    const TextureCoords uv = TextureCoords::of(_texture.get());
    const float u0 = uv.u0, v0 = uv.v0, u1 = uv.u1, v1 = uv.v1;
    // Particles are as wide as their size; the height keeps the proportions.
    const float aspect = (_texture && _texture->width() > 0) ? _texture->height() / _texture->width() : 1.0f;

    const Renderer::State saved = support.state();
    // The configured blend is only a default; a mode set on the object itself wins.
    if (blendMode() == BlendMode::AUTO) support.setBlendMode(_configBlend);
    const std::uint32_t objectTint = color();
    for (const Particle& p : particles) {
        const float a = std::clamp(p.color.a, 0.0f, 1.0f);
        if (a <= 0 || p.size <= 0) continue;
        const float hw = p.size * 0.5f, hh = p.size * aspect * 0.5f;
        const float c = std::cos(p.rotation), s = std::sin(p.rotation);
        const std::uint32_t rgb =
            tint((std::uint32_t(channel(p.color.r)) << 16) | (std::uint32_t(channel(p.color.g)) << 8) |
                     channel(p.color.b),
                 objectTint);
        auto corner = [&](float dx, float dy, float u, float v) {
            // Turns the corner's offset about the particle's centre: at a quarter turn (c = 0, s =
            // 1) the offset (-hw, -hh) becomes (hh, -hw).
            return QuadVertex{p.x + dx * c - dy * s, p.y + dx * s + dy * c, u, v, rgb, a};
        };
        const QuadVertices q{corner(-hw, -hh, u0, v0), corner(hw, -hh, u1, v0), corner(-hw, hh, u0, v1),
                             corner(hw, hh, u1, v1)};
        support.drawQuad(q, alpha, _texture.get());
    }
    support.setState(saved);
}

void ParticleSystem::dispose() {
    _emitter.stop();
    _emitter.clear();
    _completePending = false;
    DisplayObject::dispose();
}

}  // namespace zt
