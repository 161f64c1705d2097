#include "managers/MainStateManager.h"

#include <stdexcept>

namespace zt::game {

MainStateManager::MainStateManager() {
    throw std::runtime_error("Error: Instantiation failed: Use getInstance() instead of new.");
}

void MainStateManager::init(zt::DisplayObjectContainer* context, const std::vector<quarn::StateClass>& classes) {
    _context = context;
    _manager = std::make_unique<quarn::StateManagerGpu>(context);
    // A duplicate stops the registration at that class and is raised.
    for (const auto& c : classes) _manager->addState(c);
}

void MainStateManager::state(const quarn::StateClass& cls) {
    if (!_manager) throw std::runtime_error("A state with the name '" + cls.printed() + "' does not exist");
    _manager->setState(cls);
}

void MainStateManager::state(const std::string& className) {
    state(quarn::StateClass{className, {}});
}

void MainStateManager::reloadState() {
    if (_manager) _manager->reloadState();
}

std::string MainStateManager::currentStateName() { return _manager ? _manager->currentName() : std::string(); }

void MainStateManager::reset() {
    _manager.reset();
    _context = nullptr;
}

}  // namespace zt::game
