/*
 * Plays a script as a small state machine that is resumed before each frame. Each call runs
 * commands until one needs a frame to pass, then returns and later continues the same command from
 * its saved phase and counters. A finished command clears that progress and moves on, while a
 * failed check or a thrown exception records the reason and ends the script with exit code 1.
 * Touches, keys, typing and screenshots all go through the host.
 */
#include "platform/app/ScriptDriver.h"

#include <cmath>
#include <system_error>

#include "platform/app/Errors.h"
#include "platform/app/TapTextFinder.h"
#include "platform/util/Log.h"

namespace zt {

// The host is kept by reference and must outlive the driver.
ScriptDriver::ScriptDriver(Script script, ScriptHost& host, std::filesystem::path shotDir)
    : _script(std::move(script)), _host(host), _shotDir(std::move(shotDir)) {}

SDL_Keycode ScriptDriver::keyCode(const std::string& name) {
    if (name == "return") return SDLK_RETURN;
    if (name == "backspace") return SDLK_BACKSPACE;
    if (name == "back") return SDLK_AC_BACK;
    return SDLK_UNKNOWN;
}

long ScriptDriver::framesIn(double ms) {
    // Written this way round so that NaN also gives 0. Otherwise 100 ms is 6 frames, 10 ms rounds
    // up to 1 and 8 ms rounds down to 0.
    if (!(ms > 0)) return 0;
    return std::lround(ms * 60.0 / 1000.0);
}

std::filesystem::path ScriptDriver::shotPath(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_relative() && !_shotDir.empty()) return _shotDir / p;
    return p;
}

void ScriptDriver::beforeFrame() {
    // When step() returns false it must have called next() or finished the script; otherwise this
    // loop would run the same command forever.
    while (!_finished) {
        if (_pc >= _script.commands().size()) {
            finish(0);
            return;
        }
        const ScriptCommand& cmd = _script.commands()[_pc];
        bool waitForFrame = false;
        // A command whose handlers throw fails the script instead of ending the run.
        try {
            waitForFrame = step(cmd);
        } catch (...) {
            fail(cmd, "error: " + describeUncaught(std::current_exception()));
            return;
        }
        if (waitForFrame) return;
    }
}

// Clears the progress that the next command relies on finding at zero. The tap position may stay,
// as tap-text sets it anew in phase 0.
void ScriptDriver::next() {
    ++_pc;
    _started = false;
    _remaining = 0;
    _phase = 0;
    _frame = 0;
}

void ScriptDriver::fail(const ScriptCommand& cmd, const std::string& reason) {
    _failure = "line " + std::to_string(cmd.line) + ": " + cmd.text + ": " + reason;
    ZT_TRACE("ScriptDriver.fail", _failure);
    finish(1);
}

void ScriptDriver::finish(int code) {
    _finished = true;
    _exitCode = code;
}

// For 50 ms the count is 3: three calls return true and the fourth returns false, so three frames
// pass. A span that rounds to 0 lets none pass.
bool ScriptDriver::framesLeft(double ms) {
    if (!_started) {
        _started = true;
        _remaining = framesIn(ms);
    }
    if (_remaining <= 0) return false;
    --_remaining;
    return true;
}

// Began now; ended after one frame; one more frame for its effects; then done.
bool ScriptDriver::tapStep(float x, float y) {
    // The phase moves on before the host is called, so the next call resumes with the following
    // half of the tap.
    switch (_phase++) {
        case 0:
            _host.scriptTouch(kTouchId, TouchPhase::BEGAN, x, y);
            return true;
        case 1:
            _host.scriptTouch(kTouchId, TouchPhase::ENDED, x, y);
            return true;
        default:
            next();
            return false;
    }
}

bool ScriptDriver::step(const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
        case Kind::Wait:
            if (framesLeft(cmd.ms)) return true;
            next();
            return false;

        case Kind::WaitScreen:
        case Kind::ExpectScreen: {
            // The screen is compared before a frame is counted, so it is checked once more after
            // the last waited frame. With 0 ms, wait-screen behaves like expect-screen.
            std::string screen = _host.screenName();
            if (screen == cmd.arg) {
                next();
                return false;
            }
            if (cmd.kind == Kind::WaitScreen && framesLeft(cmd.ms)) return true;
            fail(cmd, "the screen is \"" + screen + "\", not \"" + cmd.arg + "\"");
            return false;
        }

        case Kind::Tap:
            return tapStep(cmd.x1, cmd.y1);

        case Kind::TapText:
            // The label is looked up only once, as the press may move or hide the object; the
            // touch must still end where it began.
            if (_phase == 0) {
                DisplayObject* root = _host.scriptRoot();
                auto p = root ? TapTextFinder::find(*root, cmd.arg) : std::nullopt;
                if (!p) {
                    fail(cmd, "no visible, touchable object labelled \"" + cmd.arg + "\"");
                    return false;
                }
                _tapX = p->x;
                _tapY = p->y;
            }
            return tapStep(_tapX, _tapY);

        case Kind::Drag: {
            // Began at the start, one move per frame over the span, ended at the end.
            long steps = std::max(1L, framesIn(cmd.ms));
            if (_phase == 0) {
                _host.scriptTouch(kTouchId, TouchPhase::BEGAN, cmd.x1, cmd.y1);
                _phase = 1;
                return true;
            }
            // One move per frame: from 0 to 100 over 50 ms, `steps` is 3 and the moves go to about
            // 33, 67 and 100. With the frames for the begin and the end, the drag takes five. At
            // least one step is forced above, which keeps the division valid.
            if (_phase == 1) {
                ++_frame;
                float t = static_cast<float>(_frame) / static_cast<float>(steps);
                _host.scriptTouch(kTouchId, TouchPhase::MOVED, cmd.x1 + (cmd.x2 - cmd.x1) * t,
                                  cmd.y1 + (cmd.y2 - cmd.y1) * t);
                if (_frame >= steps) _phase = 2;
                return true;
            }
            if (_phase == 2) {
                _host.scriptTouch(kTouchId, TouchPhase::ENDED, cmd.x2, cmd.y2);
                _phase = 3;
                return true;
            }
            next();
            return false;
        }

        case Kind::Type: {
            // Typed at once, then one frame for what the typing changes.
            if (_phase++ == 0) {
                std::string error;
                if (!_host.scriptType(cmd.arg, error)) {
                    fail(cmd, error.empty() ? "no text input has the focus" : error);
                    return false;
                }
                return true;
            }
            next();
            return false;
        }

        case Kind::Key:
            if (_phase++ == 0) {
                _host.scriptKey(keyCode(cmd.arg));
                return true;
            }
            next();
            return false;

        // Checks the tree as it is now, without waiting. Text that appears later needs a wait
        // before this command.
        case Kind::ExpectText: {
            DisplayObject* root = _host.scriptRoot();
            if (!root || !TapTextFinder::shown(*root, cmd.arg)) {
                fail(cmd, "no visible object shows \"" + cmd.arg + "\"");
                return false;
            }
            next();
            return false;
        }

        case Kind::Shot: {
            auto path = shotPath(cmd.arg);
            std::error_code ec;
            // With an error code, create_directories does not throw; the result of saveShot
            // decides whether the command fails.
            if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
            std::string error;
            if (!_host.saveShot(path, error)) {
                fail(cmd, "cannot save " + path.string() + (error.empty() ? "" : ": " + error));
                return false;
            }
            next();
            return false;
        }

        // Commands after this one never run.
        case Kind::Quit:
            finish(0);
            return false;
    }
    return false;
}

}  // namespace zt
