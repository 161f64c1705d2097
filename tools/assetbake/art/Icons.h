#pragma once
// White glyphs in a 100x100 box, painted with the current (white) source.
// Used by the icon textures and reused in the intro pages and badges.
#include <cairo.h>

namespace art::icons {

void person(cairo_t* cr);
void people(cairo_t* cr);
void info(cairo_t* cr);
void gear(cairo_t* cr);
void back(cairo_t* cr);
void home(cairo_t* cr);
void cross(cairo_t* cr);
void refresh(cairo_t* cr);
void speaker(cairo_t* cr, bool on);
void note(cairo_t* cr, bool on);
void bell(cairo_t* cr, bool on);
void connect(cairo_t* cr);
void play(cairo_t* cr);
void clipboard(cairo_t* cr);
void padlock(cairo_t* cr);
void cart(cairo_t* cr);
void plane(cairo_t* cr);
void share(cairo_t* cr);
void check(cairo_t* cr);
void trophy(cairo_t* cr);

// Cuts a gap along the slash from (x0,y0) to (x1,y1) and draws the slash:
// the "off" mark of a toggle icon.
void slash(cairo_t* cr, double x0, double y0, double x1, double y1);

}  // namespace art::icons
