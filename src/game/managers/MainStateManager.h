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

    static void init(zt::DisplayObjectContainer* context, const std::vector<quarn::StateClass>& classes);
    // Enters a screen by class; errors pass through to the caller.
    static void state(const quarn::StateClass& cls);
    // Enters a registered screen by its class name.
    static void state(const std::string& className);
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
