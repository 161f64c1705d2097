/*
 * Lays named pictures out in rows and draws them on one sheet. A first pass measures labels and
 * fixes each place, which gives the sheet's height; a second pass draws at those places, matched
 * to the items by index. The items borrow their images, which must stay alive throughout the call.
 */
#include "art/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "art/Draw.h"

namespace art {

namespace {
struct Placed {
    double x, y, w, h;
};
}  // namespace

Image contactSheet(const std::vector<SheetItem>& items, int width) {
    const double gap = 16, label = 26;
    std::vector<Placed> places;
    double x = gap, y = gap, rowH = 0;
    // Text can be measured only through a context, and the sheet does not exist yet, so a 1x1
    // surface stands in. Font and size must match those used for the labels below.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(probe);
    cairo_select_font_face(measure, "Open Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(measure, 13);
    for (const auto& it : items) {
        const double w = std::ceil(it.image->width * it.scale), h = std::ceil(it.image->height * it.scale);
        cairo_text_extents_t e;
        cairo_text_extents(measure, it.name.c_str(), &e);
        // The cell is as wide as the picture or its name, whichever is wider, so neighbouring
        // labels do not run together.
        const double cellW = std::max(w, std::ceil(e.x_advance));
        // At width 2400, x 2300 and a 100-wide cell reach 2416 with the gap, so a new row starts.
        // The second condition keeps an oversized picture from leaving an empty row before it.
        if (x + cellW + gap > width && x > gap) {
            x = gap;
            y += rowH + label + gap;
            rowH = 0;
        }
        places.push_back({x, y, w, h});
        x += cellW + gap;
        rowH = std::max(rowH, h);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(probe);
    const int height = static_cast<int>(y + rowH + label + gap);
    Pic sheet(width, height, 1);
    cairo_t* cr = sheet.cr();
    setColor(cr, hex(0x30343C));
    cairo_paint(cr);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        const Placed& p = places[i];
        // A checker behind each picture shows its transparency.
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y, p.w, p.h);
        // The 8-pixel squares may overrun: across a width of 20 they start at 0, 8 and 16, and the
        // clip cuts the last at 20.
        cairo_clip(cr);
        for (double cy = p.y; cy < p.y + p.h; cy += 8)
            for (double cx = p.x; cx < p.x + p.w; cx += 8) {
                const bool dark = (static_cast<int>((cx - p.x) / 8) + static_cast<int>((cy - p.y) / 8)) % 2;
                setColor(cr, dark ? hex(0x50565F) : hex(0x70767F));
                cairo_rectangle(cr, cx, cy, 8, 8);
                cairo_fill(cr);
            }
        const Image& img = *it.image;
        // Wraps the pixels without copying them. The cast is there for cairo's signature, as the
        // surface is just read from; the stride means rows follow one another without padding.
        cairo_surface_t* s =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.px.data())),
                                                CAIRO_FORMAT_ARGB32, img.width, img.height, img.width * 4);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, it.scale, it.scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        // Drops our reference; the context keeps its own until the restore brings back the earlier
        // source.
        cairo_surface_destroy(s);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_select_font_face(cr, "Open Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 13);
        cairo_move_to(cr, p.x, p.y + p.h + 17);
        setColor(cr, pal::white);
        cairo_show_text(cr, it.name.c_str());
        cairo_restore(cr);
    }
    return sheet.image();
}

}  // namespace art
