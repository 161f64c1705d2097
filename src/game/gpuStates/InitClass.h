#pragma once
// The root of the GPU stage. On its first frame: the maker's logo on white
// with a progress bar, the background and screen layers, every screen
// registered, the asset folders loaded for the texture scale. On the frame
// after loading reaches 100 %: the top bar, the background, the first screen,
// every overlay and the daily-gift check. Then it only holds the layers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "quarn/core/StateGpu.h"
#include "quarn/managers/display/StateManagerGpu.h"

namespace zt::game {

class InitClass : public quarn::StateGpu {
public:
    InitClass();

    // The screen classes registered with the switcher, in registration order.
    static std::vector<quarn::StateClass> screenClasses();
    // The asset folders queued, in order ("{0}" is the texture scale).
    static std::vector<std::string> assetFolders(bool introSeen);
    // The folders for this player: the introduction's only while unseen.
    static std::vector<std::string> startupAssetFolders();

    static InitClass* instance() { return _instance; }

    // Whether the introduction has been seen (its pictures are then not
    // loaded); the introduction overlay provides it.
    static inline std::function<bool()> isIntroSeen;

    zt::Sprite* bgHolder() const { return _bgHolder.get(); }
    zt::Sprite* mainHolder() const { return _mainHolder.get(); }
    zt::Quad* loaderBar() const { return _loaderBar.get(); }
    zt::Image* pivloLogo() const { return _pivloLogo.get(); }
    zt::Quad* whiteBG() const { return _whiteBG.get(); }
    bool loaded() const { return _loaded; }
    // Called once, when the root first has a picture worth showing: the
    // loading screen when the loading still has files to load after its
    // first step, or else the first screen once it is built.
    void setOnFirstPicture(std::function<void()> f) { _onFirstPicture = std::move(f); }

    void purge(zt::Event* e) override { quarn::StateGpu::purge(e); }

protected:
    void onReady() override;

private:
    void onProgress(double fraction);
    void assetsLoaded();
    void firstPicture();

    std::shared_ptr<zt::Quad> _whiteBG;
    std::shared_ptr<zt::Image> _pivloLogo;
    std::shared_ptr<zt::Sprite> _bgHolder;
    std::shared_ptr<zt::Sprite> _mainHolder;
    std::shared_ptr<zt::Quad> _loaderBar;
    zt::ListenerId _frameListener = 0;
    bool _loadCompletePending = false;
    bool _loaded = false;
    std::function<void()> _onFirstPicture;

    static inline InitClass* _instance = nullptr;
};

}  // namespace zt::game
