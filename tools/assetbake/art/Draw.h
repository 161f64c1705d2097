#pragma once
// Drawing helpers shared by every picture, so pieces drawn separately read as
// one set: the same palette, the same glossy capsule, rim width and sheen.
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace art {

struct Rgb {
    double r, g, b;
};
Rgb hex(unsigned v);
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a
inline Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0);

struct Stop {
    double at;
    Rgb color;
    double alpha = 1.0;
};
// Makes a vertical gradient from y0 to y1 the source (for the next fill or paint).
void verticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<Stop> stops);

// A spotlight beam: a wedge from a narrow top to a wide foot, fading downwards.
void beam(cairo_t* cr, double topX, double topHalf, double footX, double footHalf, double y0, double y1, Rgb c,
          double alpha);
// The lit stage floor from `top` to `h`, with a gold edge line at `lineAt`.
void stageFloor(cairo_t* cr, double w, double h, double top, double lineAt, double lineHeight);

// The house palette.
namespace pal {
inline const Rgb navy = {0.039, 0.059, 0.235};      // #0A0F3C
inline const Rgb navy2 = {0.086, 0.125, 0.420};     // #16206B
inline const Rgb royal = {0.165, 0.247, 0.690};     // #2A3FB0
inline const Rgb panel1 = {0.227, 0.259, 0.565};    // #3A4290
inline const Rgb panel2 = {0.447, 0.690, 0.894};    // #72B0E4
inline const Rgb cyan = {0.0, 0.686, 0.831};        // #00AFD4
inline const Rgb gold = {0.965, 0.725, 0.102};      // #F6B91A
inline const Rgb orange = {1.0, 0.541, 0.118};      // #FF8A1E
inline const Rgb tileBlue = {0.122, 0.435, 0.878};  // #1F6FE0
inline const Rgb green = {0.176, 0.745, 0.333};     // #2DBE55
inline const Rgb red = {0.886, 0.204, 0.247};       // #E2343F
inline const Rgb grey = {0.50, 0.53, 0.60};
inline const Rgb white = {1, 1, 1};
inline const Rgb black = {0, 0, 0};
}  // namespace pal

// A path builder: adds a closed shape to cr, shrunk inwards by `inset` points.
using Shape = std::function<void(cairo_t*, double inset)>;
Shape roundRect(double x, double y, double w, double h, double r);
Shape circle(double cx, double cy, double r);

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turn = 0);

// The glossy face of capsules, tiles, bars and discs: a dark rim, a body with
// a lighter top half, a soft top gloss and a thin white sheen line. The
// gradients run vertically between `top` and `bottom` only, so any column of
// the body is the same cross-section (stretchable).
void glossy(cairo_t* cr, const Shape& shape, double top, double bottom, Rgb base, double rim);

// A bold white glyph with a soft dark edge, for icons on coloured faces.
// `paint` draws the glyph in white (fills and strokes, round caps) in a
// 100x100 box, which is mapped onto (x, y, size); `fill` recolours it.
void glyph(cairo_t* cr, double x, double y, double size, const std::function<void(cairo_t*)>& paint,
           Rgb fill = pal::white, double edge = 0.35);

// Text centred on (cx, cy) in a Debian font; outline 0 draws none.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, double outline = 0,
          Rgb outlineColor = pal::black, const char* family = "Open Sans", bool bold = true);

}  // namespace art
