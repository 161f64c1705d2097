// Thirty-six rank badges. Six tiers of six ranks: each tier has its own
// shape and metal (bronze circle, silver shield, gold hexagon, emerald seal,
// ruby winged shield, violet star burst); within a tier the stars on the
// crown arc count the step, and the rank's number sits in the middle. The
// last rank carries a ringed planet. 256 x 256 pixels each.
#include <cmath>

#include "art/Catalog.h"

namespace art {

namespace {

const Rgb kTier[] = {hex(0xC07A3A), hex(0xB8C4D8), hex(0xF6B91A), hex(0x2DBE55), hex(0xE2343F), hex(0x8A4CFF)};

void outline(cairo_t* cr, int tier, double c, double r) {
    cairo_new_path(cr);
    switch (tier) {
        case 0:
            cairo_arc(cr, c, c, r, 0, 2 * M_PI);
            break;
        case 1:
        case 4:
            cairo_move_to(cr, c - r * 0.85, c - r * 0.8);
            cairo_curve_to(cr, c - r * 0.3, c - r * 0.8, c, c - r, c, c - r);
            cairo_curve_to(cr, c, c - r, c + r * 0.3, c - r * 0.8, c + r * 0.85, c - r * 0.8);
            cairo_line_to(cr, c + r * 0.85, c);
            cairo_curve_to(cr, c + r * 0.85, c + r * 0.55, c + r * 0.3, c + r * 0.85, c, c + r);
            cairo_curve_to(cr, c - r * 0.3, c + r * 0.85, c - r * 0.85, c + r * 0.55, c - r * 0.85, c);
            cairo_close_path(cr);
            break;
        case 2:
            for (int i = 0; i < 6; ++i)
                cairo_line_to(cr, c + r * std::cos(i * M_PI / 3), c + r * std::sin(i * M_PI / 3));
            cairo_close_path(cr);
            break;
        case 3:
            for (int i = 0; i < 48; ++i) {
                const double a = i * 2 * M_PI / 48, rr = r * (0.92 + 0.08 * std::cos(a * 12));
                cairo_line_to(cr, c + rr * std::cos(a), c + rr * std::sin(a));
            }
            cairo_close_path(cr);
            break;
        default:
            starPath(cr, c, c, r, r * 0.74, 8, M_PI / 8);
            break;
    }
}

void wings(cairo_t* cr, double c, Rgb col) {
    for (int side = -1; side <= 1; side += 2) {
        for (int f = 0; f < 3; ++f) {
            cairo_save(cr);
            cairo_translate(cr, c + side * 58, c - 6 + f * 22);
            cairo_scale(cr, side, 1);
            cairo_move_to(cr, 0, -10);
            cairo_curve_to(cr, 30, -20, 56 - f * 8, -30 + f * 6, 68 - f * 12, -34 + f * 10);
            cairo_curve_to(cr, 50, 4, 24, 10, 0, 12);
            cairo_close_path(cr);
            setColor(cr, darker(col, 0.5));
            cairo_set_line_width(cr, 6);
            cairo_stroke_preserve(cr);
            setColor(cr, lighter(col, 0.35 - f * 0.1));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

void badge(Pic& p, int level) {
    cairo_t* cr = p.cr();
    const int tier = (level - 1) / 6, step = (level - 1) % 6 + 1;
    const Rgb col = kTier[tier];
    const double c = 128;
    if (tier >= 4) wings(cr, c, tier == 4 ? hex(0xFFE3A0) : hex(0xD8C8FF));
    if (tier == 5) {
        // A halo of light behind the top tier.
        cairo_pattern_t* h = cairo_pattern_create_radial(c, c, 60, c, c, 128);
        addStop(h, 0, hex(0xC8A8FF), 0.8);
        addStop(h, 1, hex(0xC8A8FF), 0);
        cairo_set_source(cr, h);
        cairo_paint(cr);
        cairo_pattern_destroy(h);
    }
    const double r = tier >= 4 ? 88 : 112;
    outline(cr, tier, c, r);
    setColor(cr, darker(col, 0.6));
    cairo_fill(cr);
    outline(cr, tier, c, r - 9);
    verticalGradient(cr, c - r, c + r, {{0, lighter(col, 0.55)}, {0.5, col}, {1, darker(col, 0.3)}});
    cairo_fill(cr);
    // Inner field for the number.
    const double fr = r * 0.5;
    cairo_arc(cr, c, c + 10, fr, 0, 2 * M_PI);
    setColor(cr, darker(col, 0.55));
    cairo_fill(cr);
    cairo_arc(cr, c, c + 10, fr - 5, 0, 2 * M_PI);
    setColor(cr, hex(0x16206B));
    cairo_fill(cr);
    if (level == 36) {
        // Galactic: a ringed planet instead of a number.
        cairo_arc(cr, c, c + 10, fr * 0.55, 0, 2 * M_PI);
        setColor(cr, hex(0xFFB050));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, c, c + 10);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1, 0.32);
        cairo_arc(cr, 0, 0, fr * 0.9, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    } else {
        text(cr, std::to_string(level), c, c + 10, level >= 10 ? fr * 0.95 : fr * 1.15, pal::white, 3, hex(0x070B30),
             "League Spartan");
    }
    // The step stars on an arc over the field.
    const double arcR = r * 0.8;
    for (int i = 0; i < step; ++i) {
        const double a = -M_PI / 2 + (i - (step - 1) / 2.0) * 0.42;
        const double sx = c + arcR * std::cos(a), sy = c + 14 + arcR * std::sin(a);
        const double sr = 17 - step * 0.6;
        starPath(cr, sx, sy, sr, sr * 0.42, 5);
        setColor(cr, hex(0x3A2400));
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xFFF3B0));
        cairo_fill(cr);
    }
}

}  // namespace

void addRankBadges(Catalog& c) {
    for (int level = 1; level <= 36; ++level)
        c.add("rankIcon_" + std::to_string(level), 256, 256, [level](Pic& p) { badge(p, level); });
}

}  // namespace art
