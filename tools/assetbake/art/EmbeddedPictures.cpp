// The pictures compiled into the program: the stage-lights background, the
// game's logo, the licensor's and the maker's logos and the score icon.
// Single resolution; sizes are pixels.
#include <cmath>

#include "art/Catalog.h"
#include "art/Icons.h"
#include "art/Marks.h"

namespace art {

namespace {

// Stage lights at night. The top and bottom 16 rows are constant down each
// column, because the game stretches them to fill the space above and below.
void lights(Pic& p) {
    cairo_t* cr = p.cr();
    const double W = p.w(), H = p.h();
    verticalGradient(cr, 0, H, {{0, hex(0x060930)}, {0.35, hex(0x101A5C)}, {0.7, hex(0x16206B)}, {1, hex(0x0A0F3C)}});
    cairo_paint(cr);
    // A soft glow behind the logo area.
    cairo_pattern_t* glow = cairo_pattern_create_radial(W / 2, H * 0.32, 0, W / 2, H * 0.32, W * 0.45);
    addStop(glow, 0, hex(0x3A62E0), 0.45);
    addStop(glow, 1, hex(0x3A62E0), 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // Beams from the lamps on the rig.
    const int lamps = 9;
    const double rigY = H * 0.12;
    for (int i = 0; i < lamps; ++i) {
        const double x = W * (0.06 + 0.88 * i / (lamps - 1));
        const double lean = (i - (lamps - 1) / 2.0) * -W * 0.035;
        beam(cr, x, 10, x + lean, W * 0.07, rigY, H * 0.98, (i % 2) ? hex(0xBFD4FF) : hex(0xFFE3A0), 0.2);
    }
    // The rig: a bar with lamps.
    setColor(cr, hex(0x05082A));
    cairo_rectangle(cr, 0, rigY - 22, W, 14);
    cairo_fill(cr);
    for (int i = 0; i < lamps; ++i) {
        const double x = W * (0.06 + 0.88 * i / (lamps - 1));
        cairo_pattern_t* halo = cairo_pattern_create_radial(x, rigY, 0, x, rigY, 90);
        addStop(halo, 0, pal::white, 0.8);
        addStop(halo, 0.2, hex(0xFFE3A0), 0.5);
        addStop(halo, 1, hex(0xFFE3A0), 0);
        cairo_set_source(cr, halo);
        cairo_arc(cr, x, rigY, 90, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
        roundRectPath(cr, x - 22, rigY - 26, 44, 30, 8);
        setColor(cr, hex(0x1A1F4A));
        cairo_fill(cr);
        cairo_arc(cr, x, rigY, 14, 0, 2 * M_PI);
        setColor(cr, hex(0xFFF6D8));
        cairo_fill(cr);
    }
    // A faint star field in the upper sky.
    unsigned seed = 12345;
    auto rnd = [&]() {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < 160; ++i) {
        const double x = rnd() * W, y = 20 + rnd() * H * 0.6, r = 1 + rnd() * 2.5;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColor(cr, pal::white, 0.15 + rnd() * 0.4);
        cairo_fill(cr);
    }
    stageFloor(cr, W, H, H * 0.78, H * 0.86, 3);
    p.repeatHeadRows(16);
    p.repeatTailRows(16);
}

// "Zentorra" in heavy letters: gold with an orange edge, a navy outline and sparkles.
void logo(Pic& p) {
    cairo_t* cr = p.cr();
    const double W = p.w(), H = p.h();
    const char* word = "ZENTORRA";
    cairo_select_font_face(cr, "League Spartan", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 205);
    cairo_text_extents_t e;
    cairo_text_extents(cr, word, &e);
    const double x = (W - e.width) / 2 - e.x_bearing, y = (H - e.height) / 2 - e.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, word);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 30);
    setColor(cr, hex(0x070B30));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 16);
    setColor(cr, hex(0xE0600A));
    cairo_stroke_preserve(cr);
    verticalGradient(cr, y + e.y_bearing, y + e.y_bearing + e.height,
                     {{0, hex(0xFFF6C0)}, {0.45, hex(0xFFD03A)}, {0.55, hex(0xF6A81A)}, {1, hex(0xFF8A1E)}});
    cairo_fill(cr);
    // A sheen across the top half of the letters.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    setColor(cr, pal::white, 0.3);
    cairo_rectangle(cr, 0, y + e.y_bearing, W, e.height * 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(path);
    const double sx[] = {70, 1610, 160, 1530}, sy[] = {50, 60, 215, 210}, sr[] = {34, 30, 20, 22};
    for (int i = 0; i < 4; ++i) {
        starPath(cr, sx[i], sy[i], sr[i], sr[i] * 0.25, 4);
        setColor(cr, pal::white, 0.95);
        cairo_fill(cr);
    }
}

void licensorLogo(Pic& p) {
    cairo_t* cr = p.cr();
    kestovarMark(cr, 50, 50, 96);
    text(cr, "KESTOVAR", 290, 52, 64, pal::white, 0, pal::black, "League Spartan");
}

// The maker's mark: an orange ring with a stem (a round "p") and a white
// word. Both are opaque, so the shape also reads from the alpha channel alone.
void makerLogo(Pic& p) {
    cairo_t* cr = p.cr();
    setColor(cr, pal::orange);
    cairo_arc(cr, 70, 44, 36, 0, 2 * M_PI);
    cairo_fill(cr);
    roundRectPath(cr, 34, 44, 22, 52, 8);
    cairo_fill(cr);
    cairo_arc(cr, 70, 44, 15, 0, 2 * M_PI);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    text(cr, "pivlo", 360, 46, 104, pal::white, 0, pal::black, "League Spartan");
}

void scoreIcon(Pic& p) {
    cairo_t* cr = p.cr();
    glossy(cr, circle(128, 128, 124), 4, 252, pal::royal, 8);
    glyph(cr, 58, 52, 140, icons::trophy, pal::gold, 0.45);
    for (int i = 0; i < 3; ++i) {
        starPath(cr, 84 + i * 44, 214 - (i == 1 ? 6 : 0), i == 1 ? 16 : 12, i == 1 ? 6.5 : 5, 5);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
}

}  // namespace

void addEmbeddedPictures(Catalog& c) {
    c.add("LightsBG", 2048, 1280, lights);
    c.add("ZTLogo", 1680, 260, logo);
    c.add("KestovarLogo", 500, 100, licensorLogo);
    c.add("PivloLogo", 600, 100, makerLogo);
    c.add("scoreIcon", 256, 256, scoreIcon);
}

}  // namespace art
