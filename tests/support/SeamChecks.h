/*
 * Measures two neighbouring pieces and reports as a gtest result whether they join. joinedX and
 * joinedY choose the axis, and joined does the measuring.
 */
#pragma once
// Checks for pieces that must join (caps and stretchers, frames,
// nine-slices): both on whole pixels and overlapping by exactly one, in their
// parent's space.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/DisplayObject.h"

namespace zt::test {

// The order of arguments matters: `a` is the left or upper piece, `b` the right or lower one. Each
// is measured in its own parent, so the two parents must share a coordinate space.
inline ::testing::AssertionResult joined(const zt::DisplayObject* a, const zt::DisplayObject* b, bool alongX) {
    if (!a || !b) return ::testing::AssertionFailure() << "a piece is missing";
    const zt::Rect ra = a->getBounds(a->parent()), rb = b->getBounds(b->parent());
    const float aEnd = alongX ? ra.right() : ra.bottom(), bStart = alongX ? rb.left() : rb.top();
    const float aStart = alongX ? ra.left() : ra.top(), bEnd = alongX ? rb.right() : rb.bottom();
    for (float v : {aStart, aEnd, bStart, bEnd})
        if (std::abs(v - std::round(v)) > 1e-3f)
            return ::testing::AssertionFailure() << "an edge off the pixel grid: " << v;
    // With `a` ending at 20 and `b` starting at 19 the overlap is 1 and passes. Both at 20 gives
    // 0, a mere touch, and fails.
    if (std::abs((aEnd - bStart) - 1) > 1e-3f)
        return ::testing::AssertionFailure() << "overlap " << (aEnd - bStart) << " (" << aEnd << " over " << bStart
                                             << "), not one pixel";
    return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult joinedX(const zt::DisplayObject* a, const zt::DisplayObject* b) {
    return joined(a, b, true);
}
inline ::testing::AssertionResult joinedY(const zt::DisplayObject* a, const zt::DisplayObject* b) {
    return joined(a, b, false);
}

}  // namespace zt::test
