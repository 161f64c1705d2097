/*
 * Puts the baked pieces together into sample screens and controls. assembledPreviews runs one
 * drawing lambda for each preview on a fresh canvas and collects the titled images. The lambdas
 * build on capsule, nineSlice, panel and bar, and these, like fit, end in put, which copies one
 * source rectangle to one target rectangle. Positions are in points, and put and the size helpers
 * assume two pixels to a point. Later draws cover earlier ones, so the order of the calls is part
 * of each picture.
 */
#include "art/Previews.h"

#include <cmath>

#include "art/Draw.h"

namespace art {

namespace {

constexpr int S = 2;  // the previews use the 2x pictures

// Draws the source rectangle (points) of a picture into the target rectangle
// (points), optionally mirrored, smoothed or nearest.
void put(cairo_t* cr, const Image& img, double sx, double sy, double sw, double sh, double dx, double dy, double dw,
         double dh, bool flipX = false, bool flipY = false, bool nearest = true) {
    // A box smaller than its caps or corners gives a negative middle, which is skipped here. A
    // zero scale would also put the cairo context into an error state.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    // The surface borrows the picture's pixels without copying and is destroyed before put
    // returns. The cast drops const because cairo's signature asks for it; the pixels are just
    // read. The stride is width * 4 since Image rows have no gaps.
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.px.data())),
                                            CAIRO_FORMAT_ARGB32, img.width, img.height, img.width * 4);
    cairo_save(cr);
    // The padded source has no end, so the clip is what keeps the paint inside the target.
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_clip(cr);
    // For a mirrored draw the origin moves to the far edge and the axis runs backwards: with dx =
    // 10 and dw = 20, the source's left edge lands on 30 and its right edge on 10.
    cairo_translate(cr, flipX ? dx + dw : dx, flipY ? dy + dh : dy);
    // Points per source pixel: a 40-point icon, 80 pixels wide, drawn 23 points wide gives 23 / 40
    // / 2 = 0.2875, and 80 of those make 23.
    cairo_scale(cr, (flipX ? -1 : 1) * dw / sw / S, (flipY ? -1 : 1) * dh / sh / S);
    cairo_set_source_surface(cr, s, -sx * S, -sy * S);
    // Filter and extend belong to the pattern, so they are set after the source. Padding repeats
    // the picture's edge pixels where sampling runs past them, so no transparent fringe is blended
    // in.
    cairo_pattern_set_filter(cairo_get_source(cr), nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

double wPt(const Image& i) { return i.width / static_cast<double>(S); }
double hPt(const Image& i) { return i.height / static_cast<double>(S); }

// A capsule from a left cap (whole) and a middle: the middle in two halves,
// the second mirrored; the right cap mirrored.
void capsule(cairo_t* cr, const Image& cap, const Image& mid, double x, double y, double w, double h, int cropLast) {
    // cropLast drops points from the cap's inner side, and k scales it to the wanted height: a 20
    // x 40 cap cropped by 1 and drawn 20 high is 9.5 wide.
    const double cw = wPt(cap) - cropLast, k = h / hPt(cap), capW = cw * k;
    put(cr, cap, 0, 0, cw, hPt(cap), x, y, capW, h, false, false, false);
    put(cr, cap, 0, 0, cw, hPt(cap), x + w - capW, y, capW, h, true, false, false);
    const double m = w - 2 * capW;
    // The middle reaches one point under each cap, as the game's quads overlap.
    put(cr, mid, 1, 0, wPt(mid) - 2, hPt(mid), x + capW - 1, y, m / 2 + 1, h);
    // Starts at the capsule's centre line, where the first half ends, and reaches one point over
    // the right cap. Both halves leave out the middle picture's first and last column.
    put(cr, mid, 1, 0, wPt(mid) - 2, hPt(mid), x + capW + m / 2, y, m / 2 + 1, h, true);
}

// A nine-slice skin at natural size, right pieces mirrored.
void nineSlice(cairo_t* cr, const Lookup& at, const std::string& p, double x, double y, double w, double h) {
    const Image& tl = at(p + "_topLeftCorner");
    const Image& bl = at(p + "_bottomLeftCorner");
    // The bottom corners are drawn with the top corner's width, so both pictures must be equally
    // wide; their heights may differ.
    const double cw = wPt(tl), ct = hPt(tl), cb = hPt(bl);
    for (int side = 0; side < 2; ++side) {
        const bool f = side == 1;
        const double cx = f ? x + w - cw : x;
        put(cr, tl, 0, 0, cw, ct, cx, y, cw, ct, f);
        put(cr, bl, 0, 0, cw, cb, cx, y + h - cb, cw, cb, f);
        put(cr, at(p + "_vStretcher"), 0, 0, cw, 2, cx, y + ct, cw, h - ct - cb, f);
    }
    put(cr, at(p + "_hStretcherTop"), 0, 0, 2, ct, x + cw, y, w - 2 * cw, ct);
    put(cr, at(p + "_hStretcherBottom"), 0, 0, 2, cb, x + cw, y + h - cb, w - 2 * cw, cb);
    put(cr, at(p + "_hStretcherMid"), 0, 0, 2, 2, x + cw, y + ct, w - 2 * cw, h - ct - cb);
}

// A framed panel from its corner (less its padding column and row), with the
// fill and pattern beneath.
void panel(cairo_t* cr, const Lookup& at, const std::string& corner, Rgb fill, double inset, bool pattern, double x,
           double y, double w, double h) {
    const Image& c = at(corner);
    const double cw = wPt(c) - 1, ch = hPt(c) - 1;
    // inset is a share of the corner's size: with cw = 50 and 0.28 the fill starts 14 points in
    // from each side.
    const double fx = x + inset * cw, fy = y + inset * ch, fw = w - 2 * inset * cw, fh = h - 2 * inset * ch;
    setColor(cr, fill);
    cairo_rectangle(cr, fx, fy, fw, fh);
    cairo_fill(cr);
    if (pattern) {
        const Image& bg = at("popupBG");
        // A whole-number enlargement at least as wide as the fill. With a 200-point pattern and fw
        // = 415, k is 3 and the first 138.3 points of the pattern are shown.
        const double k = std::ceil(fw / wPt(bg));
        for (double ty = fy; ty < fy + fh; ty += hPt(bg) * k) {
            const double th = std::min(hPt(bg) * k, fy + fh - ty);
            put(cr, bg, 0, 0, fw / k, th / k, fx, ty, fw, th, false, false, false);
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the right side and bit 1 the bottom, so one picture serves all four
        // corners by mirroring.
        const bool fxp = i & 1, fyp = i & 2;
        put(cr, c, 0, 0, cw, ch, fxp ? x + w - cw : x, fyp ? y + h - ch : y, cw, ch, fxp, fyp);
    }
    // The edges stretch the last but one kept column or row of the corner, mirrored for the bottom
    // and right.
    put(cr, c, cw - 2, 0, 1, ch, x + cw, y, w - 2 * cw, ch);
    put(cr, c, cw - 2, 0, 1, ch, x + cw, y + h - ch, w - 2 * cw, ch, false, true);
    put(cr, c, 0, ch - 2, cw, 1, x, y + ch, cw, h - 2 * ch);
    put(cr, c, 0, ch - 2, cw, 1, x + w - cw, y + ch, cw, h - 2 * ch, true);
}

// A tile or bar whose middle is the cap's last columns stretched.
void bar(cairo_t* cr, const Image& cap, double x, double y, double w, double h, int bodyCols) {
    const double cw = wPt(cap) - 1, k = h / hPt(cap), capW = cw * k;
    // The body goes first and reaches one point under each cap, so no gap shows at the joins. A 21
    // x 40 cap drawn 200 x 40 gives capW = 20 and a body of 162 points from x + 19.
    put(cr, cap, cw - bodyCols, 0, bodyCols, hPt(cap), x + capW - 1, y, w - 2 * capW + 2, h);
    put(cr, cap, 0, 0, cw, hPt(cap), x, y, capW, h, false, false, false);
    put(cr, cap, 0, 0, cw, hPt(cap), x + w - capW, y, capW, h, true, false, false);
}

// Draws on a dark-blue ground and returns a copy of the pixels; 480 x 320 points come back as 960
// x 640 pixels.
Image preview(double w, double h, const std::function<void(cairo_t*)>& draw) {
    Pic p(static_cast<int>(w), static_cast<int>(h), S);
    setColor(p.cr(), hex(0x16206B));
    cairo_paint(p.cr());
    draw(p.cr());
    return p.image();
}

}  // namespace

// A single-resolution picture scaled into a box (points), smoothed.
void fit(cairo_t* cr, const Image& img, double x, double y, double w, double h) {
    // wPt halves the size although these pictures are not 2x, but put multiplies by S again, so
    // the whole picture still fills the box.
    put(cr, img, 0, 0, wPt(img), hPt(img), x, y, w, h, false, false, false);
}

// The lambdas capture by reference, which holds because preview calls them before it returns.
std::vector<std::pair<std::string, Image>> assembledPreviews(const Lookup& at, const Lookup& embedded) {
    std::vector<std::pair<std::string, Image>> out;
    out.emplace_back("assembled: main menu at 480 x 320", preview(480, 320, [&](cairo_t* cr) {
        const Image& lights = embedded("LightsBG");
        const double lh = 480.0 * lights.height / lights.width;
        fit(cr, lights, 0, 55, 480, lh);
        // The lights start at y = 55, so their top row is stretched over the band above.
        put(cr, lights, 0, 0, wPt(lights), 1, 0, 0, 480, 55);
        put(cr, at("topBarBG"), 0, 0, 8, 55, 0, 0, 480, 55);
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? 8 : 480 - 8 - 38.5;
            bar(cr, at("topBar1"), x, 8, 38.5, 38.5, 1);
            put(cr, at(i == 0 ? "aboutIcon" : "settingsIcon"), 0, 0, 40, 40, x + 8, 16, 23, 23, false, false, false);
        }
        const Image& logo = embedded("ZTLogo");
        fit(cr, logo, 48, 62, 384, 384.0 * logo.height / logo.width);
        const char* icons[] = {"playBtnIcon", "multiplayerBtnIcon", "surveyBtnIcon"};
        for (int i = 0; i < 3; ++i) {
            const double y = 130 + i * 62;
            capsule(cr, at("curvedButton1_left"), at("curvedButton1_mid"), 110, y, 260, 54, 0);
            put(cr, at(icons[i]), 0, 0, 54, 54, 113, y + 3, 48, 48, false, false, false);
        }
        put(cr, at("badge"), 0, 0, 32, 32, 340, 190, 30, 30, false, false, false);
    }));
    out.emplace_back("assembled: game board at 480 x 320", preview(480, 320, [&](cairo_t* cr) {
        put(cr, at("mainBG"), 0, 0, 480, 320, 0, 0, 480, 320, false, false, false);
        put(cr, at("topBarBG"), 0, 0, 8, 55, 0, 0, 480, 55);
        bar(cr, at("topBar1"), 8, 8, 38.5, 38.5, 1);
        put(cr, at("backIcon"), 0, 0, 40, 40, 16, 16, 23, 23, false, false, false);
        panel(cr, at, "popupCorner", hex(0x3A4290), 0.28, true, 20, 62, 440, 90);
        // The left half and its mirror image meet at x = 240, the screen's centre, and are drawn
        // after the panel to overlap its lower edge.
        put(cr, at("stars"), 0, 0, 120, 40, 120, 128, 120, 40, false, false, false);
        put(cr, at("stars"), 0, 0, 120, 40, 240, 128, 120, 40, true, false, false);
        const char* skins[] = {"answerBtn_Blue", "answerBtn_Green", "answerBtn_Blue", "answerBtn_Red",
                               "answerBtn_Blue", "answerBtn_Blue", "answerBtn_Green", "answerBtn_Blue"};
        // i % 2 picks the column and the whole-number i / 2 the row: tile 5 lands at x = 245, y =
        // 230.
        for (int i = 0; i < 8; ++i)
            bar(cr, at(skins[i]), 30 + (i % 2) * 215, 170 + (i / 2) * 30, 205, 26, 2);
        const double ty = 294, tw = 432, tx = 24, th = 18;
        setColor(cr, hex(0x1C1446));
        cairo_rectangle(cr, tx, ty, tw, th);
        cairo_fill(cr);
        const Image& st = at("timerOrange");
        // Stepping by one point less than the stripe's width makes neighbours overlap. The test is
        // on a stripe's start, so the last one may run past the 60 % mark.
        for (double sx = tx + 0.005 * tw; sx < tx + tw * 0.6; sx += wPt(st) - 1)
            put(cr, st, 0, 0, wPt(st), hPt(st), sx, ty + 0.0025 * tw, wPt(st), 0.9 * th);
        bar(cr, at("timerBorder"), tx, ty, tw, th, 1);
    }));
    out.emplace_back("assembled: capsule buttons, switch, header, name fields", preview(460, 100, [&](cairo_t* cr) {
                         capsule(cr, at("curvedButton1_left"), at("curvedButton1_mid"), 10, 10, 220, 60, 0);
                         capsule(cr, at("roundedButton1_left"), at("roundedButton1_mid"), 240, 10, 210, 40, 1);
                         capsule(cr, at("roundedHeader3_left"), at("roundedHeader3_mid"), 240, 55, 100, 40, 1);
                         capsule(cr, at("p1Name_left"), at("p1Name_mid"), 10, 75, 110, 20, 1);
                         capsule(cr, at("p2Name_left"), at("p2Name_mid"), 125, 75, 110, 20, 1);
                         put(cr, at("btnSheen"), 0, 0, 30, 54, 40, 12, 30, 54, false, false, false);
                         put(cr, at("badge"), 0, 0, 32, 32, 200, 6, 22, 22, false, false, false);
                         put(cr, at("playBtnIcon"), 0, 0, 54, 54, 13, 13, 54, 54, false, false, false);
                     }));
    out.emplace_back("assembled: nine-slice skins", preview(340, 80, [&](cairo_t* cr) {
                         nineSlice(cr, at, "fbLoginBtn", 10, 10, 120, 20);
                         nineSlice(cr, at, "redBtn1", 140, 10, 120, 24);
                         nineSlice(cr, at, "fbLoginBtn", 10, 40, 40, 9);
                         nineSlice(cr, at, "redBtn1", 60, 40, 40, 9);
                         setColor(cr, hex(0x7A9AE0));
                         cairo_rectangle(cr, 284, 14, 38, 38);
                         cairo_fill(cr);
                         nineSlice(cr, at, "fbBorder1", 280, 10, 46, 46);
                     }));
    out.emplace_back("assembled: panels", preview(460, 170, [&](cairo_t* cr) {
                         panel(cr, at, "popupCorner", hex(0x3A4290), 0.28, true, 10, 10, 260, 150);
                         panel(cr, at, "popupCorner2", hex(0x72B0E4), 0.2, false, 280, 10, 170, 150);
                     }));
    out.emplace_back("assembled: pill box, top bar, tiles, timer, bars", preview(460, 260, [&](cairo_t* cr) {
                         put(cr, at("topBarBG"), 0, 0, 8, 55, 0, 0, 460, 55);
                         bar(cr, at("topBar1"), 10, 8, 40, 40, 1);
                         put(cr, at("settingsIcon"), 0, 0, 40, 40, 19, 17, 22, 22, false, false, false);
                         put(cr, at("cartCurve"), 0, 0, 44, 40, 60, 8, 44, 40, false, false, false);
                         // Column 19 is the last one of the 20-point end piece drawn next, so the
                         // stretched middle runs into it without a step.
                         put(cr, at("topBar1"), 19, 0, 1, 40, 104, 8, 70, 40);
                         put(cr, at("topBar1"), 0, 0, 20, 40, 174, 8, 20, 40, true, false, false);
                         put(cr, at("coin"), 0, 0, 24, 24, 108, 16, 24, 24, false, false, false);
                         // Message box: curves and strips at natural size, the body flat.
                         const Image& ct = at("userBarCurveTOP");
                         const Image& cb = at("userBarCurveBOTTOM");
                         const double bx = 240, by = 62, bw = 210, bh = 70;
                         setColor(cr, hex(0x00AFD4));
                         // The flat body leaves 21 points at the sides and 6 at top and bottom;
                         // the strips and curves fill those.
                         cairo_rectangle(cr, bx + 21, by + 6, bw - 42, bh - 12);
                         cairo_fill(cr);
                         put(cr, at("userBarSplitTOP"), 0, 0, 8, 6, bx + 21, by, bw - 42, 6);
                         put(cr, at("userBarSplitBOTTOM"), 0, 0, 8, 6, bx + 21, by + bh - 6, bw - 42, 6);
                         for (int f = 0; f < 2; ++f) {
                             const double cx = f ? bx + bw - 21 : bx;
                             put(cr, ct, 0, 0, 21, 21, cx, by, 21, 21, f);
                             put(cr, cb, 0, 0, 21, 21, cx, by + bh - 21, 21, 21, f);
                             // The side between the curves is the last row of the top curve,
                             // stretched over bh - 42 = 28 points.
                             put(cr, ct, 0, 20, 21, 1, cx, by + 21, 21, bh - 42, f);
                         }
                         // User bar strip.
                         put(cr, at("userBarBG"), 0, 0, 8, 48, 10, 62, 220, 32);
                         bar(cr, at("answerBtn_Blue"), 10, 100, 200, 50, 2);
                         bar(cr, at("answerBtn_Green"), 220, 140, 110, 30, 2);
                         bar(cr, at("answerBtn_Red"), 340, 140, 110, 30, 2);
                         bar(cr, at("answerBtn_Orange"), 10, 155, 200, 30, 2);
                         // Timer: stripes over the backing, the hollow border in front.
                         const double tx = 10, ty = 195, tw = 300, th = 20;
                         setColor(cr, hex(0x1C1446));
                         cairo_rectangle(cr, tx, ty, tw, th);
                         cairo_fill(cr);
                         const Image& st = at("timerOrange");
                         for (double sx = tx + 0.005 * tw; sx < tx + tw * 0.7; sx += wPt(st) - 1)
                             put(cr, st, 0, 0, wPt(st), hPt(st), sx, ty + 0.05 * th, wPt(st), 0.9 * th);
                         bar(cr, at("timerBorder"), tx, ty, tw, th, 1);
                         // Backing first, then an 80-point fill, then the border over both.
                         setColor(cr, hex(0x005C88));
                         cairo_rectangle(cr, 320, 198, 130, 15 * 0.7);
                         cairo_fill(cr);
                         put(cr, at("timerYellowGrad"), 0, 0, 8, 20, 322, 200, 80, 11);
                         bar(cr, at("themeProgressBorder"), 318, 195, 134, 16, 1);
                         bar(cr, at("top5_MainCurve"), 10, 225, 250, 30, 1);
                         // The 30 x 60 half is scaled by 0.45 to 13.5 x 27. With its mirror image
                         // it makes a piece 27 points wide, 1.5 points inside the 30-point bar.
                         put(cr, at("top5_LeftCurve"), 0, 0, 30, 60, 11.5, 226.5, 13.5, 27, false, false, false);
                         put(cr, at("top5_LeftCurve"), 0, 0, 30, 60, 25, 226.5, 13.5, 27, true, false, false);
                         bar(cr, at("multi_MainCurve"), 270, 225, 180, 30, 1);
                     }));
    out.emplace_back("assembled: list rows", preview(460, 170, [&](cairo_t* cr) {
                         // Question row: number disc, band, right box.
                         const Image& lc = at("themeBtn_LeftCurve");
                         const Image& mid = at("themeBtn_Mid");
                         const Image& rc = at("themeBtn_RightCurve");
                         const double x = 10, y = 10, w = 440, h = 60;
                         // Source column 0 of the right curve is left out, hence wPt - 1 here and
                         // a source x of 1 below.
                         const double k = h / hPt(rc), rw = (wPt(rc) - 1) * k;
                         put(cr, mid, 1, 0, 2, hPt(mid), x + h / 2, y + 2, w - h / 2 - rw, h - 4);
                         put(cr, rc, 1, 0, wPt(rc) - 1, hPt(rc), x + w - rw, y, rw, h, false, false, false);
                         // Left end of the right box: the same curve mirrored, 45 points further
                         // in. Column 1 is the inner edge of both curves, so stretching it across
                         // the 45 points joins them.
                         put(cr, rc, 1, 0, wPt(rc) - 1, hPt(rc), x + w - rw - 45 - rw, y, rw, h, true, false, false);
                         put(cr, rc, 1, 0, 1, hPt(rc), x + w - rw - 45, y, 45, h);
                         const double lw = (wPt(lc) - 1) * h / hPt(lc);
                         put(cr, lc, 0, 0, wPt(lc) - 1, hPt(lc), x, y, lw, h, false, false, false);
                         put(cr, lc, 0, 0, wPt(lc) - 1, hPt(lc), x + lw, y, lw, h, true, false, false);
                         // Centred on the box when the curve is h / 2 wide: the centre is then 10
                         // + 440 - 30 - 22.5 = 397.5.
                         put(cr, at("lockedIcon"), 0, 0, 30, 30, x + w - h / 2 - 22.5 - 15, y + 15, 30, 30, false,
                             false, false);
                         // Ranks rows.
                         const Image& r1 = at("rankBtn1_rightCurve");
                         const Image& r2 = at("rankBtn2_rightCurve");
                         // Strip and curve share one height, 75 points drawn at 38, and meet at x
                         // = 420.
                         put(cr, at("rankBtn1_stretcher"), 0, 0, 4, 75, 40, 80, 380, 38);
                         put(cr, r1, 0, 0, 38, 75, 420, 80, 19, 38, false, false, false);
                         put(cr, at("rankBtn2_stretcher"), 0, 0, 4, 75, 40, 122, 380, 38);
                         put(cr, r2, 0, 0, 38, 75, 420, 122, 19, 38, false, false, false);
                     }));
    return out;
}

}  // namespace art
