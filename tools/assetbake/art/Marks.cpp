/*
 * Draws a gold rounded square on a larger white one, both turned by 45 degrees, with a letter on
 * top.
 */
#include "art/Marks.h"

#include <cmath>

#include "art/Draw.h"

namespace art {

void kestovarMark(cairo_t* cr, double cx, double cy, double size) {
    const double h = size * 0.3;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 4);
    roundRectPath(cr, -h, -h, 2 * h, 2 * h, h * 0.27);
    setColor(cr, pal::white);
    cairo_fill(cr);
    roundRectPath(cr, -h * 0.6, -h * 0.6, h * 1.2, h * 1.2, h * 0.13);
    setColor(cr, pal::gold);
    cairo_fill(cr);
    // Undoing the rotation first keeps the letter upright.
    cairo_restore(cr);
    text(cr, "K", cx, cy, size * 0.34, hex(0x16206B), 0, pal::black, "League Spartan");
}

}  // namespace art
