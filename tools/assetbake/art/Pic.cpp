/*
 * Holds one drawing that can be changed in two ways: through the cairo context, in points, and by
 * direct edits to the pixels. Direct edits go through data(), which flushes cairo's pending
 * drawing first, and end with done(), which tells cairo the pixels have changed. image() copies
 * the result out, and encodePng turns such a copy into a PNG.
 */
#include "art/Pic.h"

#include <cstring>
#include <stdexcept>

namespace art {

Pic::Pic(int wPt, int hPt, int scale) : _w(wPt), _h(hPt), _scale(scale) {
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, wPt * scale, hPt * scale);
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a picture");
    _cr = cairo_create(_surface);
    cairo_scale(_cr, scale, scale);
    cairo_set_antialias(_cr, CAIRO_ANTIALIAS_GOOD);
}

Pic::~Pic() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

uint32_t* Pic::data() {
    cairo_surface_flush(_surface);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(_surface));
}

void Pic::done() { cairo_surface_mark_dirty(_surface); }

// In pixels: cairo counts bytes per row, and a row may be longer than the picture is wide.
int Pic::stride() const { return cairo_image_surface_get_stride(_surface) / 4; }

// copyCol and copyRow work on single pixel lines and leave done() to the caller, which calls it
// once after a batch.
void Pic::copyCol(int fromPx, int toPx) {
    uint32_t* d = data();
    const int s = stride();
    for (int y = 0; y < _h * _scale; ++y) d[y * s + toPx] = d[y * s + fromPx];
}

void Pic::copyRow(int fromPx, int toPx) {
    uint32_t* d = data();
    const int s = stride();
    std::memcpy(d + toPx * s, d + fromPx * s, sizeof(uint32_t) * _w * _scale);
}

void Pic::uniformRows(int fromPt) {
    // A negative argument means the middle column.
    if (fromPt < 0) fromPt = _w / 2;
    const int from = fromPt * _scale;
    for (int x = 0; x < _w * _scale; ++x)
        if (x != from) copyCol(from, x);
    done();
}

void Pic::uniformCols(int fromPt) {
    if (fromPt < 0) fromPt = _h / 2;
    const int from = fromPt * _scale;
    // The source row itself is skipped, since memcpy must not be given overlapping memory.
    for (int y = 0; y < _h * _scale; ++y)
        if (y != from) copyRow(from, y);
    done();
}

void Pic::repeatTailCols(int n) {
    // The last pixel column that stays: with _w = 20, n = 2 and scale 2 it is 35, copied over 36
    // to 39.
    const int from = (_w - n) * _scale - 1;
    for (int x = from + 1; x < _w * _scale; ++x) copyCol(from, x);
    done();
}

void Pic::repeatHeadCols(int n) {
    const int from = n * _scale;
    for (int x = 0; x < from; ++x) copyCol(from, x);
    done();
}

void Pic::repeatTailRows(int n) {
    const int from = (_h - n) * _scale - 1;
    for (int y = from + 1; y < _h * _scale; ++y) copyRow(from, y);
    done();
}

void Pic::repeatHeadRows(int n) {
    const int from = n * _scale;
    for (int y = 0; y < from; ++y) copyRow(from, y);
    done();
}

void Pic::copyPointCol(int fromPt, int toPt) {
    // Copies each pixel column within the point, so 2x detail is kept rather than flattened to one
    // colour.
    for (int i = 0; i < _scale; ++i) copyCol(fromPt * _scale + i, toPt * _scale + i);
    done();
}

void Pic::blit(const Image& src, int xPt, int yPt) {
    uint32_t* d = data();
    const int s = stride();
    for (int y = 0; y < _h * _scale; ++y)
        for (int x = 0; x < _w * _scale; ++x) {
            const int sx = xPt * _scale + x, sy = yPt * _scale + y;
            // The whole picture is overwritten; places the source does not cover become
            // transparent.
            d[y * s + x] = (sx < src.width && sy < src.height && sx >= 0 && sy >= 0) ? src.at(sx, sy) : 0;
        }
    done();
}

Image Pic::image() {
    Image img;
    img.width = _w * _scale;
    img.height = _h * _scale;
    img.px.resize(static_cast<size_t>(img.width) * img.height);
    const uint32_t* d = data();
    const int s = stride();
    // Row by row, because Image has no gap between rows and the surface may.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.px[static_cast<size_t>(y) * img.width], d + y * s, 4 * img.width);
    return img;
}

namespace {
// cairo may call this several times for one PNG, so the bytes are appended.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string encodePng(const Image& img) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    cairo_surface_flush(s);
    auto* d = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < img.height; ++y)
        std::memcpy(d + y * stride, &img.px[static_cast<size_t>(y) * img.width], 4 * img.width);
    cairo_surface_mark_dirty(s);
    std::string out;
    const auto st = cairo_surface_write_to_png_stream(s, appendBytes, &out);
    // Freed before the status is checked, so a failed write does not leak the surface.
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot encode a PNG");
    return out;
}

}  // namespace art
