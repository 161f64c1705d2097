#pragma once
// The game's table of settings with their default values. The settings store
// starts from it, and the asset build writes the packaged settings file from
// it, so this file depends on nothing but the standard library.
#include <string>
#include <utility>
#include <vector>

namespace zt::game {

using SettingsTable = std::vector<std::pair<std::string, std::string>>;

// Every setting of the game, in a fixed order.
const SettingsTable& settingsDefaults();

// The same table as the text of the packaged settings file: a JSON object of
// key -> text, one member a line, in table order.
std::string settingsDefaultsJson();

}  // namespace zt::game
