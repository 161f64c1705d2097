/*
 * Drawing helpers over cairo, shared by the picture recipes. Colours are plain triples, and alpha
 * is given where they are used. A Shape is a function that adds its outline to the path, drawn in
 * by a given inset, so glossy can lay rim, body and sheen from one outline. The path helpers leave
 * painting to the caller, while beam, stageFloor, glossy, glyph and text paint at once.
 */
#include "art/Draw.h"

#include <cmath>

namespace art {

// Splits 0xRRGGBB into parts from 0 to 1: 0x30343C has red 48, so r is 48 / 255, about 0.19.
Rgb hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

// `t` 0 gives `a` and 1 gives `b`; values outside that range are not clamped.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// Leaves the gradient as the current source and paints nothing. Stop positions run from 0 at y0 to
// 1 at y1.
void verticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    for (const Stop& s : stops) addStop(g, s.at, s.color, s.alpha);
    cairo_set_source(cr, g);
    // The context holds its own reference, so ours can go at once.
    cairo_pattern_destroy(g);
}

// Fills a four-sided shape between two centre points, fading from `alpha` at y0 to clear at y1.
void beam(cairo_t* cr, double topX, double topHalf, double footX, double footHalf, double y0, double y1, Rgb c,
          double alpha) {
    cairo_new_path(cr);
    cairo_move_to(cr, topX - topHalf, y0);
    cairo_line_to(cr, topX + topHalf, y0);
    cairo_line_to(cr, footX + footHalf, y1);
    cairo_line_to(cr, footX - footHalf, y1);
    cairo_close_path(cr);
    verticalGradient(cr, y0, y1, {{0, c, alpha}, {1, c, 0}});
    cairo_fill(cr);
}

void stageFloor(cairo_t* cr, double w, double h, double top, double lineAt, double lineHeight) {
    cairo_rectangle(cr, 0, top, w, h - top);
    // Starts fully clear, so the floor has no hard upper edge. With top 100 and h 300 the middle
    // stop falls at 190.
    verticalGradient(cr, top, h, {{0, hex(0x2E4ED0), 0}, {0.45, hex(0x2E4ED0), 0.3}, {1, hex(0x0A0F3C), 0.6}});
    cairo_fill(cr);
    setColor(cr, pal::gold, 0.25);
    cairo_rectangle(cr, 0, lineAt, w, lineHeight);
    cairo_fill(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 40x20 box
    // asked for 50 gets 10. A negative radius, which an inset can cause, becomes 0.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

Shape roundRect(double x, double y, double w, double h, double r) {
    // The radius shrinks with the inset, which keeps the rings evenly spaced: radius 10 at inset 3
    // becomes 7.
    return [=](cairo_t* cr, double in) { roundRectPath(cr, x + in, y + in, w - 2 * in, h - 2 * in, r - in); };
}

Shape circle(double cx, double cy, double r) {
    return [=](cairo_t* cr, double in) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r - in, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
}

void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y grows downwards, and alternates outer and inner points: a
        // five-pointed star has ten corners, 36 degrees apart.
        const double a = -M_PI / 2 + turn + i * M_PI / points;
        const double r = (i % 2) ? rIn : rOut;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Paints in layers, from the back forwards: rim, body, gloss, sheen. `top` and `bottom` should
// match the shape's own extent, since the gradients are placed by them.
void glossy(cairo_t* cr, const Shape& shape, double top, double bottom, Rgb base, double rim) {
    const double h = bottom - top;
    cairo_save(cr);
    // Rim.
    cairo_new_path(cr);
    // Fills the whole outline in the dark colour; the inset body then covers all but a band `rim`
    // wide.
    shape(cr, 0);
    setColor(cr, darker(base, 0.55));
    cairo_fill(cr);
    // Body: lighter top half, a step at the middle, darker towards the bottom.
    cairo_new_path(cr);
    shape(cr, rim);
    verticalGradient(
        cr, top, bottom,
        {{0.0, lighter(base, 0.45)}, {0.48, lighter(base, 0.18)}, {0.52, base}, {1.0, darker(base, 0.22)}});
    // Keeps the path so that it can become the clip, which holds the gloss and the sheen inside
    // the body.
    cairo_fill_preserve(cr);
    // Soft top gloss inside the body.
    cairo_clip(cr);
    verticalGradient(cr, top, top + h * 0.5, {{0.0, pal::white, 0.35}, {1.0, pal::white, 0.05}});
    // A Shape does not tell its width, so the rectangle is far wider than needed and the clip
    // trims it.
    cairo_rectangle(cr, -1e4, top, 2e4, h * 0.48);
    cairo_fill(cr);
    // The thin white sheen line along the upper inside edge.
    cairo_new_path(cr);
    // Set inside the body's edge: a rim of 2 gives 2 + 0.9 = 2.9. The gradient is clear from 40%
    // of the height down, so just the upper part of this line shows.
    shape(cr, rim + std::max(0.6, rim * 0.45));
    verticalGradient(cr, top, top + h * 0.4, {{0.0, pal::white, 0.9}, {1.0, pal::white, 0.0}});
    cairo_set_line_width(cr, std::max(0.7, h * 0.03));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void glyph(cairo_t* cr, double x, double y, double size, const std::function<void(cairo_t*)>& paint, Rgb fill,
           double edge) {
    cairo_save(cr);
    // The glyph is first drawn into a group to serve as a stencil. Its alpha is what counts below,
    // so `paint` may use any opaque colour.
    cairo_push_group(cr);
    cairo_translate(cr, x, y);
    // `paint` draws in a box of 100 by 100 units; a size of 40 scales that by 0.4.
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::white);
    paint(cr);
    // Popping also undoes the translate and scale made inside the group, so the offsets below are
    // in the caller's units.
    cairo_pattern_t* shape = cairo_pop_group(cr);
    if (edge > 0) {
        // A soft dark edge: the glyph's shape laid around itself, faint, then a drop below.
        const double d = size * 0.035;
        // Eight faint copies, 45 degrees apart; at size 100 each lies 3.5 units out. Where they
        // overlap the edge grows darker.
        for (int i = 0; i < 8; ++i) {
            cairo_save(cr);
            cairo_translate(cr, d * std::cos(i * M_PI / 4), d * std::sin(i * M_PI / 4));
            setColor(cr, pal::black, edge * 0.3);
            cairo_mask(cr, shape);
            cairo_restore(cr);
        }
        cairo_save(cr);
        cairo_translate(cr, 0, size * 0.04);
        setColor(cr, pal::black, edge);
        cairo_mask(cr, shape);
        cairo_restore(cr);
    }
    // The fill goes on last and covers the inner part of the dark copies.
    setColor(cr, fill);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
    cairo_restore(cr);
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, double outline,
          Rgb outlineColor, const char* family, bool bold) {
    cairo_save(cr);
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_new_path(cr);
    // Centres the ink, not the advance width. With cx 100, width 30 and bearing 2 the pen starts
    // at 83, so the ink runs from 85 to 115.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    if (outline > 0) {
        setColor(cr, outlineColor);
        // A stroke straddles the path and the fill then covers its inner half, so an outline of 3
        // is stroked 6 wide.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
