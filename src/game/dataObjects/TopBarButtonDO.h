#pragma once
// A request for one top-bar button: its name and, optionally, what a tap does.
#include <functional>
#include <string>

namespace zt::game {

class TopBarButtonDO {
public:
    explicit TopBarButtonDO(std::string name_, std::function<void()> callbackFunction_ = {})
        : name(std::move(name_)), callbackFunction(std::move(callbackFunction_)) {}

    std::string name;
    std::function<void()> callbackFunction;  // empty: the top bar's own action
};

}  // namespace zt::game
