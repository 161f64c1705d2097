#pragma once
// A picture being drawn: a cairo image surface sized in points at a pixel
// scale of 1 or 2, so the 2x set is exactly twice the 1x pixel size. Drawing
// code works in points; the fix-ups below also take points, so a "column" is
// one point wide (2 px at 2x) and crops on either scale land on the same art.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Premultiplied ARGB pixels as cairo keeps them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
    uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
};

class Pic {
public:
    Pic(int wPt, int hPt, int scale);
    ~Pic();
    Pic(const Pic&) = delete;
    Pic& operator=(const Pic&) = delete;

    cairo_t* cr() const { return _cr; }
    int w() const { return _w; }
    int h() const { return _h; }
    int scale() const { return _scale; }

    // Every pixel row takes the colour of the row's pixel at point column `fromPt`
    // (a horizontally uniform strip for stretching).
    void uniformRows(int fromPt = -1);
    // Every pixel column takes the colours of the column at point row `fromPt`.
    void uniformCols(int fromPt = -1);
    // The last `n` point columns repeat point column w-n-1 (a clean body end
    // that survives a crop of the last column and a stretch of the ones before).
    void repeatTailCols(int n);
    void repeatHeadCols(int n);
    void repeatTailRows(int n);
    void repeatHeadRows(int n);
    // Point column `toPt` becomes a copy of point column `fromPt`.
    void copyPointCol(int fromPt, int toPt);
    // Copies a region (in points) of another picture of the same scale here at (0,0).
    void blit(const Image& src, int xPt, int yPt);

    Image image();  // the pixels as they stand

private:
    uint32_t* data();
    void done();
    int stride() const;
    void copyCol(int fromPx, int toPx);
    void copyRow(int fromPx, int toPx);

    int _w, _h, _scale;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// PNG bytes of premultiplied pixels (cairo's writer: no timestamps, so the
// same pixels give the same bytes).
std::string encodePng(const Image& img);

}  // namespace art
