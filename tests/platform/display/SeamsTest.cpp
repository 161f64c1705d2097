// Pieces that must join: laid on whole pixels and overlapping by one, so the
// software renderer (which truncates every edge) never opens a gap between
// them, wherever their row lies and however it is scaled.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../effects/SoftwareCanvas.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Seams.h"
#include "platform/display/Sprite.h"

namespace zt {
namespace {

Texture::Ptr white(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    return Texture::fromPixels(px, w, h);
}

float left(const DisplayObject& o) { return o.getBounds(o.parent()).left(); }
float right(const DisplayObject& o) { return o.getBounds(o.parent()).right(); }

// A cap, a stretched middle and the cap mirrored by a negative scale.
struct Row {
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    std::shared_ptr<Image> cap = std::make_shared<Image>(white(7, 4));
    std::shared_ptr<Image> middle = std::make_shared<Image>(white(1, 4));
    std::shared_ptr<Image> mirrored = std::make_shared<Image>(white(7, 4));
    Row(float capW, float width) {
        mirrored->setScaleX(-1);
        group->addChild(middle);
        group->addChild(cap);
        group->addChild(mirrored);
        seams::joinX({cap.get(), seams::stretched(middle.get()), mirrored.get()}, {0, capW, width - capW, width});
    }
};

TEST(Seams, PiecesLieOnWholePixelsAndEachJoinOverlapsByOne) {
    Row row(7.3f, 40.6f);
    EXPECT_FLOAT_EQ(left(*row.cap), 0);
    EXPECT_FLOAT_EQ(right(*row.cap), 7);
    // The stretched middle reaches a pixel under each cap.
    EXPECT_FLOAT_EQ(left(*row.middle), 6);
    EXPECT_FLOAT_EQ(right(*row.middle), 34);
    // The mirrored cap is laid by its box: its right edge on the rounded width.
    EXPECT_FLOAT_EQ(left(*row.mirrored), 33);
    EXPECT_FLOAT_EQ(right(*row.mirrored), 41);
    EXPECT_LT(row.mirrored->scaleX(), 0);

    // Two fixed pieces (a cap and its mirror image): the first reaches on.
    auto a = std::make_shared<Quad>(5, 5), b = std::make_shared<Quad>(5, 5);
    seams::joinX({a.get(), b.get()}, {2.4f, 12.5f, 22.6f});
    EXPECT_FLOAT_EQ(a->x(), 2);
    EXPECT_FLOAT_EQ(right(*a), 14);
    EXPECT_FLOAT_EQ(b->x(), 13);
    EXPECT_FLOAT_EQ(right(*b), 23);

    // Along y as well; a middle with no room is hidden, its neighbours touch.
    auto top = std::make_shared<Quad>(5, 5), mid = std::make_shared<Quad>(5, 5), bottom = std::make_shared<Quad>(5, 5);
    seams::joinY({top.get(), seams::stretched(mid.get()), bottom.get()}, {0, 10, 10, 20});
    EXPECT_FALSE(mid->visible());
    EXPECT_FLOAT_EQ(top->y(), 0);
    EXPECT_FLOAT_EQ(bottom->y() + bottom->height(), 20);
}

TEST(Seams, AWrongNumberOfEdgesLeavesThePiecesAlone) {
    auto a = std::make_shared<Quad>(5, 5);
    a->setX(3.5f);
    seams::joinX({a.get()}, {0, 4, 8});
    EXPECT_FLOAT_EQ(a->x(), 3.5f);
    EXPECT_FLOAT_EQ(a->width(), 5);
}

// Every column of a joined row is covered, whatever fraction of a pixel the
// row lies at, whatever its scale: the caps here end on values where a
// rounding error of the renderer's arithmetic used to drop a column.
TEST(Seams, AJoinedRowShowsNoGapAtAnyOffsetOrScale) {
    test::SoftwareCanvas canvas(160, 8);
    for (float scale : {1.f, 0.95f, 2.13333f}) {
        for (int k = 0; k < 20; ++k) {
            const float offset = 3 + k * 0.05f;
            for (float capW : {6.99999f, 12.f, 12.5f, 17.0001f}) {
                Row row(capW, 60.f);
                Sprite holder;
                holder.addChild(row.group);
                row.group->setX(offset);
                row.group->setScale(scale);
                canvas.renderer->clear(0x000000, 1);
                canvas.draw(holder);
                const int from = static_cast<int>(offset) + 1, to = static_cast<int>(offset + 60 * scale) - 1;
                for (int x = from; x < to; ++x)
                    ASSERT_EQ(canvas.rgb(x, 1), 0xFFFFFFu)
                        << "gap at x=" << x << " (offset " << offset << ", scale " << scale << ", cap " << capW << ")";
            }
        }
    }
}

}  // namespace
}  // namespace zt
