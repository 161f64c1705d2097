// The seven pictures of the introduction: wide (4:1) illustrations on a
// transparent ground, drawn over the dark-blue panel.
#include <cmath>

#include "art/Catalog.h"
#include "art/Icons.h"

namespace art {

namespace {

// Canvas size in points for the seven pages. The page functions place things with literal
// coordinates worked out for 400 x 100, so a new size means moving those too.
const int kW = 400, kH = 100;

// A small answer tile with a rank disc and a "text" line.
void tile(cairo_t* cr, double x, double y, double w, double h, Rgb base, int rank, double lineCut = 0) {
    glossy(cr, roundRect(x, y, w, h, h * 0.35), y, y + h, base, 1.2);
    // The disc fills the tile's left square, less 2 points all round. Rank 0 leaves it out, but
    // the bar below still starts in the same place.
    if (rank > 0) {
        glossy(cr, circle(x + h / 2, y + h / 2, h / 2 - 2), y + 2, y + h - 2, hex(0x16237A), 1);
        text(cr, std::to_string(rank), x + h / 2, y + h / 2, h * 0.5, pal::white);
    }
    // The bar starts 4 points past the disc's square and ends 10 points plus lineCut before the
    // right edge. Page 3's tile (x 6, w 110, h 28, lineCut 26) gets a bar from 38 to 80, clear of
    // the check mark at 86.
    roundRectPath(cr, x + h + 4, y + h * 0.4, w - h - 14 - lineCut, h * 0.22, h * 0.11);
    setColor(cr, pal::white, 0.85);
    cairo_fill(cr);
}

void bubble(cairo_t* cr, double x, double y, double w, double h, Rgb fill, bool tailLeft) {
    roundRectPath(cr, x, y, w, h, h * 0.3);
    setColor(cr, fill);
    cairo_fill(cr);
    const double tx = tailLeft ? x + w * 0.2 : x + w * 0.8;
    // The tail is a second shape whose base starts 2 points inside the body, so no gap shows
    // between them. Its tip hangs 12 points below the body, so a bubble needs h + 12 points of
    // height.
    cairo_move_to(cr, tx - 8, y + h - 2);
    cairo_line_to(cr, tx + (tailLeft ? -12 : 12), y + h + 12);
    cairo_line_to(cr, tx + 8, y + h - 2);
    cairo_close_path(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

// Fills a shield outline with a dark shade, then paints a gradient clipped to the same outline but
// inset by 2 points at the top and sides, which leaves a dark rim there. The flat top lies at cy -
// 0.8r, the point at cy + 1.1r.
void badge(cairo_t* cr, double cx, double cy, double r, Rgb base, int stars) {
    cairo_save(cr);
    cairo_move_to(cr, cx - r, cy - r * 0.8);
    cairo_line_to(cr, cx + r, cy - r * 0.8);
    cairo_line_to(cr, cx + r, cy + r * 0.1);
    cairo_curve_to(cr, cx + r, cy + r * 0.7, cx, cy + r * 1.1, cx, cy + r * 1.1);
    cairo_curve_to(cr, cx, cy + r * 1.1, cx - r, cy + r * 0.7, cx - r, cy + r * 0.1);
    cairo_close_path(cr);
    setColor(cr, darker(base, 0.5));
    cairo_fill_preserve(cr);
    verticalGradient(cr, cy - r, cy + r, {{0, lighter(base, 0.5)}, {1, base}});
    cairo_set_line_width(cr, 1);
    // A nested save, so the clip is lifted again before the stars are drawn.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r + 2, cy - r * 0.8 + 2, 2 * r - 4, 2 * r);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < stars; ++i) {
        // Centres the row on cx: with r = 15, three stars sit at -9, 0 and 9, two at -4.5 and 4.5.
        const double sx = cx + (i - (stars - 1) / 2.0) * r * 0.6;
        starPath(cr, sx, cy, r * 0.3, r * 0.13, 5);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, c);
    cairo_move_to(cr, x0, y0);
    // The shaft stops 8 points short of the tip. The head reaches back about 12.3 points (14 cos
    // 0.5), so the round end is hidden inside it and does not blunt the point.
    cairo_line_to(cr, x1 - 8 * std::cos(a), y1 - 8 * std::sin(a));
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - 14 * std::cos(a - 0.5), y1 - 14 * std::sin(a - 0.5));
    cairo_line_to(cr, x1 - 14 * std::cos(a + 0.5), y1 - 14 * std::sin(a + 0.5));
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Each fill empties the path, which the next arc relies on: cairo joins an arc to a leftover
// current point with a line.
void coinAt(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, hex(0xB86E00));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * M_PI);
    setColor(cr, hex(0xFFD03A));
    cairo_fill(cr);
    starPath(cr, cx, cy, r * 0.5, r * 0.22, 5);
    setColor(cr, hex(0xFFF3B8));
    cairo_fill(cr);
}

void personAt(cairo_t* cr, double x, double y, double size, Rgb c) { glyph(cr, x, y, size, icons::person, c, 0.3); }

// 1: a crowd of a hundred people, and the number they make.
void page1(Pic& p) {
    cairo_t* cr = p.cr();
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 20; ++col) {
            const int i = row * 20 + col;
            // 37 and 11 share no factor, so gold falls on the multiples of 11: ten people from 0
            // to 99. As a row holds 20, the gold ones shift from row to row; of the rest,
            // multiples of 3 are light blue.
            const Rgb c = (i * 37 % 11 == 0) ? pal::gold : (i % 3 == 0 ? hex(0x9DC8FF) : pal::white);
            personAt(cr, 8 + col * 12.5, 6 + row * 18, 13, c);
        }
    bubble(cr, 272, 10, 120, 66, pal::white, true);
    text(cr, "100", 332, 43, 40, hex(0x16206B), 0, pal::black, "League Spartan");
}

// 2: a big question mark and the five answers to find.
void page2(Pic& p) {
    cairo_t* cr = p.cr();
    glossy(cr, circle(50, 50, 40), 10, 90, pal::gold, 2);
    text(cr, "?", 50, 52, 56, pal::white, 2.5, hex(0x8A4A00), "League Spartan");
    // The grid fills column by column: ranks 1 to 3 on the left, 4 and 5 on the right. The sixth
    // cell gets a plain tile without a rank.
    const double xs[] = {108, 108, 108, 256, 256}, ys[] = {6, 38, 70, 6, 38};
    for (int i = 0; i < 5; ++i) tile(cr, xs[i], ys[i], 138, 25, pal::tileBlue, i + 1);
    tile(cr, 256, 70, 138, 25, hex(0x3A4290), 0);
}

// 3: a right answer climbs the ranks and earns coins.
void page3(Pic& p) {
    cairo_t* cr = p.cr();
    tile(cr, 6, 36, 110, 28, pal::green, 0, 26);
    glyph(cr, 86, 38, 24, icons::check);
    arrow(cr, 124, 50, 160, 50, pal::gold);
    const Rgb tiers[] = {hex(0xC07A3A), hex(0xB8C4D8), pal::gold};
    for (int i = 0; i < 3; ++i) {
        // Each step is 50 points right and 18 up: the badges sit at 62, 44 and 26, and the columns
        // start 22 lower and run to the canvas bottom, 16, 34 and 52 points tall.
        const double x = 190 + i * 50, top = 62 - i * 18;
        roundRectPath(cr, x - 20, top + 22, 40, 100 - top - 22, 3);
        setColor(cr, hex(0x3A4290));
        cairo_fill(cr);
        badge(cr, x, top, 15, tiers[i], i + 1);
    }
    for (int i = 0; i < 3; ++i) coinAt(cr, 340 + (i % 2) * 26, 72 - i * 22, 13);
}

// 4: two players race up the ranks; the first to the top wins.
void page4(Pic& p) {
    cairo_t* cr = p.cr();
    const Rgb cols[] = {hex(0x2A7BF0), pal::orange};
    const double fill[] = {0.82, 0.55};
    for (int i = 0; i < 2; ++i) {
        const double y = 14 + i * 44;
        glossy(cr, circle(28, y + 16, 16), y, y + 32, cols[i], 1.5);
        glyph(cr, 17, y + 5, 22, icons::person);
        roundRectPath(cr, 52, y + 8, 270, 16, 8);
        setColor(cr, hex(0x1C1446));
        cairo_fill(cr);
        // The fill lies over the full track, and the star marks its leading end: 0.82 of 270 ends
        // at x = 273.4, 0.55 at 200.5.
        glossy(cr, roundRect(52, y + 8, 270 * fill[i], 16, 8), y + 8, y + 24, cols[i], 1.2);
        starPath(cr, 52 + 270 * fill[i], y + 16, 11, 4.6, 5);
        setColor(cr, hex(0xFFEAA8));
        cairo_fill(cr);
    }
    glyph(cr, 330, 16, 64, icons::trophy, pal::gold, 0.4);
}

// 5: answers from all over the world make the survey.
void page5(Pic& p) {
    cairo_t* cr = p.cr();
    glossy(cr, circle(200, 50, 44), 6, 94, hex(0x1F8FE0), 2);
    cairo_save(cr);
    cairo_arc(cr, 200, 50, 42, 0, 2 * M_PI);
    cairo_clip(cr);
    setColor(cr, pal::white, 0.5);
    cairo_set_line_width(cr, 1.5);
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 200, 50);
        // Squeezes a circle into a meridian: widths 0.9, 0.45 and, in the middle, 0.05. The floor
        // matters because a scale of 0 has no inverse and would put the cairo context into an
        // error state.
        cairo_scale(cr, std::max(0.05, std::abs(i) * 0.45), 1);
        cairo_arc(cr, 0, 0, 42, 0, 2 * M_PI);
        // Restoring before the stroke keeps the path but drops the squeeze, so the line has the
        // same width all round.
        cairo_restore(cr);
        cairo_stroke(cr);
        cairo_move_to(cr, 150, 50 + i * 17);
        cairo_line_to(cr, 250, 50 + i * 17);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    const double bx[] = {84, 40, 292, 318}, by[] = {10, 52, 8, 52};
    const Rgb bc[] = {pal::white, pal::gold, pal::gold, pal::white};
    for (int i = 0; i < 4; ++i) {
        bubble(cr, bx[i], by[i], 60, 28, bc[i], i >= 2);
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, bx[i] + 18 + k * 12, by[i] + 14, 3, 0, 2 * M_PI);
            setColor(cr, hex(0x16206B));
            cairo_fill(cr);
        }
    }
}

// 6: invite a friend: two phones face off.
void page6(Pic& p) {
    cairo_t* cr = p.cr();
    const Rgb cols[] = {hex(0x2A7BF0), pal::orange};
    for (int i = 0; i < 2; ++i) {
        // The phones are 52 wide, so their centres are 96 and 306, and the VS goes midway at 201.
        const double x = i == 0 ? 70 : 280;
        roundRectPath(cr, x, 4, 52, 92, 9);
        setColor(cr, hex(0x0A0F3C));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x9DB8F0));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        roundRectPath(cr, x + 5, 12, 42, 70, 3);
        setColor(cr, hex(0x16206B));
        cairo_fill(cr);
        glossy(cr, circle(x + 26, 40, 16), 24, 56, cols[i], 1.5);
        glyph(cr, x + 15, 29, 22, icons::person);
        roundRectPath(cr, x + 10, 62, 32, 8, 4);
        setColor(cr, cols[i]);
        cairo_fill(cr);
    }
    text(cr, "VS", 201, 50, 36, pal::gold, 2.5, hex(0x5A2A00), "League Spartan");
    glyph(cr, 18, 30, 40, icons::plane, pal::white, 0.3);
    glyph(cr, 342, 30, 40, icons::people, pal::white, 0.3);
}

// 7: the stage is set: good luck!
void page7(Pic& p) {
    cairo_t* cr = p.cr();
    for (int i = 0; i < 2; ++i) {
        beam(cr, i == 0 ? 40 : 360, 5, i == 0 ? 180 : 220, 60, 0, 100, hex(0xBFD4FF), 0.35);
    }
    for (int i = 0; i < 6; ++i) {
        const double x = 40 + i * 64, y = 14 + (i % 2) * 62;
        starPath(cr, x, y, 6, 2.5, 5);
        setColor(cr, hex(0xFFEAA8), 0.9);
        cairo_fill(cr);
    }
    text(cr, "GOOD LUCK!", 200, 50, 44, pal::gold, 3, hex(0x5A2A00), "League Spartan");
}

}  // namespace

void addIntroPages(Catalog& c) {
    const std::function<void(Pic&)> pages[] = {page1, page2, page3, page4, page5, page6, page7};
    // The array order gives the numbers: page1 is added as intro1, page7 as intro7. The loop bound
    // is written out, so it has to change with the array.
    for (int i = 0; i < 7; ++i) c.add("intro" + std::to_string(i + 1), kW, kH, pages[i]);
}

}  // namespace art
