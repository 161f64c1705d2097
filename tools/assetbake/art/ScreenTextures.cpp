// The pieces of the mode screens: background, answer tiles, the timer
// stripes, list rows, the game board and result bars, two-player pieces,
// sharing ribbons and the main menu's icons.
#include <cmath>

#include "art/Catalog.h"
#include "art/Icons.h"
#include "art/Marks.h"

namespace art {

namespace {

const Rgb kRow = hex(0x2F4FCF);       // open list rows
const Rgb kRowDisc = hex(0x17A2E6);   // the number disc of a question row
const Rgb kLocked = hex(0x7D8496);    // locked rows
const Rgb kP1 = hex(0x2A7BF0);        // player 1 / the online player
const Rgb kP2 = hex(0xFF8A1E);        // player 2 / the opponent
const Rgb kBarDisc = hex(0x16237A);   // rank disc on the blue bars
const Rgb kBarDisc2 = hex(0x8A2A10);  // tag disc on the orange bars

// The painter gets a box inset by 6% on each side (0.06 + 0.88 + 0.06 = 1), so a 48-point icon is
// drawn 42.24 points wide starting at 2.88. Size and painter are captured by value, so the
// registered callback does not depend on this call's arguments staying alive.
void icon(Catalog& c, const std::string& name, int size, std::function<void(cairo_t*)> paint) {
    c.add(name, size, size, [=](Pic& p) { glyph(p.cr(), size * 0.06, size * 0.06, size * 0.88, paint); });
}

// Diagonal stripes repeating every w-1 points, so neighbouring tiles laid at
// i * (w - 1) overlap on identical first and last columns.
void stripes(Catalog& c, const std::string& name, Rgb base) {
    const int w = 17, h = 20, period = w - 1;
    c.add(name, w, h, [=](Pic& p) {
        cairo_t* cr = p.cr();
        setColor(cr, base);
        cairo_paint(cr);
        setColor(cr, lighter(base, 0.3));
        // k = 0 covers x from 0 to 14 and k = 1 starts at x = 16, so the last column opens the
        // next stripe just as column 0 opens this one. The other values of k fall outside the tile
        // and are clipped.
        for (int k = -2; k < 3; ++k) {
            const double x = k * period;
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + 8, h);
            cairo_line_to(cr, x + 14, 0);
            cairo_line_to(cr, x + 6, 0);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        // The shading over the stripes varies with y alone, so it leaves the horizontal repeat
        // intact.
        verticalGradient(
            cr, 0, h, {{0, pal::white, 0.45}, {0.45, pal::white, 0.1}, {0.55, pal::black, 0}, {1, pal::black, 0.25}});
        cairo_paint(cr);
        // Must stay after all painting: it works on finished pixels, so antialiased stripe edges
        // cannot make the two overlapping columns differ.
        p.copyPointCol(0, w - 1);
    });
}

// Colour depends on y alone, so the strip can be stretched or repeated sideways without a seam.
// The quick change between 0.45 and 0.55 gives the glossy break; at a height of 12 it lies between
// y = 5.4 and 6.6.
void vgradient(Catalog& c, const std::string& name, int w, int h, Rgb base) {
    c.add(name, w, h, [=](Pic& p) {
        verticalGradient(p.cr(), 0, h,
                         {{0, lighter(base, 0.6)}, {0.45, lighter(base, 0.2)}, {0.55, base}, {1, darker(base, 0.2)}});
        cairo_paint(p.cr());
    });
}

// A ribbon's left end: a swallow-tailed fold behind a glossy band whose last
// columns are plain, horizontally uniform body.
void ribbon(Catalog& c, const std::string& name, Rgb base) {
    c.add(name, 40, 50, [=](Pic& p) {
        cairo_t* cr = p.cr();
        // The tail goes down first because the band later covers its x range from 12 to 18. The
        // notch at y = 29 is midway between the tail's edges at 10 and 48.
        cairo_move_to(cr, 0, 10);
        cairo_line_to(cr, 18, 10);
        cairo_line_to(cr, 18, 48);
        cairo_line_to(cr, 0, 48);
        cairo_line_to(cr, 7, 29);
        cairo_close_path(cr);
        setColor(cr, darker(base, 0.35));
        cairo_fill_preserve(cr);
        setColor(cr, darker(base, 0.6));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The fold where the band turns under.
        cairo_move_to(cr, 12, 40);
        cairo_line_to(cr, 18, 48);
        cairo_line_to(cr, 18, 40);
        cairo_close_path(cr);
        setColor(cr, darker(base, 0.65));
        cairo_fill(cr);
        // The band is 100 wide from x = 12, far past the 40-point canvas, so its right corners and
        // right border are clipped away and plain body reaches the edge.
        glossy(cr, roundRect(12, 2, 100, 38, 4), 2, 40, base, 1.5);
        p.repeatTailCols(3);
    });
}

// Drawn on a 100-unit grid in whatever colour is already set; the painter picks none itself.
void gift(cairo_t* cr) {
    roundRectPath(cr, 10, 40, 80, 54, 5);
    roundRectPath(cr, 4, 26, 92, 18, 4);
    cairo_fill(cr);
    cairo_save(cr);
    // CLEAR erases to transparent instead of painting. The cut at y 43 to 46 parts lid from box,
    // and the two upright cuts leave a ribbon between x = 42 and 58. The surrounding save and
    // restore matter: without them the bow stroked below would erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 0, 43, 100, 3);
    cairo_rectangle(cr, 39, 20, 3, 80);
    cairo_rectangle(cr, 58, 20, 3, 80);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 7);
    // The two bow loops share the knot at (50, 24) and mirror each other about x = 50, so a
    // control point at 36 pairs with one at 64, and 16 with 84.
    cairo_move_to(cr, 50, 24);
    cairo_curve_to(cr, 36, 0, 16, 8, 30, 22);
    cairo_close_path(cr);
    cairo_move_to(cr, 50, 24);
    cairo_curve_to(cr, 64, 0, 84, 8, 70, 22);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

// Bubble and tail are filled as one path, so no seam shows where they overlap.
void chatBubble(cairo_t* cr) {
    roundRectPath(cr, 6, 12, 88, 62, 20);
    cairo_move_to(cr, 22, 70);
    cairo_line_to(cr, 16, 94);
    cairo_line_to(cr, 44, 72);
    cairo_fill(cr);
    cairo_save(cr);
    // Places a 100-unit drawing at x 24 to 74 and y 22 to 67, inside the bubble, where CLEAR cuts
    // it out as a hole. The restore undoes both the scaling and the operator.
    cairo_translate(cr, 24, 22);
    cairo_scale(cr, 0.5, 0.45);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    icons::plane(cr);
    cairo_restore(cr);
}

// Discs are painted from the outside in, each leaving a thin ring of the one before. At 160 points
// c is 80 and r is 79, so the rim, the dark line and the body have radii of about 73.5, 69.5 and
// 67.2.
void orb(Pic& p, Rgb base) {
    cairo_t* cr = p.cr();
    const double c = p.w() / 2.0, r = c - 1;
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, r * 0.8, c, c, r);
    addStop(halo, 0, pal::gold, 0.6);
    addStop(halo, 1, pal::gold, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // Cairo holds its own reference to a pattern set as source, so this releases just the local
    // one.
    cairo_pattern_destroy(halo);
    cairo_arc(cr, c, c, r * 0.93, 0, 2 * M_PI);
    setColor(cr, hex(0xFFE07A));
    cairo_fill(cr);
    cairo_arc(cr, c, c, r * 0.88, 0, 2 * M_PI);
    setColor(cr, hex(0xB87400));
    cairo_fill(cr);
    cairo_arc(cr, c, c, r * 0.85, 0, 2 * M_PI);
    // The inner circle is centred at 0.7 of c, y = 56 on a 160-point orb, which puts the bright
    // spot above the middle.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c * 0.7, r * 0.1, c, c, r * 0.85);
    addStop(g, 0, lighter(base, 0.15));
    addStop(g, 0.7, base);
    addStop(g, 1, darker(base, 0.45));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Glass highlight across the top.
    cairo_save(cr);
    cairo_translate(cr, c, c - r * 0.45);
    cairo_scale(cr, r * 0.62, r * 0.32);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its elliptical shape after the restore, while the gradient set next is
    // measured in unscaled points.
    cairo_restore(cr);
    verticalGradient(cr, c - r * 0.78, c - r * 0.1, {{0, pal::white, 0.32}, {1, pal::white, 0.0}});
    cairo_fill(cr);
    // Star spacing and radii are fixed points, not fractions of r, so they suit the 160-point
    // orbs; another size would need new values.
    for (int i = 0; i < 3; ++i) {
        starPath(cr, c - 28 + i * 28, c + r * 0.6, i == 1 ? 9 : 6.5, i == 1 ? 3.8 : 2.8, 5);
        setColor(cr, hex(0xFFE07A));
        cairo_fill(cr);
    }
}

void mainBackground(Pic& p) {
    cairo_t* cr = p.cr();
    // These must match the size mainBG is registered with.
    const double W = 480, H = 320;
    verticalGradient(cr, 0, H, {{0, hex(0x060930)}, {0.55, hex(0x16206B)}, {0.8, hex(0x1C2A88)}, {1, hex(0x0A0F3C)}});
    cairo_paint(cr);
    // Spotlight beams from the rig above the stage: wedges, so a stretch to
    // any screen shape keeps them beams.
    const double tops[] = {70, 170, 310, 410};
    // Paired by index with the tops and symmetric about x = 240: the outer beams lean outwards (70
    // to -40, 410 to 520), the inner ones inwards (170 to 200, 310 to 280).
    const double feet[] = {-40, 200, 280, 520};
    for (int i = 0; i < 4; ++i) beam(cr, tops[i], 6, feet[i], 70, -2, H, hex(0xBFD4FF), 0.22);
    stageFloor(cr, W, H, H * 0.7, H * 0.78, 1.5);
}

// Positions are fixed for the 250 x 50 canvas and no text is measured, so a longer word could run
// into the dividing rule at x = 178.
void licensorMarks(Pic& p) {
    cairo_t* cr = p.cr();
    // The mark, the word, then a second small mark.
    kestovarMark(cr, 25, 25, 50);
    text(cr, "KESTOVAR", 112, 25, 24, pal::white, 0, pal::black, "League Spartan");
    setColor(cr, pal::white, 0.5);
    cairo_rectangle(cr, 178, 8, 1.2, 34);
    cairo_fill(cr);
    text(cr, "LICENSED", 215, 19, 10.5, pal::white);
    text(cr, "FORMAT", 215, 32, 10.5, pal::gold);
}

}  // namespace

void addScreenTextures(Catalog& c) {
    // --- Backgrounds and logos in atlases.
    c.add("mainBG", 480, 320, mainBackground);
    c.add("kestovarLogos", 250, 50, licensorMarks);

    // --- Answer tiles (41 x 60: a 40-point cap plus its padding column).
    capsulePiece(c, "answerBtn_Blue", Cut::Left, 41, 60, 20, pal::tileBlue, 3);
    capsulePiece(c, "answerBtn_Orange", Cut::Left, 41, 60, 20, pal::orange, 3);
    capsulePiece(c, "answerBtn_Red", Cut::Left, 41, 60, 20, pal::red, 3);
    capsulePiece(c, "answerBtn_Green", Cut::Left, 41, 60, 20, pal::green, 3);
    stripes(c, "timerOrange", pal::orange);
    stripes(c, "timerBlue", hex(0x2A7BF0));

    // --- Sharing ribbons.
    ribbon(c, "giftRibbonTex", hex(0xF5961E));
    ribbon(c, "twitterRibbonTex", hex(0x23A4E0));
    ribbon(c, "facebookRibbonTex", hex(0x3F63C9));
    icon(c, "giftIconTex", 48, gift);
    icon(c, "twitterIconTex", 48, chatBubble);
    icon(c, "facebookIconTex", 48, icons::share);

    // --- Main menu icons.
    icon(c, "playBtnIcon", 54, icons::play);
    icon(c, "multiplayerBtnIcon", 54, icons::people);
    icon(c, "surveyBtnIcon", 54, icons::clipboard);

    // --- Category and question rows.
    capsulePiece(c, "themeBtn_RightCurve", Cut::Right, 36, 70, 35, kRow);
    capsulePiece(c, "themeBtn_LeftCurve", Cut::Left, 36, 70, 35, kRowDisc);
    capsulePiece(c, "themeBtn_Mid", Cut::Mid, 4, 66, 33, kRow);
    capsulePiece(c, "themeBtn_RightCurveLOCKED", Cut::Right, 36, 70, 35, kLocked);
    capsulePiece(c, "themeBtn_LeftCurveLOCKED", Cut::Left, 36, 70, 35, lighter(kLocked, 0.15));
    capsulePiece(c, "themeBtn_MidLOCKED", Cut::Mid, 4, 66, 33, kLocked);
    icon(c, "lockedIcon", 30, icons::padlock);
    vgradient(c, "timerOrangeGrad", 8, 12, pal::orange);

    // --- Game board and results.
    c.add("stars", 120, 40, [](Pic& p) {
        // The left half of a star arch, its mirror image drawn beside it. The
        // halves meet on some screens and stand apart on others, so every
        // star lies whole inside the half and the right edge stays clear:
        // the arch ends under the innermost star.
        cairo_t* cr = p.cr();
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 2, 30);
        cairo_curve_to(cr, 36, 37, 72, 35, 104, 26);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 104, 0);
        addStop(g, 0, pal::gold, 0);
        addStop(g, 1, pal::gold, 0.9);
        cairo_set_source(cr, g);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
        const double xs[] = {24, 50, 77, 103}, ys[] = {27, 23, 19, 15}, rs[] = {5, 7, 9, 11};
        for (int i = 0; i < 4; ++i) {
            starPath(cr, xs[i], ys[i], rs[i] + 1.2, (rs[i] + 1.2) * 0.45, 5);
            setColor(cr, hex(0xB06A00));
            cairo_fill(cr);
            starPath(cr, xs[i], ys[i], rs[i], rs[i] * 0.45, 5);
            verticalGradient(cr, ys[i] - rs[i], ys[i] + rs[i], {{0, hex(0xFFF3B0)}, {1, pal::gold}});
            cairo_fill(cr);
        }
    });
    capsulePiece(c, "top5_MainCurve", Cut::Left, 31, 60, 30, pal::tileBlue);
    capsulePiece(c, "top5_LeftCurve", Cut::Left, 31, 60, 30, kBarDisc);
    capsulePiece(c, "multi_MainCurve", Cut::Left, 31, 60, 30, kP2);
    capsulePiece(c, "multi_LeftCurve", Cut::Left, 31, 60, 30, kBarDisc2);
    c.add("wrongCrossSlot", 40, 40, [](Pic& p) {
        cairo_t* cr = p.cr();
        cairo_arc(cr, 20, 20, 18, 0, 2 * M_PI);
        setColor(cr, hex(0x070B30), 0.65);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x9DB8F0), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        glyph(cr, 11, 11, 18, icons::cross, hex(0x9DB8F0), 0);
    });
    c.add("wrongCross", 40, 40, [](Pic& p) {
        cairo_t* cr = p.cr();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double lo = 8, hi = 32;
        for (int pass = 0; pass < 3; ++pass) {
            const double w[] = {12, 10, 6};
            const Rgb col[] = {hex(0x5A0A10), pal::white, pal::red};
            cairo_set_line_width(cr, w[pass]);
            setColor(cr, col[pass]);
            cairo_move_to(cr, lo, lo);
            cairo_line_to(cr, hi, hi);
            cairo_move_to(cr, hi, lo);
            cairo_line_to(cr, lo, hi);
            cairo_stroke(cr);
        }
        cairo_set_line_width(cr, 2);
        setColor(cr, pal::white, 0.5);
        cairo_move_to(cr, lo + 1, lo - 1);
        cairo_line_to(cr, hi - 6, hi - 8);
        cairo_stroke(cr);
    });
    capsulePiece(c, "total_YellowCurve", Cut::Right, 31, 50, 25, hex(0xFFCC1E));
    capsulePiece(c, "total_RedCurve", Cut::Left, 31, 50, 25, pal::red);

    // --- Two-player pieces.
    capsulePiece(c, "p1Name_left", Cut::Left, 31, 60, 30, kP1);
    capsulePiece(c, "p1Name_mid", Cut::Mid, 4, 60, 30, kP1);
    capsulePiece(c, "p2Name_left", Cut::Left, 31, 60, 30, kP2);
    capsulePiece(c, "p2Name_mid", Cut::Mid, 4, 60, 30, kP2);
    c.add("p1_Orb", 160, 160, [](Pic& p) { orb(p, hex(0x1F5FD8)); });
    c.add("p2_Orb", 160, 160, [](Pic& p) { orb(p, hex(0xF07A10)); });
    c.add("whiteDot", 16, 16, [](Pic& p) {
        cairo_t* cr = p.cr();
        cairo_pattern_t* g = cairo_pattern_create_radial(8, 8, 5.5, 8, 8, 7.5);
        addStop(g, 0, pal::white, 1);
        addStop(g, 1, pal::white, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, 8, 8, 7.5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
}

}  // namespace art
