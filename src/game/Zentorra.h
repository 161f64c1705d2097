#pragma once
// The application's main class, on the native display list. It prepares the
// platform, shows the splash while the managers start, creates the asset
// manager and the button skins, then starts the GPU stage with its root.
// For the rest of the run it answers activation and deactivation, the back
// key and errors that nothing else caught.
#include <exception>
#include <memory>

#include "quarn/core/MobileState.h"

namespace zt {
class App;
class AssetManager;
}  // namespace zt

namespace zt::game {

class InitClass;
class Themes;
class ZT_SplashScreen;

class Zentorra : public quarn::MobileState {
public:
    explicit Zentorra(zt::App& app);
    ~Zentorra() override;

    static Zentorra* instance() { return _instance; }

    ZT_SplashScreen* splash() const { return _ztSplash.get(); }
    InitClass* root() const { return _root.get(); }
    bool gpuStarted() const { return _root != nullptr; }

    // The end of the run, before static destruction: the overlays, the
    // screens and bars, then the managers, the requests they still have
    // under way and the phone services, in that order.
    static void releaseForExit();

    // Reports an error nothing else caught (an analytics event); the run goes on.
    static void uncaughtErrorHandler(std::exception_ptr error);

    static constexpr const char* QUIT_TITLE = "Quit the App";
    static constexpr const char* QUIT_MESSAGE = "Are you sure you want to do this?";

protected:
    void onAddedToStage(zt::Event& e) override;
    void onReady() override;
    void handleKeyDown(zt::KeyEvent& e) override;

private:
    void onSplashAdded();
    void waitForSplashScreen();
    void setupGpu();
    void removeSplash();
    void onAppDeactivate();
    void onAppActivate();

    zt::App& _app;
    std::shared_ptr<ZT_SplashScreen> _ztSplash;
    std::shared_ptr<InitClass> _root;
    std::unique_ptr<zt::AssetManager> _assets;
    std::unique_ptr<Themes> _themes;
    bool _quitDialogOpen = false;

    static inline Zentorra* _instance = nullptr;
};

}  // namespace zt::game
