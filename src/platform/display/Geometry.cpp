/*
 * Does the arithmetic for rectangles and affine matrices. Scaling and rotating go through concat,
 * and transformRect reduces to the bounds of transformed points.
 */
#include "platform/display/Geometry.h"

#include <algorithm>

namespace zt {

Rect Rect::intersection(const Rect& o) const {
    float l = std::max(left(), o.left());
    float t = std::max(top(), o.top());
    float r = std::min(right(), o.right());
    float b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return Rect{l, t, 0, 0};
    return Rect{l, t, r - l, b - t};
}

// An empty rectangle still counts by its position: {0, 0, 0, 0} united with {10, 10, 5, 5} gives
// {0, 0, 15, 15}.
Rect Rect::united(const Rect& o) const {
    float l = std::min(left(), o.left());
    float t = std::min(top(), o.top());
    float r = std::max(right(), o.right());
    float b = std::max(bottom(), o.bottom());
    return Rect{l, t, r - l, b - t};
}

Rect Rect::around(const std::vector<Point>& points) {
    if (points.empty()) return {};
    float l = points[0].x, r = points[0].x, t = points[0].y, b = points[0].y;
    for (const Point& p : points) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return Rect{l, t, r - l, b - t};
}

Matrix Matrix::rotation(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

// Built in a separate matrix, as every entry needs the old values and m may be this same object.
// Order matters: a translation by 10 followed by a scaling by 2 gives tx = 20, the reverse gives
// 10.
Matrix& Matrix::concat(const Matrix& m) {
    Matrix r;
    r.a = a * m.a + b * m.c;
    r.b = a * m.b + b * m.d;
    r.c = c * m.a + d * m.c;
    r.d = c * m.b + d * m.d;
    r.tx = tx * m.a + ty * m.c + m.tx;
    r.ty = tx * m.b + ty * m.d + m.ty;
    *this = r;
    return *this;
}

Matrix& Matrix::translate(float dx, float dy) {
    tx += dx;
    ty += dy;
    return *this;
}

Matrix& Matrix::scale(float sx, float sy) { return concat(scaling(sx, sy)); }

Matrix& Matrix::rotate(float radians) { return concat(rotation(radians)); }

Matrix& Matrix::invert() {
    float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        *this = translation(-tx, -ty);
        return *this;
    }
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // For a scale of 2 and tx = 10, det is 4 and this gives -20 / 4 = -5, matching x = x' / 2 - 5.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    *this = r;
    return *this;
}

Rect Matrix::transformRect(const Rect& r) const {
    // All four corners are needed, because under rotation any of them can become an extreme.
    return Rect::around({transformPoint(r.left(), r.top()), transformPoint(r.right(), r.top()),
                         transformPoint(r.left(), r.bottom()), transformPoint(r.right(), r.bottom())});
}

}  // namespace zt
