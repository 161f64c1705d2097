// The shared interface pieces: top bar, capsule buttons, nine-slice skins,
// panels, the pill box, celebration pieces, progress bars and rank rows.
#include <cmath>

#include "art/Catalog.h"
#include "art/Icons.h"

namespace art {

namespace {

const Rgb kFace = hex(0x2F4FC8);     // round top-bar faces and the coin pill
const Rgb kAction = hex(0xFA9A1C);   // the main capsule action button
const Rgb kToggle = hex(0x2C5FD0);   // settings switches
const Rgb kHeader = hex(0xEFA01A);   // the "Free coins!" label
const Rgb kSocial = hex(0x3F63C9);   // social login / generic OK
const Rgb kRankRow = hex(0x2B43B4);  // rows of the ranks list
const Rgb kRankOwn = hex(0xF28C1C);  // the player's own rank row

// Fills the band between two concentric round rectangles (insets a < b from
// the outer box), so a frame has the same cross-section on every side.
void ring(cairo_t* cr, double x, double y, double w, double h, double r, double a, double b, Rgb c, double alpha = 1) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    roundRectPath(cr, x + a, y + a, w - 2 * a, h - 2 * a, std::max(0.5, r - a));
    roundRectPath(cr, x + b, y + b, w - 2 * b, h - 2 * b, std::max(0.5, r - b));
    setColor(cr, c, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void icon(Catalog& c, const std::string& name, int size, std::function<void(cairo_t*)> paint) {
    c.add(name, size, size, [=](Pic& p) { glyph(p.cr(), size * 0.06, size * 0.06, size * 0.88, paint); });
}

// A glossy disc filling the picture (coins, badges, dots, orbs).
void glossyDisc(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    glossy(cr, circle(cx, cy, r), cy - r, cy + r, base, std::max(1.0, r * 0.09));
}

void coin(Pic& p) {
    cairo_t* cr = p.cr();
    const double s = p.w(), c = s / 2, r = s / 2 - 0.5;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    setColor(cr, hex(0xB86E00));
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r);
    addStop(g, 0, hex(0xFFF6C0));
    addStop(g, 0.55, hex(0xFFD03A));
    addStop(g, 1, hex(0xF0A000));
    cairo_arc(cr, c, c, r * 0.88, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, s * 0.05);
    cairo_arc(cr, c, c, r * 0.68, 0, 2 * M_PI);
    setColor(cr, hex(0xD78A00), 0.8);
    cairo_stroke(cr);
    starPath(cr, c, c + s * 0.02, r * 0.48, r * 0.21, 5);
    setColor(cr, hex(0xFFF3B8));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xC97F00), 0.7);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
}

// A nine-slice skin cut from one master button, so corners and stretchers
// join. Only the left pieces are stored (the right are mirrors). The middle
// rows (`mid` points) are the button's cross-section: the left edge and the
// centre are stretched over the button's height, so a glossy master keeps its
// shading at every size, and the top and bottom strips repeat the corners'
// first and last rows.
struct Skin {
    std::string prefix;
    int cw, ct, cb;  // corner width, top and bottom corner heights
    int mid;         // the middle rows that the left edge and the centre carry
    std::function<void(cairo_t*, int mw, int mh)> draw;
};

void skin(Catalog& c, const Skin& s) {
    const int mw = 2 * s.cw + 4, mh = s.ct + s.mid + s.cb;
    auto piece = [&](const std::string& part, int w, int h, int x, int y, int uniform) {
        c.add(s.prefix + part, w, h, [=](Pic& p) {
            p.blit(drawMaster(p.scale(), mw, mh, [&](cairo_t* cr) { s.draw(cr, mw, mh); }), x, y);
            if (uniform & 1) p.uniformRows(0);
            if (uniform & 2) p.uniformCols(0);
        });
    };
    piece("_topLeftCorner", s.cw, s.ct, 0, 0, 0);
    piece("_bottomLeftCorner", s.cw, s.cb, 0, mh - s.cb, 0);
    piece("_vStretcher", s.cw, s.mid, 0, s.ct, s.mid > 2 ? 0 : 2);
    piece("_hStretcherTop", 2, s.ct, s.cw + 1, 0, 1);
    piece("_hStretcherMid", 2, s.mid, s.cw + 1, s.ct, s.mid > 2 ? 1 : 3);
    piece("_hStretcherBottom", 2, s.cb, s.cw + 1, mh - s.cb, 1);
}

// The house button: the glossy face of the capsules (dark rim, lighter top
// half, soft top gloss, a white sheen line) on a rounded box.
std::function<void(cairo_t*, int, int)> buttonSkin(Rgb base, double radius) {
    return [=](cairo_t* cr, int w, int h) { glossy(cr, roundRect(0, 0, w, h, radius), 0, h, base, 1.2); };
}

// The hollow frame of a progress bar or the timer: a light rounded rim whose
// inside is cut away, cut at its left end. Thickness tb at the top and
// bottom, te at the end.
void barFrame(Catalog& c, const std::string& name, int w, int h, double radius, double tb, double te, Rgb frame) {
    c.add(name, w, h, [=](Pic& p) {
        cairo_t* cr = p.cr();
        const double mw = w * 4;
        roundRectPath(cr, 0, 0, mw, h, radius);
        setColor(cr, hex(0x0A0F3C));
        cairo_fill(cr);
        roundRectPath(cr, 0.8, 0.8, mw - 1.6, h - 1.6, radius - 0.8);
        verticalGradient(cr, 0, h, {{0, lighter(frame, 0.6)}, {0.5, frame}, {1, darker(frame, 0.25)}});
        cairo_fill(cr);
        // The window: square-cornered, so the square fill behind it is covered.
        cairo_rectangle(cr, te, tb, mw, h - 2 * tb);
        setColor(cr, hex(0x0A0F3C));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        p.repeatTailCols(2);
    });
}

}  // namespace

void addInterfaceTextures(Catalog& c) {
    // --- Top bar.
    c.add("topBarBG", 8, 55, [](Pic& p) {
        cairo_t* cr = p.cr();
        verticalGradient(cr, 0, 55, {{0, hex(0x070B30)}, {0.75, hex(0x16206B)}, {1, hex(0x23308E)}});
        cairo_paint(cr);
        setColor(cr, pal::gold);
        cairo_rectangle(cr, 0, 51.5, 8, 2);
        cairo_fill(cr);
        setColor(cr, hex(0x05082A));
        cairo_rectangle(cr, 0, 53.5, 8, 1.5);
        cairo_fill(cr);
        p.uniformRows();
    });
    capsulePiece(c, "topBar1", Cut::Left, 21, 40, 20, kFace);
    c.add("cartCurve", 44, 40, [](Pic& p) {
        const int mw = 100;
        p.blit(drawMaster(p.scale(), mw, 40,
                          [&](cairo_t* cr) { glossy(cr, roundRect(0, 0, mw, 40, 20), 0, 40, kFace, 1.6); }),
               0, 0);
        glyph(p.cr(), 8, 9, 22, icons::cart);
        p.repeatTailCols(2);
    });
    c.add("coin", 24, 24, coin);
    icon(c, "profileIcon", 40, icons::person);
    icon(c, "aboutIcon", 40, icons::info);
    icon(c, "settingsIcon", 40, icons::gear);
    icon(c, "backIcon", 40, icons::back);
    icon(c, "homeIcon", 40, icons::home);
    icon(c, "closeIcon", 40, icons::cross);
    icon(c, "refreshIcon", 40, icons::refresh);
    icon(c, "soundOnIcon", 40, [](cairo_t* cr) { icons::speaker(cr, true); });
    icon(c, "soundOffIcon", 40, [](cairo_t* cr) { icons::speaker(cr, false); });

    // --- Capsule buttons, switches and the header label.
    capsulePiece(c, "curvedButton1_left", Cut::Left, 58, 60, 30, kAction);
    capsulePiece(c, "curvedButton1_mid", Cut::Mid, 4, 60, 30, kAction);
    c.add("btnSheen", 30, 54, [](Pic& p) {
        cairo_t* cr = p.cr();
        // A slanted streak, bright in its middle, fading to the sides and the ends.
        cairo_push_group(cr);
        cairo_move_to(cr, 12, 0);
        cairo_line_to(cr, 30, 0);
        cairo_line_to(cr, 18, 54);
        cairo_line_to(cr, 0, 54);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 30, 0);
        addStop(g, 0, pal::white, 0);
        addStop(g, 0.5, pal::white, 0.85);
        addStop(g, 1, pal::white, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_pattern_t* body = cairo_pop_group(cr);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 54);
        addStop(fade, 0, pal::white, 0);
        addStop(fade, 0.25, pal::white, 1);
        addStop(fade, 0.75, pal::white, 1);
        addStop(fade, 1, pal::white, 0);
        cairo_set_source(cr, body);
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
        cairo_pattern_destroy(body);
    });
    c.add("badge", 32, 32, [](Pic& p) {
        cairo_t* cr = p.cr();
        cairo_arc(cr, 16, 16, 15.5, 0, 2 * M_PI);
        setColor(cr, pal::white);
        cairo_fill(cr);
        glossyDisc(cr, 16, 16, 13.5, pal::red);
    });
    capsulePiece(c, "roundedButton1_left", Cut::Left, 26, 50, 25, kToggle);
    capsulePiece(c, "roundedButton1_mid", Cut::Mid, 4, 50, 25, kToggle);
    icon(c, "musicOnIcon", 40, [](cairo_t* cr) { icons::note(cr, true); });
    icon(c, "musicOffIcon", 40, [](cairo_t* cr) { icons::note(cr, false); });
    icon(c, "notifications_on", 40, [](cairo_t* cr) { icons::bell(cr, true); });
    icon(c, "notifications_off", 40, [](cairo_t* cr) { icons::bell(cr, false); });
    c.add("fbLogo", 28, 40, [](Pic& p) { glyph(p.cr(), 0, 7, 28, icons::connect); });
    capsulePiece(c, "roundedHeader3_left", Cut::Left, 21, 40, 20, kHeader);
    capsulePiece(c, "roundedHeader3_mid", Cut::Mid, 4, 40, 20, kHeader);

    // --- Nine-slice skins. Corners of 7 x 6 points round the buttons and
    // still leave the smallest (about 16 pixels high) a middle to stretch.
    skin(c, {"fbLoginBtn", 7, 6, 6, 20, buttonSkin(kSocial, 6)});
    skin(c, {"redBtn1", 7, 6, 6, 20, buttonSkin(pal::red, 6)});
    skin(c, {"fbBorder1", 6, 6, 6, 2, [](cairo_t* cr, int w, int h) {
                 // A hollow white frame about 4 points wide with dark edges.
                 roundRectPath(cr, 0, 0, w, h, 5);
                 setColor(cr, hex(0x0A0F3C), 0.8);
                 cairo_fill(cr);
                 roundRectPath(cr, 0.8, 0.8, w - 1.6, h - 1.6, 4.2);
                 setColor(cr, hex(0xF4F6FF));
                 cairo_fill(cr);
                 cairo_rectangle(cr, 3.2, 3.2, w - 6.4, h - 6.4);
                 setColor(cr, hex(0x9DB8F0));
                 cairo_fill(cr);
                 cairo_rectangle(cr, 4, 4, w - 8, h - 8);
                 cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                 cairo_fill(cr);
             }});

    // --- Panel corners (41 x 41: a 40-point corner plus a padding column and row).
    c.add("popupCorner", 41, 41, [](Pic& p) {
        cairo_t* cr = p.cr();
        const double W = 200, r = 17;
        for (int i = 0; i < 3; ++i) ring(cr, 0, 0, W, W, r + 3, i, i + 1, pal::black, 0.08 + 0.08 * i);
        ring(cr, 0, 0, W, W, r + 3, 3, 4, hex(0x070B30));
        ring(cr, 0, 0, W, W, r + 3, 4, 6, hex(0xA8D2F8));
        ring(cr, 0, 0, W, W, r + 3, 6, 10.5, hex(0x4A68D0));
        ring(cr, 0, 0, W, W, r + 3, 10.5, 12, pal::gold);
        ring(cr, 0, 0, W, W, r + 3, 12, 13, hex(0x141A55));
        p.repeatTailCols(3);
        p.repeatTailRows(3);
    });
    c.add("popupCorner2", 41, 41, [](Pic& p) {
        cairo_t* cr = p.cr();
        const double W = 200, r = 15;
        for (int i = 0; i < 2; ++i) ring(cr, 0, 0, W, W, r + 2, i, i + 1, pal::black, 0.1 + 0.1 * i);
        ring(cr, 0, 0, W, W, r + 2, 2, 3, hex(0x0E3A7A));
        ring(cr, 0, 0, W, W, r + 2, 3, 6, pal::white);
        ring(cr, 0, 0, W, W, r + 2, 6, 8, hex(0xBFE3FF));
        ring(cr, 0, 0, W, W, r + 2, 8, 9.5, hex(0x2F6FB8));
        p.repeatTailCols(3);
        p.repeatTailRows(3);
    });
    c.add("popupBG", 430, 128, [](Pic& p) {
        // A faint diamond lattice with a dot in each cell: repeats every 32
        // points down, so the tile continues its own bottom at its top.
        cairo_t* cr = p.cr();
        cairo_set_line_width(cr, 1.2);
        setColor(cr, pal::white, 0.055);
        for (int k = -8; k < 24; ++k) {
            cairo_move_to(cr, k * 32.0, 0);
            cairo_line_to(cr, k * 32.0 + 128, 128);
            cairo_move_to(cr, k * 32.0, 128);
            cairo_line_to(cr, k * 32.0 + 128, 0);
        }
        cairo_stroke(cr);
        setColor(cr, pal::white, 0.08);
        for (int y = 0; y <= 128; y += 32)
            for (int x = 16; x < 430; x += 32) {
                cairo_arc(cr, x, y + 16, 1.6, 0, 2 * M_PI);
                cairo_fill(cr);
            }
    });

    // --- The pill box: one master, so strips, body and corners share rows.
    // The house face: a dark rim, a bright inner line, a lit top band with a
    // white sheen line and a shaded bottom band around the flat body colour
    // (the message box's plain body joins the strips and the side fills).
    auto pill = [](cairo_t* cr, int w, int h) {
        const double r = 20;
        ring(cr, 0, 0, w, h, r, 0, 2, hex(0x06245A));
        ring(cr, 0, 0, w, h, r, 2, 3, hex(0xB8F1FB));
        roundRectPath(cr, 3, 3, w - 6, h - 6, r - 3);
        setColor(cr, pal::cyan);
        cairo_fill(cr);
        cairo_save(cr);
        roundRectPath(cr, 3, 3, w - 6, h - 6, r - 3);
        cairo_clip(cr);
        // Lit top band, fading into the body by the strip's last row.
        verticalGradient(cr, 3, 6, {{0, hex(0x7FE0F2)}, {1, pal::cyan}});
        cairo_rectangle(cr, 0, 3, w, 3);
        cairo_fill(cr);
        // Shaded bottom band, darkest just inside the rim.
        verticalGradient(cr, h - 6, h - 3, {{0, pal::cyan}, {1, hex(0x00809E)}});
        cairo_rectangle(cr, 0, h - 6, w, 3);
        cairo_fill(cr);
        cairo_restore(cr);
        setColor(cr, pal::white, 0.95);
        cairo_rectangle(cr, r, 3.2, w - 2 * r, 0.9);
        cairo_fill(cr);
    };
    const int pw = 60, ph = 48;
    auto pillPiece = [&](const std::string& name, int w, int h, int x, int y, std::function<void(Pic&)> fix) {
        c.add(name, w, h, [=](Pic& p) {
            p.blit(drawMaster(p.scale(), pw, ph, [&](cairo_t* cr) { pill(cr, pw, ph); }), x, y);
            fix(p);
        });
    };
    pillPiece("userBarBG", 8, ph, pw / 2, 0, [](Pic& p) { p.uniformRows(0); });
    pillPiece("userBarSplitTOP", 8, 6, pw / 2, 0, [](Pic& p) { p.uniformRows(0); });
    pillPiece("userBarSplitBOTTOM", 8, 6, pw / 2, ph - 6, [](Pic& p) { p.uniformRows(0); });
    pillPiece("userBarCurveTOP", 21, 21, 0, 0, [](Pic& p) {
        p.repeatTailCols(1);
        p.repeatTailRows(1);
    });
    pillPiece("userBarCurveBOTTOM", 21, 21, 0, ph - 21, [](Pic& p) {
        p.repeatTailCols(1);
        p.repeatHeadRows(1);
    });

    // --- Celebrations and the busy veil.
    c.add("sunRay", 40, 200, [](Pic& p) {
        cairo_t* cr = p.cr();
        cairo_move_to(cr, 19, 200);
        cairo_line_to(cr, 21, 200);
        cairo_line_to(cr, 38, 6);
        cairo_curve_to(cr, 30, 0, 10, 0, 2, 6);
        cairo_close_path(cr);
        verticalGradient(cr, 200, 0, {{0, hex(0xFFF6D0), 0.1}, {0.6, hex(0xFFF6D0), 0.75}, {1, pal::white, 1}});
        cairo_fill(cr);
    });
    c.add("star", 40, 40, [](Pic& p) {
        cairo_t* cr = p.cr();
        starPath(cr, 20, 21.5, 19, 8.2, 5);
        setColor(cr, hex(0xF0D890));
        cairo_fill(cr);
        starPath(cr, 20, 21.5, 17, 7.2, 5);
        cairo_pattern_t* g = cairo_pattern_create_radial(17, 16, 1, 20, 21, 18);
        addStop(g, 0, pal::white);
        addStop(g, 1, hex(0xFFEAA8));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });

    // --- User bar, progress bars and the ranks list.
    c.add("avatarDefault", 64, 64, [](Pic& p) {
        glossyDisc(p.cr(), 32, 32, 31, pal::royal);
        glyph(p.cr(), 14, 12, 36, icons::person);
    });
    barFrame(c, "themeProgressBorder", 16, 30, 7, 4, 3, hex(0xCFE6FF));
    barFrame(c, "timerBorder", 21, 20, 5, 2, 3, hex(0xFFE7A0));
    c.add("timerYellowGrad", 8, 20, [](Pic& p) {
        verticalGradient(p.cr(), 0, 20,
                         {{0, hex(0xFFF8C0)}, {0.45, hex(0xFFD640)}, {0.55, pal::gold}, {1, hex(0xD98E00)}});
        cairo_paint(p.cr());
    });
    capsulePiece(c, "rankBtn1_rightCurve", Cut::Right, 38, 75, 37.5, kRankRow);
    capsulePiece(c, "rankBtn1_stretcher", Cut::Mid, 4, 75, 37.5, kRankRow);
    capsulePiece(c, "rankBtn2_rightCurve", Cut::Right, 38, 75, 37.5, kRankOwn);
    capsulePiece(c, "rankBtn2_stretcher", Cut::Mid, 4, 75, 37.5, kRankOwn);

    // --- The intro's page dots.
    c.add("btnToggleOff", 16, 16, [](Pic& p) {
        cairo_t* cr = p.cr();
        cairo_arc(cr, 8, 8, 7, 0, 2 * M_PI);
        setColor(cr, hex(0x0A0F3C), 0.7);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x9DB8F0));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    c.add("btnToggleOn", 16, 16, [](Pic& p) {
        cairo_t* cr = p.cr();
        cairo_pattern_t* g = cairo_pattern_create_radial(8, 8, 0, 8, 8, 8);
        addStop(g, 0, pal::gold, 0.9);
        addStop(g, 1, pal::gold, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        glossyDisc(cr, 8, 8, 6, pal::gold);
    });
}

}  // namespace art
