#pragma once
// The application: the SDL window and renderer (or, headless, a software
// renderer over an image), the two display trees, and the one main loop in
// fixed 1/60 s frames. Each frame: events, the script's due commands, the
// clocks, enter-frame and the juggler, the platform services, drawing.
//
// The game hooks in through run():
//
//     zt::App app(options);
//     return app.run([](zt::App& app) { /* build the game on app.nativeStage() */ });
#include <SDL.h>

#include <filesystem>
#include <vector>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/app/AppOptions.h"
#include "platform/app/Clock.h"
#include "platform/app/FrameStats.h"
#include "platform/app/KeyEvent.h"
#include "platform/app/ScriptHost.h"
#include "platform/util/Signal.h"

namespace zt {

class Renderer;
class Stage;
class ScriptDriver;

class App : public ScriptHost {
public:
    explicit App(AppOptions options);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The app that is running (nullptr outside a run).
    static App* current();

    // Opens SDL, the window (none when headless), the renderer and the stages;
    // loads the script. Returns false (with a trace line) when it cannot,
    // and when a data folder was given that cannot be used.
    bool init();
    // init() if needed, then onStart once, then frames until exit(). Returns
    // the exit code: the script's outcome in a scripted run.
    int run(std::function<void(App&)> onStart = {});
    // One turn of the loop: pending events, the script's due commands, one
    // frame. The loop calls it; tests call it to step the app by hand.
    void runFrame();
    // Ends the run after the current turn.
    void exit(int code = 0);
    bool exiting() const { return _exiting; }
    int exitCode() const { return _exitCode; }

    // The emulated screen.
    int screenWidth() const { return _options.width; }
    int screenHeight() const { return _options.height; }
    double dpi() const { return _options.dpi; }
    const AppOptions& options() const { return _options; }

    // Writable folder for the player's data; folder of the packaged assets.
    const std::filesystem::path& dataDir() const { return _dataDir; }
    const std::filesystem::path& assetsDir() const { return _assetsDir; }

    // The GPU stage, where the game's screens live.
    Stage& stage();
    // The native display list (the splash before the GPU stage is in use);
    // drawn above the GPU stage.
    Stage& nativeStage();
    Renderer& renderer();
    SDL_Window* window() const { return _window; }
    SDL_Renderer* sdlRenderer() const { return _sdlRenderer; }

    // Rendering off: frames still run but nothing is drawn or presented.
    void setRenderingEnabled(bool on) { _renderingEnabled = on; }
    bool renderingEnabled() const { return _renderingEnabled; }
    // The GPU stage stopped: no enter-frame, juggler time or touches reach it.
    void setStageRunning(bool on) { _stageRunning = on; }
    bool stageRunning() const { return _stageRunning; }
    // False between a deactivation (minimised, sent to background) and the
    // next activation.
    bool active() const { return _active; }

    Signal<> deactivated;
    Signal<> activated;
    // Every key press; the back key leaves the app unless a handler prevents it.
    Signal<KeyEvent&> keyDown;
    // The window was closed or the system asked the app to quit; the app
    // exits right after.
    Signal<> quitRequested;
    // The renderer lost its textures and they were restored.
    Signal<> renderTargetsReset;
    // The end of the run, before anything is torn down: the game releases
    // its overlays and managers here.
    Signal<> shuttingDown;

    // Tears the run down in a fixed order, before static destruction: the
    // game's overlays and managers (shuttingDown), then the juggler's calls
    // and the queued service outcomes, then every open transfer and the
    // HTTP engine; the display trees go with the app. run() ends with it; the destructor
    // calls it when run() did not. Once only.
    void shutdown();

    // The class name of the current screen, for scripts (the game sets it).
    void setScreenNameProvider(std::function<std::string()> provider) { _screenName = std::move(provider); }
    // What the frame statistics call the frame (the game sets it: the screen
    // and the overlay in front); without it, the screen name.
    void setFrameLabelProvider(std::function<std::string()> provider) { _frameLabel = std::move(provider); }
    // Frames run so far.
    std::uint64_t frameNumber() const { return _frameNumber; }
    ScriptDriver* scriptDriver() const { return _script.get(); }

    // ScriptHost: what a driving script acts on.
    DisplayObject* scriptRoot() override;
    void scriptTouch(int id, TouchPhase phase, float x, float y) override;
    bool scriptType(const std::string& utf8, std::string& error) override;
    void scriptKey(SDL_Keycode key) override;
    bool saveShot(const std::filesystem::path& file, std::string& error) override;
    std::string screenName() override;

    // Draws both stages into an RGBA image of the screen size (caller frees it).
    SDL_Surface* snapshot();
    // The stage drawn now, as PNG bytes; empty (with a trace line) when it
    // cannot be drawn.
    std::vector<std::uint8_t> snapshotPng();

private:
    void handleEvent(const SDL_Event& e);
    void frame();
    void render();
    void writeFrameStats(std::uint64_t cpuStartNs, int drawCallsBefore);
    void touch(int id, TouchPhase phase, float x, float y);
    void mouseTouch(TouchPhase phase, int windowX, int windowY);
    void key(SDL_Keycode code);
    void setActive(bool active);
    bool resolveFolders();
    int fingerId(SDL_FingerID finger);

    AppOptions _options;
    std::filesystem::path _dataDir;
    std::filesystem::path _assetsDir;

    bool _sdlStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Surface* _target = nullptr;  // headless: the image the renderer draws into
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<Renderer> _renderer;
    std::shared_ptr<Stage> _stage;
    std::shared_ptr<Stage> _nativeStage;

    ManualClocks _manualClocks;
    RealClocks _realClocks;
    std::unique_ptr<ScriptDriver> _script;
    std::function<std::string()> _screenName;
    std::function<std::string()> _frameLabel;

    // --stats: the file, and what the next line counts from.
    FrameStats _stats;
    std::uint64_t _frameNumber = 0;
    std::uint64_t _touchCpuNs = 0;     // CPU spent on touches since the last frame
    std::uint64_t _texturesSeen = 0;   // Texture::createdCount() at the last line

    bool _renderingEnabled = true;
    bool _stageRunning = true;
    bool _active = true;
    bool _mouseDown = false;
    std::unordered_map<SDL_FingerID, int> _fingers;
    int _nextFinger = 1;  // 0 is the mouse (and the script's finger)

    bool _exiting = false;
    bool _shutDown = false;
    int _exitCode = 0;
};

}  // namespace zt
