#pragma once
// The licensor's mark, shared by the about panel's strip and the splash logo.
#include <cairo.h>

namespace art {

// The diamond mark centred on (cx, cy), `size` points across.
void kestovarMark(cairo_t* cr, double cx, double cy, double size);

}  // namespace art
