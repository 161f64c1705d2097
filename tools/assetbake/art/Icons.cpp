/*
 * Draws each icon as cairo paths with fixed coordinates, using the source the caller has set;
 * nothing here picks a colour. Small disc and line helpers carry the simple parts, and larger
 * pieces are reused: the person inside two other icons, the slash as the "off" mark of the note
 * and the bell. Gaps are cut with the CLEAR operator, which erases whatever the target already
 * holds, so a glyph needs a layer of its own or the cut goes through the picture beneath. Parts
 * are painted in order: what is to be cut, then the cut, then what sits in the gap. Line widths
 * stay changed on return.
 */
#include "art/Icons.h"

#include <cmath>

#include "art/Draw.h"

namespace art::icons {

namespace {
// The new sub-path stops cairo_arc from linking the circle to a leftover current point. A path
// still pending would be filled along with the disc.
void disc(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
}
// Leaves the width at w, so a caller that strokes its own path afterwards must set the width
// again.
void line(cairo_t* cr, double w, double x0, double y0, double x1, double y1) {
    cairo_set_line_width(cr, w);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}
}  // namespace

// Erases a 24-unit band, then strokes 10 units along its middle, leaving (24 - 10) / 2 = 7 clear
// units on each side. It must come after the rest of the icon, since only pixels already painted
// are cut.
void slash(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    line(cr, 24, x0, y0, x1, y1);
    // Brings back the caller's operator; without it the second stroke would erase too.
    cairo_restore(cr);
    line(cr, 10, x0, y0, x1, y1);
}

void person(cairo_t* cr) {
    disc(cr, 50, 30, 19);
    cairo_move_to(cr, 14, 92);
    cairo_curve_to(cr, 14, 62, 30, 54, 50, 54);
    cairo_curve_to(cr, 70, 54, 86, 62, 86, 92);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Paints the rear figure, erases a band along the front figure's outline, then paints the front
// figure over it. The band is 14 * 0.78, about 10.9 units wide; its inner half is painted over
// again, so a gap of about 5.5 units remains between the two.
void people(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 22, 6);
    cairo_scale(cr, 0.72, 0.72);
    cairo_translate(cr, 20, 0);
    person(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_translate(cr, -4, 22);
    cairo_scale(cr, 0.78, 0.78);
    cairo_set_line_width(cr, 14);
    // This outline repeats the coordinates of person() under the same transform as the front
    // figure below; change one and the others must follow, or the gap goes uneven.
    cairo_arc(cr, 50, 30, 19, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, 14, 92);
    cairo_curve_to(cr, 14, 62, 30, 54, 50, 54);
    cairo_curve_to(cr, 70, 54, 86, 62, 86, 92);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, -4, 22);
    cairo_scale(cr, 0.78, 0.78);
    person(cr);
    cairo_restore(cr);
}

void info(cairo_t* cr) {
    cairo_set_line_width(cr, 9);
    cairo_arc(cr, 50, 50, 42, 0, 2 * M_PI);
    cairo_stroke(cr);
    disc(cr, 50, 28, 7.5);
    roundRectPath(cr, 43, 41, 14, 36, 4);
    cairo_fill(cr);
}

// Each tooth takes four of the 32 points, 11.25 degrees apart: two at radius 46, then two at 34.
// The half-step offset puts points 0 and 1 at -5.6 and +5.6 degrees, so the first tooth is centred
// on the x axis.
void gear(cairo_t* cr) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = (i - 0.5) * 2 * M_PI / (teeth * 4);
        const double r = (i % 4 < 2) ? 46 : 34;
        cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Runs against the direction of the teeth, so under the default winding rule the centre stays
    // a hole.
    cairo_arc_negative(cr, 50, 50, 15, 2 * M_PI, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void back(cairo_t* cr) {
    cairo_set_line_width(cr, 15);
    cairo_move_to(cr, 48, 20);
    cairo_line_to(cr, 18, 50);
    cairo_line_to(cr, 48, 80);
    cairo_stroke(cr);
    line(cr, 15, 22, 50, 84, 50);
}

void home(cairo_t* cr) {
    cairo_move_to(cr, 50, 8);
    cairo_line_to(cr, 94, 48);
    cairo_line_to(cr, 82, 48);
    cairo_line_to(cr, 82, 90);
    cairo_line_to(cr, 60, 90);
    cairo_line_to(cr, 60, 64);
    cairo_line_to(cr, 40, 64);
    cairo_line_to(cr, 40, 90);
    cairo_line_to(cr, 18, 90);
    cairo_line_to(cr, 18, 48);
    cairo_line_to(cr, 6, 48);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void cross(cairo_t* cr) {
    line(cr, 17, 20, 20, 80, 80);
    line(cr, 17, 80, 20, 20, 80);
}

// The arc sweeps from -9 to 270 degrees, clockwise on screen because y grows downwards. The butt
// cap is not restored, so later strokes by the caller inherit it.
void refresh(cairo_t* cr) {
    const double cx = 50, cy = 52, r = 32, a0 = -0.05 * M_PI, a1 = 1.5 * M_PI;
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_stroke(cr);
    // Arrow head at the arc's end, pointing along the turn.
    const double px = cx + r * std::cos(a1), py = cy + r * std::sin(a1);
    // Unit tangent (t) and outward normal (n) at the end. At 270 degrees the end is (50, 20), t is
    // (1, 0) and n is (0, -1), so the tip is (70, 20) and the base runs from (50, 3) to (50, 37).
    const double tx = -std::sin(a1), ty = std::cos(a1), nx = std::cos(a1), ny = std::sin(a1);
    cairo_move_to(cr, px + tx * 20, py + ty * 20);
    cairo_line_to(cr, px + nx * 17, py + ny * 17);
    cairo_line_to(cr, px - nx * 17, py - ny * 17);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void speaker(cairo_t* cr, bool on) {
    cairo_move_to(cr, 8, 36);
    cairo_line_to(cr, 26, 36);
    cairo_line_to(cr, 50, 14);
    cairo_line_to(cr, 50, 86);
    cairo_line_to(cr, 26, 64);
    cairo_line_to(cr, 8, 64);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 8);
    if (on) {
        // Each wave is stroked by itself, as a second arc in the same path would be joined to the
        // first by a line.
        cairo_arc(cr, 52, 50, 18, -0.3 * M_PI, 0.3 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 52, 50, 34, -0.3 * M_PI, 0.3 * M_PI);
        cairo_stroke(cr);
    } else {
        line(cr, 9, 64, 36, 90, 64);
        line(cr, 9, 90, 36, 64, 64);
    }
}

void note(cairo_t* cr, bool on) {
    cairo_save(cr);
    // Calls apply to the shape in reverse: the disc is stretched to 15.6 by 12, tilted, then moved
    // into place.
    cairo_translate(cr, 34, 74);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.3, 1);
    disc(cr, 0, 0, 12);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 74, 66);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.3, 1);
    disc(cr, 0, 0, 12);
    cairo_restore(cr);
    cairo_rectangle(cr, 42, 16, 8, 58);
    cairo_rectangle(cr, 82, 8, 8, 58);
    cairo_fill(cr);
    cairo_move_to(cr, 42, 16);
    cairo_line_to(cr, 90, 6);
    cairo_line_to(cr, 90, 22);
    cairo_line_to(cr, 42, 32);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (!on) slash(cr, 12, 12, 92, 92);
}

void bell(cairo_t* cr, bool on) {
    cairo_move_to(cr, 50, 12);
    cairo_curve_to(cr, 26, 12, 24, 34, 24, 50);
    cairo_curve_to(cr, 24, 64, 18, 70, 12, 76);
    cairo_line_to(cr, 88, 76);
    cairo_curve_to(cr, 82, 70, 76, 64, 76, 50);
    cairo_curve_to(cr, 76, 34, 74, 12, 50, 12);
    cairo_close_path(cr);
    cairo_fill(cr);
    disc(cr, 50, 84, 10);
    disc(cr, 50, 10, 6);
    if (on) {
        cairo_set_line_width(cr, 6);
        cairo_arc(cr, 50, 44, 44, -0.95 * M_PI, -0.75 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 50, 44, 44, -0.25 * M_PI, -0.05 * M_PI);
        cairo_stroke(cr);
    } else {
        slash(cr, 12, 12, 90, 90);
    }
}

void connect(cairo_t* cr) {
    // A person with a small plus: "link your friends".
    cairo_save(cr);
    cairo_translate(cr, 0, 10);
    // The narrowed figure ends at x = 68.8 and its head at 55.2, leaving the upper right for the
    // plus.
    cairo_scale(cr, 0.8, 0.9);
    person(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    disc(cr, 80, 22, 20);
    cairo_restore(cr);
    line(cr, 8, 80, 10, 80, 34);
    line(cr, 8, 68, 22, 92, 22);
}

void play(cairo_t* cr) {
    cairo_move_to(cr, 28, 14);
    cairo_line_to(cr, 86, 50);
    cairo_line_to(cr, 28, 86);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 10);
    // Keeps the path for the fill; the stroke makes the triangle 5 units larger all round.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void clipboard(cairo_t* cr) {
    cairo_set_line_width(cr, 8);
    roundRectPath(cr, 16, 14, 68, 80, 8);
    cairo_stroke(cr);
    roundRectPath(cr, 34, 6, 32, 16, 5);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double y = 38 + i * 19;
        // Set on every pass, because line() leaves the width at 7.
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, 26, y);
        cairo_line_to(cr, 31, y + 5);
        cairo_line_to(cr, 39, y - 5);
        cairo_stroke(cr);
        line(cr, 7, 48, y, 72, y);
    }
}

void padlock(cairo_t* cr) {
    cairo_set_line_width(cr, 11);
    cairo_arc(cr, 50, 40, 21, M_PI, 2 * M_PI);
    cairo_line_to(cr, 71, 50);
    cairo_move_to(cr, 29, 50);
    cairo_line_to(cr, 29, 40);
    cairo_stroke(cr);
    // The body starts at y = 46, above the shackle's ends at 50, and so hides them.
    roundRectPath(cr, 16, 46, 68, 48, 8);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    disc(cr, 50, 64, 7);
    cairo_rectangle(cr, 47, 64, 6, 16);
    cairo_fill(cr);
    cairo_restore(cr);
}

void cart(cairo_t* cr) {
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, 4, 14);
    cairo_line_to(cr, 18, 14);
    cairo_line_to(cr, 30, 66);
    cairo_line_to(cr, 82, 66);
    cairo_stroke(cr);
    cairo_move_to(cr, 22, 26);
    cairo_line_to(cr, 94, 26);
    cairo_line_to(cr, 84, 56);
    cairo_line_to(cr, 29, 56);
    cairo_close_path(cr);
    cairo_fill(cr);
    disc(cr, 36, 84, 9);
    disc(cr, 76, 84, 9);
}

void plane(cairo_t* cr) {
    cairo_move_to(cr, 6, 46);
    cairo_line_to(cr, 94, 10);
    cairo_line_to(cr, 70, 88);
    cairo_line_to(cr, 48, 62);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 48, 62);
    cairo_line_to(cr, 94, 10);
    cairo_line_to(cr, 40, 90);
    cairo_line_to(cr, 38, 58);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Cut last, so the crease goes through both filled shapes.
    line(cr, 4, 44, 60, 92, 12);
    cairo_restore(cr);
}

void share(cairo_t* cr) {
    line(cr, 9, 26, 50, 72, 24);
    line(cr, 9, 26, 50, 72, 76);
    disc(cr, 26, 50, 16);
    disc(cr, 74, 22, 16);
    disc(cr, 74, 78, 16);
}

void check(cairo_t* cr) {
    cairo_set_line_width(cr, 16);
    cairo_move_to(cr, 14, 52);
    cairo_line_to(cr, 40, 78);
    cairo_line_to(cr, 88, 24);
    cairo_stroke(cr);
}

void trophy(cairo_t* cr) {
    cairo_move_to(cr, 24, 10);
    cairo_line_to(cr, 76, 10);
    cairo_curve_to(cr, 76, 46, 66, 58, 50, 60);
    cairo_curve_to(cr, 34, 58, 24, 46, 24, 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 7);
    cairo_arc(cr, 24, 26, 13, 0.5 * M_PI, 1.5 * M_PI);
    cairo_stroke(cr);
    // The negative direction passes through 0 degrees and bulges right; cairo_arc would go round
    // through 180 and bend the handle into the cup.
    cairo_arc_negative(cr, 76, 26, 13, 0.5 * M_PI, -0.5 * M_PI);
    cairo_stroke(cr);
    cairo_rectangle(cr, 44, 58, 12, 18);
    roundRectPath(cr, 28, 76, 44, 14, 3);
    cairo_fill(cr);
}

}  // namespace art::icons
