/*
 * Rounds the edges of a run once, picks which neighbour crosses each inner edge, then sets
 * position and size through the same helper as the single-piece calls. A piece without room is
 * hidden and not shown again here, so a caller that reuses it must do that.
 */
#include "platform/display/Seams.h"

#include <cmath>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/util/Log.h"

namespace zt::seams {
namespace {
enum class Axis { X, Y };

void span(DisplayObject& piece, float from, float to, Axis axis) {
    const float a = snap(from), b = snap(to);
    if (!(b > a)) {
        piece.setVisible(false);
        return;
    }
    if (axis == Axis::X) {
        piece.setWidth(b - a);
        // A mirrored piece extends back from its position, so it is anchored at the far edge.
        piece.setX(piece.scaleX() < 0 ? b : a);
    } else {
        piece.setHeight(b - a);
        piece.setY(piece.scaleY() < 0 ? b : a);
    }
}

void join(std::initializer_list<Piece> pieces, std::initializer_list<float> edges, Axis axis) {
    if (edges.size() != pieces.size() + 1) {
        ZT_TRACE("seams.join", "a run of ", pieces.size(), " pieces needs ", pieces.size() + 1, " edges, not ",
                 edges.size(), "; left as it was");
        return;
    }
    const std::vector<Piece> p(pieces);
    std::vector<float> e;
    for (float v : edges) e.push_back(snap(v));
    const std::size_t n = p.size();
    // How far each piece reaches past its own span, before and after.
    std::vector<float> before(n, 0), after(n, 0);
    // Edges 0, 10, 30, 40 with only the middle piece stretched give spans 0 to 10, 9 to 31 and 30
    // to 40.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const bool leftEmpty = !(e[i + 1] > e[i]), rightEmpty = !(e[i + 2] > e[i + 1]);
        // No overlap at an empty span: its piece is hidden, so there is no joint to cover.
        if (leftEmpty || rightEmpty) continue;
        // A stretched piece on the right reaches back; otherwise the left one reaches on.
        if (p[i + 1].stretched)
            before[i + 1] = 1;
        else
            after[i] = 1;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!p[i].object) continue;
        if (!(e[i + 1] > e[i])) {
            p[i].object->setVisible(false);
            continue;
        }
        span(*p[i].object, e[i] - before[i], e[i + 1] + after[i], axis);
    }
}
}  // namespace

// NaN and infinity become 0, which keeps the comparisons of edges meaningful.
float snap(float v) { return std::isfinite(v) ? std::round(v) : 0.f; }

void spanX(DisplayObject& piece, float from, float to) { span(piece, from, to, Axis::X); }
void spanY(DisplayObject& piece, float from, float to) { span(piece, from, to, Axis::Y); }

void joinX(std::initializer_list<Piece> pieces, std::initializer_list<float> edges) { join(pieces, edges, Axis::X); }
void joinY(std::initializer_list<Piece> pieces, std::initializer_list<float> edges) { join(pieces, edges, Axis::Y); }

}  // namespace zt::seams
