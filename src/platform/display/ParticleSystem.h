#pragma once
// A particle system on screen: a `ParticleEmitter` drawn as one batch of
// textured, tinted quads (a single SDL_RenderGeometry call), each particle a
// copy of one texture sized by the particle's size (its width; the height
// keeps the texture's proportions) and turned by its rotation.
//
// Time: while on the stage it advances itself by one 1/60 s frame on every
// enter-frame event, which is what "adding it to the frame clock" means
// here; `setAdvancing(false)` takes it off the frame clock (it then moves
// only through `advanceTime`). Particle positions are in this object's
// space, so moving the object moves every particle; moving the emitter
// (`setEmitterPosition`) leaves the living particles where they are.
//
// Its bounds are a point at its origin and it never takes touches.
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/ParticleEmitter.h"
#include "platform/display/Texture.h"

namespace zt {

class ParticleSystem : public DisplayObject {
public:
    ParticleSystem(ParticleConfig config, Texture::Ptr texture);
    ~ParticleSystem() override;

    // Emission, as in ParticleEmitter.
    void start();
    void start(double seconds);
    void stop();
    void clear() {
        _emitter.clear();
        setRequiresRedraw();
    }
    bool isEmitting() const { return _emitter.isEmitting(); }
    std::size_t numParticles() const { return _emitter.numParticles(); }

    void advanceTime(double seconds);
    void setAdvancing(bool on) { _advancing = on; }
    bool advancing() const { return _advancing; }

    // Run-time changes (particles born afterwards take them).
    void setStartSize(float v) { _emitter.setStartSize(v); }
    void setStartSizeVariance(float v) { _emitter.setStartSizeVariance(v); }
    void setEndSize(float v) { _emitter.setEndSize(v); }
    void setEndSizeVariance(float v) { _emitter.setEndSizeVariance(v); }
    void setSpeed(float v) { _emitter.setSpeed(v); }
    void setSpeedVariance(float v) { _emitter.setSpeedVariance(v); }
    void setLifespan(float seconds) { _emitter.setLifespan(seconds); }
    void setEmitterPosition(float x, float y) { _emitter.setEmitterPosition(x, y); }
    void setEmitterX(float x) { _emitter.setEmitterX(x); }
    void setEmitterY(float y) { _emitter.setEmitterY(y); }
    void setEmitterVariance(float x, float y) { _emitter.setEmitterVariance(x, y); }
    void setEmitterXVariance(float x) { _emitter.setEmitterXVariance(x); }
    void setEmitterYVariance(float y) { _emitter.setEmitterYVariance(y); }
    const ParticleConfig& config() const { return _emitter.config(); }

    void seed(std::uint32_t s) { _emitter.seed(s); }
    ParticleEmitter& emitter() { return _emitter; }
    const Texture::Ptr& texture() const { return _texture; }

    // Event::COMPLETE is dispatched once when an emission started with a time
    // has run out and its last particle has died.
    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point) override { return nullptr; }
    void render(RenderSupport& support, float parentAlpha) override;
    void dispose() override;

private:
    ParticleEmitter _emitter;
    Texture::Ptr _texture;
    BlendMode _configBlend;
    bool _advancing = true;
    bool _completePending = false;
};

}  // namespace zt
