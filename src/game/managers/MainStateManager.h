#pragma once
// The game's one way to change screens: a static front to the one switcher.
// The overlays fade `context` (the screen layer) while they show.
#include <memory>
#include <string>
#include <vector>

#include "StaticClass.h"
#include "quarn/managers/display/StateManagerGpu.h"

namespace zt::game {

class MainStateManager {
public:
    // Misuse: there is no instance to make.
    MainStateManager();

    // The first screen after loading (G.JUMP_IN_CLASS) is the home screen the
    // switcher falls back on.
    static void init(zt::DisplayObjectContainer* context, const std::vector<quarn::StateClass>& classes);
    // Enters a screen by class. A class that is not registered, or whose
    // constructor fails, is traced and false returned: the player stays on
    // the current screen (or a fresh one of it, or the home screen), never
    // on an empty layer.
    static bool state(const quarn::StateClass& cls);
    // Enters a registered screen by its class name.
    static bool state(const std::string& className);
    // Whether `className` can be entered (it is registered); traces why not.
    // A screen asks before its exit animation, so that a switch that cannot
    // happen leaves it as it is.
    static bool canEnter(const std::string& className);
    // Enters the current screen's class anew.
    static void reloadState();

    static zt::DisplayObjectContainer* context() { return _context; }
    static quarn::StateManagerGpu* manager() { return _manager.get(); }
    // The class name of the screen shown now ("" before the first switch).
    static std::string currentStateName();
    // Forgets the switcher (tests, shutdown).
    static void reset();

private:
    static inline std::unique_ptr<quarn::StateManagerGpu> _manager;
    static inline zt::DisplayObjectContainer* _context = nullptr;
};

}  // namespace zt::game
