/*
 * Keeps a coloured rectangle as four corner vertices in local coordinates. The setters write those
 * vertices and request a redraw, and render passes them on with the parent's alpha times the
 * object's own. Bounds and hit tests read the stored width and height instead, so a new size has
 * to go through setQuadSize, which changes both.
 */
#include "platform/display/Quad.h"

#include "platform/util/Log.h"

namespace zt {

Quad::Quad(float width, float height, std::uint32_t rgb) : _w(width), _h(height) {
    setQuadSize(width, height);
    Quad::setColor(rgb);
}

void Quad::setQuadSize(float w, float h) {
    _w = w;
    _h = h;
    _vertices[0].x = 0, _vertices[0].y = 0;
    _vertices[1].x = w, _vertices[1].y = 0;
    _vertices[2].x = 0, _vertices[2].y = h;
    _vertices[3].x = w, _vertices[3].y = h;
    setRequiresRedraw();
}

void Quad::setColor(std::uint32_t rgb) {
    for (auto& v : _vertices) v.rgb = rgb & 0xFFFFFF;
    // The object's own colour is kept apart from the corners: setVertexColor does not touch it, so
    // the two may differ afterwards.
    DisplayObject::setColor(rgb);
    setRequiresRedraw();
}

namespace {
bool validCorner(int corner) {
    if (corner >= 0 && corner < 4) return true;
    ZT_TRACE("Quad.vertex", "corner ", corner, " does not exist");
    return false;
}
}  // namespace

// A corner outside 0..3 leaves a trace line and reads as 0, the same value as a black corner.
std::uint32_t Quad::vertexColor(int corner) const { return validCorner(corner) ? _vertices[corner].rgb : 0; }

void Quad::setVertexColor(int corner, std::uint32_t rgb) {
    if (!validCorner(corner)) return;
    _vertices[corner].rgb = rgb & 0xFFFFFF;
    setRequiresRedraw();
}

float Quad::vertexAlpha(int corner) const { return validCorner(corner) ? _vertices[corner].alpha : 0; }

void Quad::setVertexAlpha(int corner, float alpha) {
    if (!validCorner(corner)) return;
    // Clamped to 0..1: 1.5 is stored as 1, -0.2 as 0.
    _vertices[corner].alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
    setRequiresRedraw();
}

Rect Quad::getBounds(const DisplayObject* targetSpace) const {
    Rect local{0, 0, _w, _h};
    if (targetSpace == this) return local;
    return getTransformationMatrix(targetSpace).transformRect(local);
}

DisplayObject* Quad::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Both far edges count, so the seam where a piece meets its mirrored
    // twin belongs to the pieces on either side instead of to neither.
    const bool inside = local.x >= 0 && local.y >= 0 && local.x <= _w && local.y <= _h;
    return inside ? this : nullptr;
}

void Quad::render(RenderSupport& support, float parentAlpha) { support.drawQuad(_vertices, parentAlpha * alpha()); }

}  // namespace zt
