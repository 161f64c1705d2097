#pragma once
// The ornament under a panel's text: the picture "stars" and its mirror image
// side by side, meeting at the middle of the content area's lower edge.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geometry.h"

namespace zt::game::ui {

// Adds the pair to `parent` (in whose space `content` lies), at most
// `heightShare` of the content height high and together no wider than it.
// Returns the pair's top edge, above which a text keeps clear of it.
float addStarsOrnament(zt::DisplayObjectContainer& parent, const zt::Rect& content, float heightShare = 0.3f);

}  // namespace zt::game::ui
