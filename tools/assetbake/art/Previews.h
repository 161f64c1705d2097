#pragma once
// Pieces put together the way the game assembles them (capsules, nine-slice
// skins, panels, the pill box, the timer), at 2x, for the contact sheet: the
// joins between separately drawn pieces are where faults show.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "art/Pic.h"

namespace art {

using Lookup = std::function<const Image&(const std::string& name)>;

// `embedded` gives the single-resolution pictures (drawn scaled to fit).
std::vector<std::pair<std::string, Image>> assembledPreviews(const Lookup& pictureAt2x, const Lookup& embedded);

}  // namespace art
