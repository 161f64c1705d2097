#pragma once
// Plain 2D geometry for the display tree: points, axis-aligned rectangles and
// affine matrices. Matrices follow the usual 2D convention
//   x' = a*x + c*y + tx,  y' = b*x + d*y + ty
// and `concat(m)` means "apply this matrix first, then m".
#include <cmath>
#include <vector>

namespace zt {

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Inclusive of the left/top edge, exclusive of the right/bottom edge.
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool contains(Point p) const { return contains(p.x, p.y); }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    Rect intersection(const Rect& o) const;
    // The smallest rectangle holding both.
    Rect united(const Rect& o) const;
    // The smallest rectangle holding all points (empty rect at 0,0 for none).
    static Rect around(const std::vector<Point>& points);
    bool operator==(const Rect&) const = default;
};

struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    static Matrix translation(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }
    static Matrix scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(float radians);

    // Appends a step: the result applies this matrix, then the step.
    Matrix& translate(float dx, float dy);
    Matrix& scale(float sx, float sy);
    Matrix& rotate(float radians);
    Matrix& concat(const Matrix& then);
    // Inverts in place; a singular matrix (zero scale) becomes identity with
    // its translation negated, so points stay finite.
    Matrix& invert();
    Matrix inverted() const { Matrix m = *this; return m.invert(); }

    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point transformPoint(float x, float y) const { return transformPoint(Point{x, y}); }
    // The axis-aligned bounds of a transformed rectangle.
    Rect transformRect(const Rect& r) const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix&) const = default;
};

// "first, then second" as one matrix.
inline Matrix operator*(const Matrix& first, const Matrix& second) {
    Matrix m = first;
    return m.concat(second);
}

}  // namespace zt
