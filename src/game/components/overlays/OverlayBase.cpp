/*
 * Keeps two run-wide lists for the overlays: the release calls to run at the end, and the names of
 * the living overlays, from which the one in front is found. `OverlayBase::init` fills both, and
 * `resetForTests` takes an overlay off the name list before letting it go.
 */
#include "components/overlays/OverlayBase.h"

#include "G.h"

#include <cxxabi.h>

#include <cstdlib>
#include <vector>

namespace zt::game {
namespace {
std::vector<std::function<void()>>& overlayReleases() {
    // Allocated once and never deleted, so the list stays usable even while other statics are
    // being destroyed.
    static auto* releases = new std::vector<std::function<void()>>();
    return *releases;
}
struct KnownOverlay {
    // Not owned: the entry must be removed through `forgetOverlay` before the overlay dies, since
    // `frontOverlayName` dereferences it.
    const zt::DisplayObjectContainer* overlay;
    std::string name;
};
std::vector<KnownOverlay>& knownOverlays() {
    static auto* known = new std::vector<KnownOverlay>();
    return *known;
}

// "zt::game::LevelUpScreen" -> "LevelUpScreen".
std::string className(const std::type_info& type) {
    int status = 0;
    char* full = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails the raw type name is used. The demangled buffer comes from malloc, hence
    // the `free`, which accepts null.
    std::string name = status == 0 && full ? full : type.name();
    std::free(full);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
}  // namespace

void registerOverlay(const zt::DisplayObjectContainer* overlay, const std::type_info& type) {
    forgetOverlay(overlay);
    knownOverlays().push_back({overlay, className(type)});
}

void forgetOverlay(const zt::DisplayObjectContainer* overlay) {
    auto& known = knownOverlays();
    std::erase_if(known, [overlay](const KnownOverlay& k) { return k.overlay == overlay; });
}

std::string frontOverlayName() {
    const KnownOverlay* front = nullptr;
    int frontIndex = -1;
    for (const auto& k : knownOverlays()) {
        const auto* parent = k.overlay->parent();
        // Children are counted instead of asking `isShowing()`, because slide-down hosts add their
        // veil and popup directly. With filled overlays at indices 5 and 7 and an empty one at 9,
        // the one at 7 wins.
        if (k.overlay->numChildren() == 0 || !parent) continue;
        const int index = parent->getChildIndex(k.overlay);
        if (index > frontIndex) {
            front = &k;
            frontIndex = index;
        }
    }
    return front ? front->name : std::string();
}

void registerOverlayRelease(std::function<void()> release) { overlayReleases().push_back(std::move(release)); }

void releaseOverlays() {
    // The list is taken out first, so a release that registers another cannot disturb the loop,
    // and a second call does not repeat these.
    auto releases = std::move(overlayReleases());
    overlayReleases().clear();
    for (auto it = releases.rbegin(); it != releases.rend(); ++it) (*it)();
}

std::shared_ptr<zt::Quad> makeTouchVeil(float alpha) {
    auto veil = std::make_shared<zt::Quad>(static_cast<float>(G::stageWidth), static_cast<float>(G::stageHeight),
                                           0x000000);
    veil->setAlpha(alpha);
    return veil;
}

}  // namespace zt::game
