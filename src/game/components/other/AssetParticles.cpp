#include "components/other/AssetParticles.h"

#include "G.h"
#include "components/other/AssetTexture.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/ParticleConfig.h"
#include "platform/util/Log.h"

namespace zt::game::ui {

std::shared_ptr<zt::ParticleSystem> assetParticles(const std::string& config, const std::string& texture) {
    auto* assets = static_cast<zt::AssetManager*>(G::assets);
    const auto* file = assets ? assets->getParticleConfig(config) : nullptr;
    if (!file) {
        ZT_TRACE("ui.assetParticles", "no particle configuration \"", config, "\"");
        return nullptr;
    }
    auto parsed = zt::ParticleConfig::parse(file->xml);
    if (!parsed) {
        ZT_TRACE("ui.assetParticles", "the particle configuration \"", config, "\" cannot be read");
        return nullptr;
    }
    auto system = std::make_shared<zt::ParticleSystem>(*parsed, assetTexture(texture));
    const auto& c = system->config();
    // Of the configuration's values only these two are scaled here: at a scale factor of 2, a
    // start size of 10 becomes 20.
    system->setStartSize(c.startSize * static_cast<float>(G::scaleFactor));
    system->setStartSizeVariance(c.startSizeVariance * static_cast<float>(G::scaleFactor));
    return system;
}

}  // namespace zt::game::ui
