#pragma once
// What a driving script acts on: the app in a live or scripted run, a small
// fake in tests.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/display/TouchEvent.h"

namespace zt {

class DisplayObject;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // The tree that tap-text searches (the stage).
    virtual DisplayObject* scriptRoot() = 0;
    // Delivers one touch in stage pixels, as a finger would.
    virtual void scriptTouch(int id, TouchPhase phase, float x, float y) = 0;
    // Saves the stage as PNG; returns false and sets `error` when it cannot.
    virtual bool saveShot(const std::filesystem::path& file, std::string& error) = 0;
    // The class name of the current screen ("" while there is none).
    virtual std::string screenName() = 0;
    // Types UTF-8 text into the focused text input, as the phone keyboard
    // would; false (with `error` set) when no input has the focus.
    virtual bool scriptType(const std::string& utf8, std::string& error) = 0;
    // One key press, delivered as the keyboard's would be (the focused text
    // input takes return and backspace first).
    virtual void scriptKey(SDL_Keycode key) = 0;
};

}  // namespace zt
