// Textures the game crops, stretches, mirrors or repeats keep the columns and
// rows those uses read uniform, at both scales, so the joins do not show.
#include <gtest/gtest.h>

#include <string>

#include "BuiltAtlases.h"

namespace zt::test {
namespace {

const BuiltAtlases& atlases(int scale) {
    static BuiltAtlases one(1), two(2);
    return scale == 1 ? one : two;
}

// Pixel columns [from, to) are all the same column.
bool columnsEqual(const RgbaImage& img, int from, int to) {
    for (int x = from + 1; x < to; ++x)
        for (int y = 0; y < img.height; ++y)
            if (img.at(x, y) != img.at(from, y)) return false;
    return true;
}
bool rowsEqual(const RgbaImage& img, int from, int to) {
    for (int y = from + 1; y < to; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y) != img.at(x, from)) return false;
    return true;
}

enum class Along { Rows, Columns, Flat, Clear };

struct Stretched {
    const char* name;
    Along along;  // Rows: each row one colour (stretched sideways); Columns: each column one colour
};

const Stretched kStretched[] = {
    {"topBarBG", Along::Rows},           {"userBarBG", Along::Rows},
    {"userBarSplitTOP", Along::Rows},    {"userBarSplitBOTTOM", Along::Rows},
    {"curvedButton1_mid", Along::Rows},  {"roundedButton1_mid", Along::Rows},
    {"roundedHeader3_mid", Along::Rows}, {"rankBtn1_stretcher", Along::Rows},
    {"rankBtn2_stretcher", Along::Rows}, {"themeBtn_Mid", Along::Rows},
    {"themeBtn_MidLOCKED", Along::Rows}, {"p1Name_mid", Along::Rows},
    {"p2Name_mid", Along::Rows},         {"timerYellowGrad", Along::Rows},
    {"timerOrangeGrad", Along::Rows},    {"fbLoginBtn_hStretcherTop", Along::Rows},
    {"fbLoginBtn_hStretcherBottom", Along::Rows}, {"redBtn1_hStretcherTop", Along::Rows},
    {"redBtn1_hStretcherBottom", Along::Rows},    {"fbBorder1_hStretcherTop", Along::Rows},
    {"fbBorder1_hStretcherBottom", Along::Rows},  {"fbBorder1_vStretcher", Along::Columns},
    // The buttons' centres carry the glossy cross-section down their height.
    {"fbLoginBtn_hStretcherMid", Along::Rows},    {"redBtn1_hStretcherMid", Along::Rows},
    {"fbBorder1_hStretcherMid", Along::Clear},
};

TEST(SliceShapes, StretchedStripsAreUniformAlongTheirStretch) {
    for (int scale : {1, 2})
        for (const auto& s : kStretched) {
            const RgbaImage img = atlases(scale).picture(s.name);
            ASSERT_TRUE(img.loaded()) << s.name;
            const bool rows = columnsEqual(img, 0, img.width);  // every row one colour
            const bool cols = rowsEqual(img, 0, img.height);
            switch (s.along) {
                case Along::Rows: EXPECT_TRUE(rows) << s.name << " at " << scale << "x"; break;
                case Along::Columns: EXPECT_TRUE(cols) << s.name << " at " << scale << "x"; break;
                case Along::Flat:
                    EXPECT_TRUE(rows && cols) << s.name << " at " << scale << "x";
                    EXPECT_EQ(img.at(0, 0) >> 24, 255u) << s.name;
                    break;
                case Along::Clear:
                    for (uint32_t p : img.px) ASSERT_EQ(p >> 24, 0u) << s.name << " must be see-through";
                    break;
            }
        }
}

enum class Edge { Right, Left, Bottom, Top };

struct Repeated {
    const char* name;
    Edge edge;
    int points;  // the last (or first) points along the edge repeat the body next to them
};

const Repeated kRepeated[] = {
    // Caps cropped by their last column whose last columns are stretched as the body.
    {"topBar1", Edge::Right, 2},             {"cartCurve", Edge::Right, 2},
    {"curvedButton1_left", Edge::Right, 2},  {"roundedButton1_left", Edge::Right, 2},
    {"roundedHeader3_left", Edge::Right, 2}, {"themeBtn_LeftCurve", Edge::Right, 2},
    {"themeBtn_LeftCurveLOCKED", Edge::Right, 2}, {"top5_MainCurve", Edge::Right, 2},
    {"top5_LeftCurve", Edge::Right, 2},      {"multi_MainCurve", Edge::Right, 2},
    {"multi_LeftCurve", Edge::Right, 2},     {"total_RedCurve", Edge::Right, 2},
    {"p1Name_left", Edge::Right, 2},         {"p2Name_left", Edge::Right, 2},
    {"timerBorder", Edge::Right, 2},         {"themeProgressBorder", Edge::Right, 2},
    {"answerBtn_Blue", Edge::Right, 3},      {"answerBtn_Orange", Edge::Right, 3},
    {"answerBtn_Red", Edge::Right, 3},       {"answerBtn_Green", Edge::Right, 3},
    {"giftRibbonTex", Edge::Right, 3},       {"twitterRibbonTex", Edge::Right, 3},
    {"facebookRibbonTex", Edge::Right, 3},
    // Right ends whose first columns are cropped or stretched.
    {"themeBtn_RightCurve", Edge::Left, 2},  {"themeBtn_RightCurveLOCKED", Edge::Left, 2},
    {"total_YellowCurve", Edge::Left, 2},    {"rankBtn1_rightCurve", Edge::Left, 2},
    {"rankBtn2_rightCurve", Edge::Left, 2},
    // Panel corners: edges are the corner's third-last column and row, stretched.
    {"popupCorner", Edge::Right, 3},         {"popupCorner", Edge::Bottom, 3},
    {"popupCorner2", Edge::Right, 3},        {"popupCorner2", Edge::Bottom, 3},
    // Pill corners: the last column and row (or first row) copy their neighbours.
    {"userBarCurveTOP", Edge::Right, 1},     {"userBarCurveTOP", Edge::Bottom, 1},
    {"userBarCurveBOTTOM", Edge::Right, 1},  {"userBarCurveBOTTOM", Edge::Top, 1},
};

TEST(SliceShapes, CroppedAndStretchedEdgesRepeatTheBodyBesideThem) {
    for (int scale : {1, 2})
        for (const auto& r : kRepeated) {
            const RgbaImage img = atlases(scale).picture(r.name);
            ASSERT_TRUE(img.loaded()) << r.name;
            // The repeated points, plus the neighbouring pixel they copy.
            const int n = r.points * scale + 1;
            bool ok = false;
            switch (r.edge) {
                case Edge::Right: ok = columnsEqual(img, img.width - n, img.width); break;
                case Edge::Left: ok = columnsEqual(img, 0, n); break;
                case Edge::Bottom: ok = rowsEqual(img, img.height - n, img.height); break;
                case Edge::Top: ok = rowsEqual(img, 0, n); break;
            }
            EXPECT_TRUE(ok) << r.name << " at " << scale << "x";
        }
}

// The glossy button skins: each piece's inner column is the column of the
// stretcher beside it, so the edges, corners and centre join without a line.
TEST(SliceShapes, ButtonSkinPiecesMeetTheirStretchersColumnForColumn) {
    auto lastColumnIsFirstOf = [](const RgbaImage& a, const RgbaImage& b) {
        if (a.height != b.height) return false;
        for (int y = 0; y < a.height; ++y)
            if (a.at(a.width - 1, y) != b.at(0, y)) return false;
        return true;
    };
    for (int scale : {1, 2})
        for (const std::string skin : {"fbLoginBtn", "redBtn1"}) {
            const auto& at = atlases(scale);
            EXPECT_TRUE(lastColumnIsFirstOf(at.picture(skin + "_vStretcher"), at.picture(skin + "_hStretcherMid")))
                << skin << " at " << scale << "x";
            EXPECT_TRUE(lastColumnIsFirstOf(at.picture(skin + "_topLeftCorner"), at.picture(skin + "_hStretcherTop")))
                << skin << " at " << scale << "x";
            EXPECT_TRUE(
                lastColumnIsFirstOf(at.picture(skin + "_bottomLeftCorner"), at.picture(skin + "_hStretcherBottom")))
                << skin << " at " << scale << "x";
            // Shaded, not flat: the centre is lighter at its top than at its bottom.
            const RgbaImage mid = at.picture(skin + "_hStretcherMid");
            auto light = [](uint32_t p) { return (p & 255) + ((p >> 8) & 255) + ((p >> 16) & 255); };
            EXPECT_GT(light(mid.at(0, 0)), light(mid.at(0, mid.height - 1)) + 30) << skin;
        }
}

TEST(SliceShapes, TimerStripesRepeatWithTheirFirstAndLastColumnsAlike) {
    // Stripe tiles are laid one point apart from overlapping: the first point
    // column and the last must be the same.
    for (int scale : {1, 2})
        for (const char* name : {"timerOrange", "timerBlue"}) {
            const RgbaImage img = atlases(scale).picture(name);
            ASSERT_TRUE(img.loaded()) << name;
            for (int i = 0; i < scale; ++i)
                for (int y = 0; y < img.height; ++y)
                    ASSERT_EQ(img.at(i, y), img.at(img.width - scale + i, y)) << name << " at " << scale << "x";
        }
}

TEST(SliceShapes, TheOrnamentHalfCutsNoStarAtItsInnerEdge) {
    // "stars" is drawn with its mirror image beside it, touching on some
    // panels and apart on others: a star on the inner edge would show cut in
    // two wherever the halves stand apart.
    for (int scale : {1, 2}) {
        const RgbaImage img = atlases(scale).picture("stars");
        ASSERT_TRUE(img.loaded());
        for (int x = img.width - 2 * scale; x < img.width; ++x) {
            int visible = 0;
            for (int y = 0; y < img.height; ++y) visible += (img.at(x, y) >> 24) > 32;
            EXPECT_EQ(visible, 0) << "column " << x << " at " << scale << "x";
        }
        int opaque = 0;
        for (uint32_t p : img.px) opaque += (p >> 24) == 255;
        EXPECT_GT(opaque, img.width * img.height / 20) << "the stars are there";
    }
}

TEST(SliceShapes, MirroredAndTintedPiecesKeepTheirShape) {
    for (int scale : {1, 2}) {
        // Half-disc caps: width less the padding column is half the height.
        for (const char* name : {"themeBtn_LeftCurve", "top5_LeftCurve", "multi_LeftCurve", "topBar1"}) {
            const auto* r = atlases(scale).find(name);
            ASSERT_TRUE(r) << name;
            EXPECT_EQ(2 * (r->width - scale), r->height) << name;
        }
        const auto* name1 = atlases(scale).find("p1Name_left");
        ASSERT_TRUE(name1);
        EXPECT_LE(name1->width, 0.75 * name1->height);
        const auto* logo = atlases(scale).find("fbLogo");
        ASSERT_TRUE(logo);
        EXPECT_LE(logo->width, 0.7 * logo->height);
        for (const char* a : {"btnToggleOff", "wrongCross", "badge", "whiteDot", "avatarDefault"}) {
            const auto* r = atlases(scale).find(a);
            ASSERT_TRUE(r) << a;
            EXPECT_EQ(r->width, r->height) << a << " is drawn square";
        }
        EXPECT_EQ(atlases(scale).find("btnToggleOn")->width, atlases(scale).find("btnToggleOff")->width);
        // The star is multiplied by a dark tint: its opaque pixels stay light in every channel.
        const RgbaImage star = atlases(scale).picture("star");
        ASSERT_TRUE(star.loaded());
        for (uint32_t p : star.px)
            if ((p >> 24) == 255) {
                ASSERT_GE(p & 255, 200u);
                ASSERT_GE((p >> 8) & 255, 180u);
                ASSERT_GE((p >> 16) & 255, 120u);
            }
    }
}

}  // namespace
}  // namespace zt::test
