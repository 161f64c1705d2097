/*
 * Keeps a list of screen classes and at most one live screen. setState looks the class up first,
 * takes the old screen down and lets enter build the next, so two screens are never held as
 * current at once.
 */
#include "quarn/managers/display/StateManagerGpu.h"

#include <algorithm>
#include <stdexcept>

#include "platform/util/Log.h"

namespace zt::game::quarn {

StateManagerGpu::StateManagerGpu(zt::DisplayObjectContainer* container, const std::vector<StateClass>& classes)
    : _container(container) {
    for (const auto& c : classes) addState(c);
}

void StateManagerGpu::addState(const StateClass& cls) {
    if (isRegistered(cls.name)) throw std::runtime_error("Duplicate state with the name '" + cls.printed() + "'");
    _registry.push_back(cls);
}

bool StateManagerGpu::isRegistered(const std::string& name) const { return find(name) != nullptr; }

const StateClass* StateManagerGpu::find(const std::string& name) const {
    auto it = std::find_if(_registry.begin(), _registry.end(), [&](const StateClass& c) { return c.name == name; });
    // Points into the registry vector, so a later addState may move the entries and invalidate it.
    return it == _registry.end() ? nullptr : &*it;
}

void StateManagerGpu::setState(const StateClass& cls) {
    const StateClass* registered = find(cls.name);
    if (!registered) throw std::runtime_error("A state with the name '" + cls.printed() + "' does not exist");
    // Copied because the member is cleared before the fallback needs it.
    const std::string previous = _currentName;
    if (_current) {
        // The removal runs the old screen's purge; while a dispatch runs (the
        // old screen switched from its own handler) the platform keeps the
        // object alive until that dispatch has returned.
        auto old = std::move(_current);
        // Cleared before the removal, so a purge that asks finds no current screen and a
        // reloadState from there does nothing.
        _currentName.clear();
        if (_container) _container->removeChild(old.get(), true);
        else old->dispose();
    }
    try {
        enter(*registered);
    } catch (...) {
        // Never an empty layer: back to a working screen, then tell the caller.
        for (const std::string& fallback : {previous, _home}) {
            const StateClass* back = find(fallback);
            // Skips unregistered names, such as an unset home, and the class that just failed.
            // When a reload fails, previous is that same class, so only the home screen is left to
            // try.
            if (!back || fallback == registered->name) continue;
            try {
                enter(*back);
                break;
            } catch (const std::exception& again) {
                ZT_TRACE("StateManagerGpu.setState", back->printed(), " cannot be built either: ", again.what());
            } catch (...) {
                ZT_TRACE("StateManagerGpu.setState", back->printed(), " cannot be built either");
            }
        }
        throw;
    }
}

void StateManagerGpu::enter(const StateClass& cls) {
    auto next = cls.make();
    if (!next) throw std::runtime_error("The state " + cls.printed() + " was not built");
    // Recorded before addChild, so code run by the adding already sees this screen as current.
    _current = next;
    _currentName = cls.name;
    if (_container) _container->addChild(next);
}

void StateManagerGpu::reloadState() {
    if (_currentName.empty()) return;
    // The lookup cannot fail: a non-empty current name comes from a registered class, and entries
    // are never removed.
    StateClass cls = *find(_currentName);
    setState(cls);
}

}  // namespace zt::game::quarn
