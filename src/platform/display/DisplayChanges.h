#pragma once
// Counts the changes that may alter what the display trees show: an
// object's place, look or children (everything that calls
// setRequiresRedraw), a texture's pixels. The frame loop draws a frame only
// when the count moved since the last frame it drew, so a screen that stands
// still (the splash during the start-up's waits) is not drawn again.
//
// Objects off the stage count too: a change nobody sees costs one frame.
// The value only ever grows and is only compared with itself, so nothing
// needs to reset it between runs or tests.
#include <cstdint>

namespace zt {

class DisplayChanges {
public:
    DisplayChanges() = delete;

    static void note() { ++_count; }
    static std::uint64_t count() { return _count; }

private:
    static inline std::uint64_t _count = 0;
};

}  // namespace zt
