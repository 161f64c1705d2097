#pragma once
// Runs a driving script between frames. The frame loop calls beforeFrame()
// once before every frame; the driver runs the commands that are due and
// returns as soon as one needs frames to pass (a wait, the two halves of a
// tap, the steps of a drag). So a tap is a touch that begins in one frame and
// ends in a later one, and "wait 1000" lets exactly 60 frames run.
#include <filesystem>
#include <string>

#include "platform/app/Script.h"
#include "platform/app/ScriptHost.h"

namespace zt {

class ScriptDriver {
public:
    // The finger the script touches with.
    static constexpr int kTouchId = 0;

    ScriptDriver(Script script, ScriptHost& host, std::filesystem::path shotDir = {});

    void beforeFrame();

    bool finished() const { return _finished; }
    // 0 after the last command or "quit"; 1 after a failed command.
    int exitCode() const { return _exitCode; }
    // "line N: TEXT: reason" of the failed command; empty otherwise.
    const std::string& failure() const { return _failure; }

    // Where a shot file goes: relative names go into the shot folder.
    std::filesystem::path shotPath(const std::string& file) const;

    // Whole frames in a span of milliseconds at 60 Hz (rounded to the nearest).
    static long framesIn(double ms);
    // The key a script's key name stands for (the names of Script::keyNames).
    static SDL_Keycode keyCode(const std::string& name);

private:
    // Runs one step of the current command; returns true when the driver must
    // let a frame pass before continuing.
    bool step(const ScriptCommand& cmd);
    void next();
    void fail(const ScriptCommand& cmd, const std::string& reason);
    void finish(int code);
    bool tapStep(float x, float y);
    // Counts down the frames of a span, starting on the first call; true
    // while a frame must still pass.
    bool framesLeft(double ms);

    Script _script;
    ScriptHost& _host;
    std::filesystem::path _shotDir;
    std::size_t _pc = 0;
    // Progress of the current command.
    bool _started = false;
    long _remaining = 0;
    int _phase = 0;
    long _frame = 0;
    float _tapX = 0, _tapY = 0;

    bool _finished = false;
    int _exitCode = 0;
    std::string _failure;
};

}  // namespace zt
