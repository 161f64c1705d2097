#pragma once
// The screen switcher: screen classes are registered once and entered by
// class. Entering a screen removes and releases the current one, then builds
// a fresh instance of the new one as the topmost child of the container.
// A screen whose constructor fails never leaves the container empty: the
// switcher builds a fresh instance of the screen that was shown instead (or
// of the home screen), then raises the error.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quarn/core/StateGpu.h"

namespace zt::game::quarn {

// A screen class: its name (what the game and the scripts call it) and how
// to build an instance with no arguments.
struct StateClass {
    std::string name;
    std::function<std::shared_ptr<StateGpu>()> make;

    // The class's printed form: "[class Name]".
    std::string printed() const { return "[class " + name + "]"; }
    bool operator==(const StateClass& o) const { return name == o.name; }
};

template <typename T>
StateClass stateClass(std::string name) {
    return StateClass{std::move(name), [] { return std::static_pointer_cast<StateGpu>(std::make_shared<T>()); }};
}

class StateManagerGpu {
public:
    StateManagerGpu(zt::DisplayObjectContainer* container, const std::vector<StateClass>& classes = {});

    // Throws "Duplicate state with the name '[class X]'" for a class already there.
    void addState(const StateClass& cls);
    // Throws "A state with the name '[class X]' does not exist" for an
    // unregistered class; the current screen then stays. When the new
    // screen's constructor throws, a fresh instance of the previous screen
    // (or of the home screen) is shown and the error is raised.
    void setState(const StateClass& cls);
    // The screen to fall back on when neither the new nor the previous
    // screen can be built ("" for none).
    void setHome(const std::string& name) { _home = name; }
    // Enters the current screen's class anew (nothing when there is none).
    void reloadState();

    bool isRegistered(const std::string& name) const;
    const StateClass* find(const std::string& name) const;
    StateGpu* current() const { return _current.get(); }
    const std::string& currentName() const { return _currentName; }
    zt::DisplayObjectContainer* container() const { return _container; }

private:
    void enter(const StateClass& cls);

    zt::DisplayObjectContainer* _container;
    std::string _home;
    std::vector<StateClass> _registry;
    std::shared_ptr<StateGpu> _current;
    std::string _currentName;
};

}  // namespace zt::game::quarn
