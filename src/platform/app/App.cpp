#include "platform/app/App.h"

#include <fstream>

#include "platform/controls/TextInput.h"
#include "platform/display/Button.h"
#include "platform/display/TextField.h"

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/anim/Juggler.h"
#include "platform/app/Errors.h"
#include "platform/app/ScriptDriver.h"
#include "platform/audio/Audio.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/net/Http.h"
#include "platform/net/ServiceQueue.h"
#include "platform/util/Log.h"

namespace zt {
namespace {
// Said whatever the trace setting: without a window the game cannot go on.
void reportNoDisplay(const std::string& why) {
    std::cerr << "zentorra: no display found (" << why
              << "). Run with --headless to play without a window (with --script FILE),"
                 " or use scripts/screenshots to look at the screens as pictures.\n";
}
App*& currentApp() {
    static App* a = nullptr;
    return a;
}

std::filesystem::path executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return std::filesystem::current_path();
    std::filesystem::path p(base);
    SDL_free(base);
    return p;
}
}  // namespace

App::App(AppOptions options) : _options(std::move(options)) {}

App::~App() {
    shutdown();
    _script.reset();
    // The trees hold textures of the renderer: they go first.
    _stage.reset();
    _nativeStage.reset();
    _renderer.reset();
    if (_sdlRenderer) {
        Texture::releaseRenderer(_sdlRenderer);
        SDL_DestroyRenderer(_sdlRenderer);
    }
    if (_target) SDL_FreeSurface(_target);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) {
        Audio::shutdown();  // channels stop before SDL goes away
        IMG_Quit();
        SDL_Quit();
    }
    if (&clocks() == &_manualClocks || &clocks() == &_realClocks) setClocks(nullptr);
    if (currentApp() == this) currentApp() = nullptr;
}

App* App::current() { return currentApp(); }

Stage& App::stage() { return *_stage; }
Stage& App::nativeStage() { return *_nativeStage; }
Renderer& App::renderer() { return *_renderer; }

namespace {
// Whether the folder exists (or can be made) and takes a file.
bool usableFolder(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        why = ec ? ec.message() : "not a folder";
        return false;
    }
    const auto probe = dir / ".zentorra-write-check";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!(out << 'x')) {
            why = "cannot write into it";
            return false;
        }
    }
    std::filesystem::remove(probe, ec);
    return true;
}
}  // namespace

bool App::resolveFolders() {
    std::error_code ec;
    if (!_options.dataDir.empty()) {
        std::string why;
        if (!usableFolder(_options.dataDir, why)) {
            // Playing on with another folder's data would be worse than not starting.
            ZT_TRACE("App.resolveFolders", "cannot use the data folder ", _options.dataDir.string(), ": ", why);
            std::cerr << "zentorra: cannot use the data folder " << _options.dataDir.string() << ": " << why << "\n";
            return false;
        }
        _dataDir = _options.dataDir;
    }
    if (_dataDir.empty()) {
        if (char* pref = SDL_GetPrefPath("Zentorra", "Zentorra")) {
            _dataDir = pref;
            SDL_free(pref);
        } else {
            _dataDir = std::filesystem::temp_directory_path() / "zentorra";
            std::filesystem::create_directories(_dataDir, ec);
            ZT_TRACE("App.resolveFolders", "no per-user folder (", SDL_GetError(), "); using ", _dataDir.string());
        }
    }

    if (!_options.assetsDir.empty()) {
        _assetsDir = _options.assetsDir;
        if (!std::filesystem::is_directory(_assetsDir, ec))
            ZT_TRACE("App.resolveFolders", "the assets folder ", _assetsDir.string(), " does not exist");
        return true;
    }
    auto exe = executableDir();
    for (auto candidate : {exe / "assets", exe / ".." / "assets"}) {
        if (std::filesystem::is_directory(candidate, ec)) {
            _assetsDir = std::filesystem::weakly_canonical(candidate, ec);
            if (ec) _assetsDir = candidate;
            return true;
        }
    }
    _assetsDir = exe / "assets";
    ZT_TRACE("App.resolveFolders", "no packaged assets next to the executable; expected ", _assetsDir.string());
    return true;
}

bool App::init() {
    if (_sdlRenderer) return true;
    if (_options.headless) {
        // Before SDL starts: no window system, no sound card needed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The mouse is one finger and a finger is not also a mouse: a tap counts once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (_options.headless)
            ZT_TRACE("App.init", "SDL_Init failed: ", SDL_GetError());
        else
            reportNoDisplay(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!resolveFolders()) return false;

    const int w = _options.width, h = _options.height;
    if (_options.headless) {
        _target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (_target) _sdlRenderer = SDL_CreateSoftwareRenderer(_target);
    } else {
        // Without a window system SDL falls back to a driver that draws where
        // nobody sees it, and the game would run invisibly for ever. Only a
        // driver asked for by name (SDL_VIDEODRIVER) is taken as meant.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy")) {
            reportNoDisplay("only SDL's \"" + driver + "\" video driver is available");
            return false;
        }
        _window = SDL_CreateWindow("Zentorra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
        if (!_window) {
            reportNoDisplay(std::string("no window could be opened: ") + SDL_GetError());
            return false;
        }
        _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!_sdlRenderer) {
            ZT_TRACE("App.init", "no accelerated renderer (", SDL_GetError(), "); using the software renderer");
            _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!_sdlRenderer) {
        ZT_TRACE("App.init", "no renderer: ", SDL_GetError());
        return false;
    }

    // SDL starts with text input on, which on a phone would bring up the
    // keyboard; a text input turns it on while it has the focus.
    SDL_StopTextInput();

    // A button's label is a text field filling the button, centred.
    Button::setLabelFactory([](const std::string& text, float width, float height) {
        auto field = std::make_shared<TextField>(width, height, text);
        field->setHAlign(HAlign::CENTER);
        field->setVAlign(VAlign::CENTER);
        field->setAutoScale(true);
        field->setTouchable(false);
        return std::static_pointer_cast<DisplayObject>(field);
    });

    _renderer = std::make_unique<Renderer>(_sdlRenderer, false, _target);
    _stage = std::make_shared<Stage>(static_cast<float>(w), static_cast<float>(h));
    _nativeStage = std::make_shared<Stage>(static_cast<float>(w), static_cast<float>(h));

    if (_options.virtualTime) {
        setClocks(&_manualClocks);
    } else {
        _realClocks = RealClocks();
        setClocks(&_realClocks);
    }

    if (!_options.statsFile.empty() && _stats.open(_options.statsFile)) _texturesSeen = Texture::createdCount();

    if (!_options.script.empty()) {
        std::string error;
        auto script = Script::load(_options.script, error);
        if (!script) {
            std::cerr << "zentorra: " << error << "\n";
            exit(1);
            return true;  // the app exists; run() ends at once with the failure
        }
        _script = std::make_unique<ScriptDriver>(std::move(*script), *this, _options.shotDir);
    }
    currentApp() = this;
    return true;
}

int App::run(std::function<void(App&)> onStart) {
    if (!init()) return 1;
    currentApp() = this;
    if (onStart && !_exiting) callGuarded([&] { onStart(*this); });
    Stage::drainReleaseQueue();

    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 step = freq / 60;
    Uint64 due = SDL_GetPerformanceCounter();
    while (!_exiting) {
        runFrame();
        if (_options.virtualTime) continue;
        // Real time: one frame every 1/60 s; after a long stall start afresh
        // rather than running a burst of frames.
        due += step;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) {
            SDL_Delay(static_cast<Uint32>((due - now) * 1000 / freq));
        } else if (now - due > freq / 4) {
            due = now;
        }
    }
    shutdown();
    return _exitCode;
}

void App::shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    callGuarded([&] { shuttingDown.emit(); });
    Stage::drainReleaseQueue();
    _stats.close();
    // The trees stay as they are (no screen is told it leaves: nothing is
    // stored on the way out); the destructor drops them.
    callGuarded([] { Juggler::main().purge(); });
    ServiceQueue::discard();
    Http::shutdown();
}

void App::exit(int code) {
    if (_exiting) return;
    _exiting = true;
    _exitCode = code;
}

void App::runFrame() {
    if (!_sdlRenderer || _exiting) return;
    SDL_Event e;
    while (!_exiting && SDL_PollEvent(&e)) handleEvent(e);
    if (_exiting) return;

    if (_script) {
        _script->beforeFrame();
        Stage::drainReleaseQueue();
        if (_script->finished()) {
            if (_script->exitCode() != 0)
                std::cerr << "zentorra: script " << _options.script.string() << ": " << _script->failure() << "\n";
            exit(_script->exitCode());
            return;
        }
    }
    frame();
}

void App::frame() {
    const bool stats = _stats.isOpen();
    const std::uint64_t cpuStart = stats ? FrameStats::threadCpuNs() : 0;
    const int drawCallsBefore = stats ? _renderer->drawCalls() : 0;
    ++_frameNumber;
    if (_options.virtualTime)
        _manualClocks.advanceFrame();
    else
        _realClocks.advanceFrame();

    // The native list always runs (the splash and the start-up's waits); the
    // GPU stage and the juggler only while the stage runs.
    callGuarded([&] { _nativeStage->advanceFrame(); });
    Stage::drainReleaseQueue();
    if (_stageRunning) {
        callGuarded([&] { _stage->advanceFrame(); });
        Stage::drainReleaseQueue();
        callGuarded([&] { Juggler::main().advanceTime(kFrameSeconds); });
        Stage::drainReleaseQueue();
    }
    callGuarded([] { Http::pump(); });
    callGuarded([] { Audio::pump(); });
    Stage::drainReleaseQueue();

    if (_renderingEnabled) {
        render();
        SDL_RenderPresent(_sdlRenderer);
    }
    if (stats) writeFrameStats(cpuStart, drawCallsBefore);
}

void App::writeFrameStats(std::uint64_t cpuStartNs, int drawCallsBefore) {
    const std::uint64_t cpuNs = FrameStats::threadCpuNs() - cpuStartNs + _touchCpuNs;
    _touchCpuNs = 0;
    const std::uint64_t textures = Texture::createdCount();
    std::string label;
    if (_frameLabel)
        callGuarded([&] { label = _frameLabel(); });
    else
        label = screenName();
    _stats.write(_frameNumber, label, static_cast<double>(cpuNs) / 1e6, _renderer->drawCalls() - drawCallsBefore,
                 textures - _texturesSeen);
    _texturesSeen = textures;
}

// The GPU stage clears the screen with its colour; the native list is drawn
// above it without clearing.
void App::render() {
    callGuarded([&] { _stage->renderTo(*_renderer); });
    callGuarded([&] { _renderer->drawObject(*_nativeStage); });
    _renderer->flush();
}

SDL_Surface* App::snapshot() {
    if (!_sdlRenderer) return nullptr;
    render();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, _options.width, _options.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        ZT_TRACE("App.snapshot", "cannot read the screen: ", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool App::saveShot(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* s = snapshot();
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

std::vector<std::uint8_t> App::snapshotPng() {
    std::vector<std::uint8_t> bytes;
    SDL_Surface* s = snapshot();
    if (!s) {
        ZT_TRACE("App.snapshotPng", "the stage cannot be drawn");
        return bytes;
    }
    // SDL_image writes PNG only to a stream: a growing memory stream would
    // need our own RWops, a short-lived file does the same.
    std::error_code ec;
    auto file = std::filesystem::temp_directory_path(ec) / ("zt-snapshot-" + std::to_string(SDL_GetTicks64()) + ".png");
    if (IMG_SavePNG(s, file.string().c_str()) == 0) {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        ZT_TRACE("App.snapshotPng", "cannot encode the picture: ", IMG_GetError());
    }
    std::filesystem::remove(file, ec);
    SDL_FreeSurface(s);
    return bytes;
}

DisplayObject* App::scriptRoot() { return _stage.get(); }

void App::scriptTouch(int id, TouchPhase phase, float x, float y) { touch(id, phase, x, y); }

bool App::scriptType(const std::string& utf8, std::string& error) {
    TextInput* input = TextInput::focused();
    if (!input) {
        error = "no text input has the focus";
        return false;
    }
    callGuarded([&] { input->typeText(utf8); });
    Stage::drainReleaseQueue();
    return true;
}

void App::scriptKey(SDL_Keycode key) {
    // The same road as a key of the keyboard: the focused input first.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    handleEvent(e);
}

std::string App::screenName() {
    if (!_screenName) return "";
    std::string name;
    callGuarded([&] { name = _screenName(); });
    return name;
}

void App::touch(int id, TouchPhase phase, float x, float y) {
    if (!_stageRunning) return;
    const std::uint64_t cpuStart = _stats.isOpen() ? FrameStats::threadCpuNs() : 0;
    callGuarded([&] { _stage->processTouch(id, phase, x, y); });
    Stage::drainReleaseQueue();
    if (_stats.isOpen()) _touchCpuNs += FrameStats::threadCpuNs() - cpuStart;
}

void App::mouseTouch(TouchPhase phase, int windowX, int windowY) {
    // Window pixels to stage pixels (the window may be scaled by the system).
    float x = static_cast<float>(windowX), y = static_cast<float>(windowY);
    if (_window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            x = x * static_cast<float>(_options.width) / static_cast<float>(ww);
            y = y * static_cast<float>(_options.height) / static_cast<float>(wh);
        }
    }
    touch(0, phase, x, y);
}

int App::fingerId(SDL_FingerID finger) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    return _fingers[finger] = _nextFinger++;
}

void App::key(SDL_Keycode code) {
    KeyEvent k;
    k.keycode = code;
    k.key = KeyEvent::keyOf(code);
    callGuarded([&] { keyDown.emit(k); });
    Stage::drainReleaseQueue();
    // The back key's default action leaves the app, as on a phone.
    if (k.key == KeyEvent::Key::Back && !k.isDefaultPrevented()) exit(0);
}

void App::setActive(bool active) {
    if (_active == active) return;
    _active = active;
    if (!active) {
        // A finger that is down when the app leaves the screen never lifts
        // for it: forget it so the next touch starts clean.
        _stage->cancelTouches();
        _mouseDown = false;
        _fingers.clear();
    }
    callGuarded([&] { active ? activated.emit() : deactivated.emit(); });
    Stage::drainReleaseQueue();
}

void App::handleEvent(const SDL_Event& e) {
    const float w = static_cast<float>(_options.width), h = static_cast<float>(_options.height);
    // Typing goes to the focused text input first; what it takes goes no further.
    if (e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING || e.type == SDL_KEYDOWN) {
        bool taken = false;
        callGuarded([&] { taken = TextInput::handleSdlEvent(e); });
        if (taken) return;
    }
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            callGuarded([&] { quitRequested.emit(); });
            exit(0);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !_mouseDown) {
                _mouseDown = true;
                mouseTouch(TouchPhase::BEGAN, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) mouseTouch(TouchPhase::MOVED, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && _mouseDown) {
                _mouseDown = false;
                mouseTouch(TouchPhase::ENDED, e.button.x, e.button.y);
            }
            break;
        case SDL_FINGERDOWN:
            touch(fingerId(e.tfinger.fingerId), TouchPhase::BEGAN, e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERMOTION:
            touch(fingerId(e.tfinger.fingerId), TouchPhase::MOVED, e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERUP:
            touch(fingerId(e.tfinger.fingerId), TouchPhase::ENDED, e.tfinger.x * w, e.tfinger.y * h);
            _fingers.erase(e.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) key(e.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) setActive(false);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) setActive(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            ZT_TRACE("App.handleEvent", "the renderer lost its textures; restoring them");
            callGuarded([&] { Texture::restoreAll(); });
            callGuarded([&] { renderTargetsReset.emit(); });
            break;
        default:
            break;
    }
}

}  // namespace zt
