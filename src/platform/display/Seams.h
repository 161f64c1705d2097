#pragma once
// Pieces that must join (capsule caps and stretchers, panel frames,
// nine-slices) are laid on whole device pixels and overlap by one. A
// renderer puts every edge on a pixel (the software one truncates it), so two
// pieces that merely touch open a one-pixel gap wherever a rounding error
// puts their shared edge on two sides of a pixel boundary; an overlap of a
// pixel never can. Stage units are device pixels.
#include <initializer_list>

namespace zt {

class DisplayObject;

namespace seams {

// The nearest whole pixel.
float snap(float v);

// One piece of a run. A stretched piece (a repeated column or row, or a
// plain fill) reaches one pixel into each neighbour; two fixed pieces that
// meet (a cap and its mirror image) join with the first reaching under the
// second. An absent object leaves its span empty.
struct Piece {
    Piece(DisplayObject* o) : object(o) {}  // NOLINT: a fixed piece
    Piece(DisplayObject* o, bool s) : object(o), stretched(s) {}
    DisplayObject* object = nullptr;
    bool stretched = false;
};
inline Piece stretched(DisplayObject* o) { return Piece(o, true); }

// Lays the pieces left to right: piece i spans edges[i] to edges[i + 1]
// (one edge more than pieces). Only x and width change; a mirrored piece
// (negative scale) is laid by its box as well. A piece with no room left is
// hidden.
void joinX(std::initializer_list<Piece> pieces, std::initializer_list<float> edges);
// The same from top to bottom: only y and height change.
void joinY(std::initializer_list<Piece> pieces, std::initializer_list<float> edges);

// Sets one piece's box along x (or y) on whole pixels, mirrored pieces too.
void spanX(DisplayObject& piece, float from, float to);
void spanY(DisplayObject& piece, float from, float to);

}  // namespace seams
}  // namespace zt
