#pragma once
// A particle system from a packaged configuration and texture, its start
// sizes scaled to the layout (the bursts and sparks of the game's widgets).
#include <memory>
#include <string>

#include "platform/display/ParticleSystem.h"

namespace zt::game::ui {

// None (with a trace line) when the configuration is missing or unreadable.
std::shared_ptr<zt::ParticleSystem> assetParticles(const std::string& config, const std::string& texture);

}  // namespace zt::game::ui
