/*
 * Wraps the single screen switcher in static calls, so that a failed switch comes back as false
 * instead of an exception. init must run first: until then canEnter refuses every name, and
 * reloadState and currentStateName do nothing or give an empty string.
 */
#include "managers/MainStateManager.h"

#include <stdexcept>

#include "G.h"
#include "platform/util/Log.h"

namespace zt::game {

MainStateManager::MainStateManager() {
    throw std::runtime_error("Error: Instantiation failed: Use getInstance() instead of new.");
}

void MainStateManager::init(zt::DisplayObjectContainer* context, const std::vector<quarn::StateClass>& classes) {
    _context = context;
    _manager = std::make_unique<quarn::StateManagerGpu>(context);
    _manager->setHome(G::JUMP_IN_CLASS);
    // A duplicate stops the registration at that class and is raised.
    for (const auto& c : classes) _manager->addState(c);
}

bool MainStateManager::state(const quarn::StateClass& cls) {
    if (!canEnter(cls.name)) return false;
    try {
        // canEnter has already shown that `_manager` exists and knows the class, so what is caught
        // below comes from the switch itself.
        _manager->setState(cls);
        return true;
    } catch (const std::exception& e) {
        // The name is asked for after the failure, so the trace tells which screen the switcher
        // ended up on, not the one that was wanted.
        ZT_TRACE("MainStateManager.state", cls.printed(), " could not be entered (", e.what(), "); showing ",
                 currentStateName().empty() ? std::string("nothing") : currentStateName());
    } catch (...) {
        ZT_TRACE("MainStateManager.state", cls.printed(), " could not be entered; showing ",
                 currentStateName().empty() ? std::string("nothing") : currentStateName());
    }
    return false;
}

bool MainStateManager::state(const std::string& className) { return state(quarn::StateClass{className, {}}); }

bool MainStateManager::canEnter(const std::string& className) {
    if (_manager && _manager->isRegistered(className)) return true;
    ZT_TRACE("MainStateManager.canEnter", "A state with the name '", quarn::StateClass{className, {}}.printed(),
             "' does not exist");
    return false;
}

void MainStateManager::reloadState() {
    if (_manager) _manager->reloadState();
}

std::string MainStateManager::currentStateName() { return _manager ? _manager->currentName() : std::string(); }

// `_context` is only borrowed and is not deleted here. After this, init can build a new switcher.
void MainStateManager::reset() {
    _manager.reset();
    _context = nullptr;
}

}  // namespace zt::game
