#include "components/overlays/OverlayBase.h"

#include "G.h"

#include <vector>

namespace zt::game {
namespace {
std::vector<std::function<void()>>& overlayReleases() {
    static auto* releases = new std::vector<std::function<void()>>();
    return *releases;
}
}  // namespace

void registerOverlayRelease(std::function<void()> release) { overlayReleases().push_back(std::move(release)); }

void releaseOverlays() {
    auto releases = std::move(overlayReleases());
    overlayReleases().clear();
    for (auto it = releases.rbegin(); it != releases.rend(); ++it) (*it)();
}

void cancelAnimationsOf(zt::DisplayObject* root) {
    if (!root) return;
    zt::Juggler::main().removeByTarget(root);
    if (auto* c = dynamic_cast<zt::DisplayObjectContainer*>(root))
        for (const auto& child : c->children()) cancelAnimationsOf(child.get());
}

std::shared_ptr<zt::Quad> makeTouchVeil(float alpha) {
    auto veil = std::make_shared<zt::Quad>(static_cast<float>(G::stageWidth), static_cast<float>(G::stageHeight),
                                           0x000000);
    veil->setAlpha(alpha);
    return veil;
}

}  // namespace zt::game
