#pragma once
// Finds what a script's "tap-text TEXT" taps: the topmost display object whose
// label is TEXT (case-insensitive, whole text) and that a player could see and
// touch: it and every ancestor visible and touchable, and its centre inside the
// stage and inside every ancestor's clip rectangle. A target that only a
// scroll container hides is scrolled into view first (see ScrollHost).
#include <optional>
#include <string_view>

#include "platform/display/Geometry.h"

namespace zt {

class DisplayObject;

class TapTextFinder {
public:
    // The point to tap, in the root's coordinates (stage pixels when the root
    // is the stage), or nothing when no object qualifies.
    static std::optional<Point> find(DisplayObject& root, std::string_view label);
    // Whether a player can see an object labelled TEXT, touchable or not: it
    // and every ancestor visible and not fully transparent, its centre inside
    // the stage and every ancestor's clip rectangle (no scrolling).
    static bool shown(DisplayObject& root, std::string_view label);
};

}  // namespace zt
