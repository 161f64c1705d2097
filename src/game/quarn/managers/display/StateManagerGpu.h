#pragma once
// The screen switcher: screen classes are registered once and entered by
// class. Entering a screen removes and releases the current one, then builds
// a fresh instance of the new one as the topmost child of the container.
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
    // unregistered class; the current screen then stays.
    void setState(const StateClass& cls);
    // Enters the current screen's class anew (nothing when there is none).
    void reloadState();

    bool isRegistered(const std::string& name) const;
    const StateClass* find(const std::string& name) const;
    StateGpu* current() const { return _current.get(); }
    const std::string& currentName() const { return _currentName; }
    zt::DisplayObjectContainer* container() const { return _container; }

private:
    zt::DisplayObjectContainer* _container;
    std::vector<StateClass> _registry;
    std::shared_ptr<StateGpu> _current;
    std::string _currentName;
};

}  // namespace zt::game::quarn
