// Bakes the two bitmap fonts (white type with a dark edge, 1x and 2x) and
// packages the TrueType faces that stand in for the game's native fonts.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Baker.h"
#include "fonts/Rgba.h"

namespace {

namespace fs = std::filesystem;

// Both the recipes and kNativeFonts name files below this folder, so the machine that bakes must
// have those fonts installed. A missing one ends the font baking with an exception.
const char* const kFontDir = "/usr/share/fonts";

// Sizes here are for 1x, and renderScale multiplies them by the scale. The order of the faces
// matters beyond glyph lookup: the first one also supplies the line metrics and the kerning.
struct FontRecipe {
    const char* name;                 // face name and folder of the packaged font
    std::vector<const char*> faces;   // first face that has a glyph draws it
    int sizePt;                       // native type size in points
    float outlinePt;                  // width of the dark edge in points
    media::Rgba edge;                 // colour of the edge
};

// A heavy geometric display face for buttons and panels, a condensed bold
// face for titles. DejaVu Sans Bold fills in any letter a face lacks.
const FontRecipe kBitmapFonts[] = {
    {"BitmapFont1",
     {"opentype/league-spartan/LeagueSpartan-Bold.otf", "truetype/dejavu/DejaVuSans-Bold.ttf"},
     56, 2.5f, {0.07f, 0.05f, 0.20f, 1}},
    {"BitmapFont2",
     {"opentype/bebas-neue/BebasNeue-Regular.otf", "truetype/dejavu/DejaVuSans-Bold.ttf"},
     60, 2.5f, {0.07f, 0.05f, 0.20f, 1}},
};

// The Unicode replacement character. It is not in glyphSet; fntXml adds it as an extra entry.
constexpr char32_t kFallback = 0xFFFD;

// Printable ASCII, Latin-1 and the typographic punctuation names often carry.
std::vector<char32_t> glyphSet() {
    // Gives 95 + 96 + 8 = 199 code points, without the control codes 127 to 159. Glyphs are
    // rendered and stored in this order.
    std::vector<char32_t> ids;
    for (char32_t c = 32; c <= 126; ++c) ids.push_back(c);
    for (char32_t c = 160; c <= 255; ++c) ids.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x20AC}) ids.push_back(c);
    return ids;
}

// FreeType returns zero for success and an error code otherwise.
void check(FT_Error e, const char* what) {
    if (e) throw std::runtime_error(std::string("FreeType: ") + what + " failed (" + std::to_string(e) + ")");
}

// Coverage from 0 to 1 in rows without padding. left and top place the bitmap relative to the pen
// and the baseline, with top counted upwards.
struct Bitmap {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<float> cov;
    float at(int x, int y) const {  // x, y in the glyph's own pixel frame (y down from top)
        // Rows run downwards while y runs upwards: with top = 30, y = 30 reads row 0 and y = 28
        // reads row 2. Points outside give 0, so two bitmaps of different size can be sampled over
        // one common box.
        int bx = x - left, by = top - y;
        if (bx < 0 || by < 0 || bx >= width || by >= height) return 0;
        return cov[static_cast<size_t>(by) * width + bx];
    }
};

// Consumes the glyph. The final 1 makes FreeType destroy the outline and put a bitmap glyph in its
// place, which is freed below, so the caller's handle is dead after this call.
Bitmap toBitmap(FT_Glyph glyph) {
    check(FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1), "render");
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    Bitmap b;
    b.left = bg->left;
    b.top = bg->top;
    b.width = static_cast<int>(bg->bitmap.width);
    b.height = static_cast<int>(bg->bitmap.rows);
    b.cov.resize(static_cast<size_t>(b.width) * b.height);
    // Source rows lie pitch bytes apart, which can be more than the width, so they are copied
    // pixel by pixel into the tight array.
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.cov[static_cast<size_t>(y) * b.width + x] = bg->bitmap.buffer[y * bg->bitmap.pitch + x] / 255.0f;
    FT_Done_Glyph(glyph);
    return b;
}

// One glyph composed at one scale: fill over edge, straight alpha.
struct Glyph {
    char32_t id = 0;
    int left = 0, top = 0;  // box relative to the pen and the baseline (top up)
    int advance = 0;
    // Stays 0 by 0 for a glyph with nothing to draw, such as the space, which still has an
    // advance.
    media::RgbaImage img{0, 0};
};

// Owns the FreeType library, the opened faces and the stroker for one recipe at one scale. Faces
// keep the recipe's order, which faceFor relies on.
struct FaceSet {
    FT_Library lib = nullptr;
    std::vector<FT_Face> faces;
    FT_Stroker stroker = nullptr;
    FaceSet(const FontRecipe& r, int px, float outlinePx) {
        check(FT_Init_FreeType(&lib), "init");
        for (const char* f : r.faces) {
            FT_Face face;
            auto path = std::string(kFontDir) + "/" + f;
            check(FT_New_Face(lib, path.c_str(), 0, &face), path.c_str());
            // A width of 0 means the same as the height.
            check(FT_Set_Pixel_Sizes(face, 0, px), "size");
            faces.push_back(face);
        }
        check(FT_Stroker_New(lib, &stroker), "stroker");
        // The radius is in 1/64 pixel: an edge of 2.5 px becomes 160, one of 5 px becomes 320.
        // Round joins keep sharp corners from growing spikes.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outlinePx * 64), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }
    ~FaceSet() {
        // The stroker and faces belong to the library, so they go before it.
        FT_Stroker_Done(stroker);
        for (auto f : faces) FT_Done_Face(f);
        FT_Done_FreeType(lib);
    }
    // A copy would free the same handles a second time.
    FaceSet(const FaceSet&) = delete;
    FaceSet& operator=(const FaceSet&) = delete;

    // The face that draws `c`, with its glyph index; nullptr when none does.
    FT_Face faceFor(char32_t c, FT_UInt& index) const {
        // Index 0 is FreeType's "missing glyph", so it passes the search on to the next face.
        for (auto f : faces)
            if ((index = FT_Get_Char_Index(f, c)) != 0) return f;
        return nullptr;
    }
};

// Draws the letter and its grown outline as two bitmaps, then blends them into one picture.
// Returns false, leaving out untouched, when no face has the character; FreeType errors throw.
bool renderGlyph(const FaceSet& set, char32_t c, const media::Rgba& edge, float outlinePx, Glyph& out) {
    FT_UInt index = 0;
    FT_Face face = set.faceFor(c, index);
    if (!face) return false;
    // The stroker needs outlines, so embedded bitmaps are skipped. Without hinting the shapes are
    // not snapped to the pixel grid, which keeps 1x and 2x in proportion.
    check(FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING), "load");
    out.id = c;
    // The advance comes in 1/64 pixel and is widened by one edge width, because the edge makes the
    // letter wider: 2240 / 64 + 2.5 = 37.5, rounded to 38.
    out.advance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0 + outlinePx));
    FT_Glyph fillGlyph, edgeGlyph;
    check(FT_Get_Glyph(face->glyph, &fillGlyph), "glyph");
    // The stroker replaces the glyph it is given, so it works on a copy and the plain letter
    // survives for the fill.
    check(FT_Glyph_Copy(fillGlyph, &edgeGlyph), "copy");
    // The 0 selects the outer border and the 1 frees the copied outline. Rendered, that border is
    // a filled, fatter letter, not a hollow ring.
    check(FT_Glyph_StrokeBorder(&edgeGlyph, set.stroker, 0, 1), "stroke");
    Bitmap fill = toBitmap(fillGlyph);
    Bitmap ring = toBitmap(edgeGlyph);
    // Blank characters still count as rendered, so text keeps their advance.
    if (fill.width == 0 && ring.width == 0) {
        out.img = media::RgbaImage(0, 0);
        return true;
    }
    auto box = [](const Bitmap& b, int& l, int& t, int& r, int& bo) {
        // An empty bitmap has no extent, and its left and top would distort the box.
        if (b.width == 0) return;
        l = std::min(l, b.left);
        t = std::max(t, b.top);
        r = std::max(r, b.left + b.width);
        bo = std::min(bo, b.top - b.height);
    };
    // The limits start inside out, so the first bitmap with pixels replaces all four. At least one
    // has pixels here, so the size below is real.
    int l = 1 << 20, t = -(1 << 20), r = -(1 << 20), bo = 1 << 20;
    box(fill, l, t, r, bo);
    box(ring, l, t, r, bo);
    out.left = l;
    out.top = t;
    out.img = media::RgbaImage(r - l, t - bo);
    for (int y = 0; y < out.img.height; ++y)
        for (int x = 0; x < out.img.width; ++x) {
            // The edge counts at least as much as the fill, so the letter's own pixels do not end
            // up with weaker backing than their coverage.
            const float f = fill.at(l + x, t - y), s = std::max(ring.at(l + x, t - y), f);
            // White fill over the edge colour. With f = 0.5 and s = 1, alpha is 1 and an edge red
            // of 0.07 gives 0.5 + 0.07 * 0.5 = 0.535. Dividing by alpha below returns the sum to
            // straight alpha.
            const float a = f + s * (1 - f);
            // Fully clear pixels keep their zeros, which also avoids a division by zero.
            if (a <= 0) continue;
            media::Rgba& p = out.img.at(x, y);
            p.a = a;
            p.r = (f + edge.r * s * (1 - f)) / a;
            p.g = (f + edge.g * s * (1 - f)) / a;
            p.b = (f + edge.b * s * (1 - f)) / a;
        }
    return true;
}

// One recipe rendered at one scale, with all measures in that scale's pixels.
struct Scaled {
    int scale;
    std::vector<Glyph> glyphs;
    int lineHeight = 0, base = 0, size = 0;
    std::vector<std::tuple<char32_t, char32_t, int>> kernings;
};

Scaled renderScale(const FontRecipe& r, int scale, const std::vector<char32_t>& ids) {
    Scaled s;
    s.scale = scale;
    s.size = r.sizePt * scale;
    const float outlinePx = r.outlinePt * scale;
    FaceSet set(r, s.size, outlinePx);
    FT_Face primary = set.faces.front();
    // Line metrics from the face's design units at 1x, doubled at 2x, so both
    // sets lay out lines exactly alike in points.
    const double perUnit = static_cast<double>(r.sizePt) / primary->units_per_EM;
    const int pad = static_cast<int>(std::ceil(r.outlinePt));
    // Rounding happens before the scale is applied, so 2x is exactly double 1x. An edge of 2.5
    // gives pad = 3, which adds 6 px to the line height at 1x and 12 px at 2x, with half of it
    // above the baseline.
    s.lineHeight = scale * (static_cast<int>(std::lround(primary->height * perUnit)) + 2 * pad);
    s.base = scale * (static_cast<int>(std::lround(primary->ascender * perUnit)) + pad);
    for (char32_t c : ids) {
        Glyph g;
        // Characters that no face can draw are dropped, so an index into glyphs need not match one
        // into ids.
        if (renderGlyph(set, c, r.edge, outlinePx, g)) s.glyphs.push_back(std::move(g));
    }
    // Kerning pairs exist within one face, so just the primary face is asked, for printable ASCII
    // without the space.
    if (FT_HAS_KERNING(primary)) {
        for (char32_t a = 33; a <= 126; ++a)
            for (char32_t b = 33; b <= 126; ++b) {
                FT_Vector k;
                FT_UInt ia = FT_Get_Char_Index(primary, a), ib = FT_Get_Char_Index(primary, b);
                if (!ia || !ib || FT_Get_Kerning(primary, ia, ib, FT_KERNING_UNFITTED, &k)) continue;
                // Unfitted kerning is in 1/64 pixel: -96 becomes -1.5 and rounds to -2. Pairs that
                // round to 0 are left out of the list.
                int amount = static_cast<int>(std::lround(k.x / 64.0));
                if (amount) s.kernings.emplace_back(a, b, amount);
            }
    }
    return s;
}

// Writes the font description. pos runs parallel to s.glyphs, so index i must mean the same glyph
// in both.
std::string fntXml(const FontRecipe& r, const Scaled& s, int pageW, int pageH,
                   const std::vector<std::pair<int, int>>& pos) {
    std::ostringstream x;
    x << "<?xml version=\"1.0\"?>\n<font>\n";
    x << "  <info face=\"" << r.name << "\" size=\"" << s.size << "\" bold=\"1\" italic=\"0\" charset=\"\" unicode=\"1\""
      << " stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"1,1\" outline=\""
      << std::lround(r.outlinePt * s.scale) << "\"/>\n";
    x << "  <common lineHeight=\"" << s.lineHeight << "\" base=\"" << s.base << "\" scaleW=\"" << pageW
      << "\" scaleH=\"" << pageH << "\" pages=\"1\" packed=\"0\"/>\n";
    x << "  <pages>\n    <page id=\"0\" file=\"" << r.name << ".png\"/>\n  </pages>\n";
    // The fallback glyph is the question mark's picture under its own id.
    size_t question = 0;
    // Without a question mark the index stays 0 and the first glyph serves as the fallback.
    for (size_t i = 0; i < s.glyphs.size(); ++i)
        if (s.glyphs[i].id == U'?') question = i;
    // One more than the glyphs, for the fallback entry.
    x << "  <chars count=\"" << s.glyphs.size() + 1 << "\">\n";
    auto charLine = [&](char32_t id, size_t i) {
        // yoffset runs down from the top of the line: with base 50 and a glyph top of 42 it is 8.
        // Glyphs without a picture get 0.
        const Glyph& g = s.glyphs[i];
        x << "    <char id=\"" << static_cast<unsigned>(id) << "\" x=\"" << pos[i].first << "\" y=\""
          << pos[i].second << "\" width=\"" << g.img.width << "\" height=\"" << g.img.height << "\" xoffset=\""
          << g.left << "\" yoffset=\"" << (g.img.width ? s.base - g.top : 0) << "\" xadvance=\"" << g.advance
          << "\" page=\"0\" chnl=\"15\"/>\n";
    };
    for (size_t i = 0; i < s.glyphs.size(); ++i) charLine(s.glyphs[i].id, i);
    charLine(kFallback, question);
    x << "  </chars>\n  <kernings count=\"" << s.kernings.size() << "\">\n";
    for (auto& [a, b, amount] : s.kernings)
        x << "    <kerning first=\"" << static_cast<unsigned>(a) << "\" second=\"" << static_cast<unsigned>(b)
          << "\" amount=\"" << amount << "\"/>\n";
    x << "  </kernings>\n</font>\n";
    return x.str();
}

void bakeBitmapFont(const FontRecipe& r, const fs::path& out) {
    const auto ids = glyphSet();
    Scaled one = renderScale(r, 1, ids), two = renderScale(r, 2, ids);
    // Both scales share one packing by index, so entry i must be the same character in each.
    if (one.glyphs.size() != two.glyphs.size()) throw std::runtime_error("glyph sets differ between scales");
    // Pack once at 2x with cells that hold both pictures, so the 1x page is
    // exactly half the 2x page and every 1x region sits at half the 2x one.
    const int n = static_cast<int>(two.glyphs.size());
    std::vector<stbrp_rect> rects(n);
    for (int i = 0; i < n; ++i) {
        const auto &a = one.glyphs[i].img, &b = two.glyphs[i].img;
        int w = std::max(2 * a.width, b.width), h = std::max(2 * a.height, b.height);
        rects[i].id = i;
        // Four extra pixels leave a border of 2 on each side, and the size is rounded up to even:
        // 30 gives 34, 31 gives 36. Even cells keep the packed positions even, so they halve
        // without a remainder. Blank glyphs take no room.
        rects[i].w = w ? ((w + 4 + 1) & ~1) : 0;
        rects[i].h = h ? ((h + 4 + 1) & ~1) : 0;
    }
    const int pageW = 1024;
    // Heights grow in steps of 64 px, so the page holds little blank space.
    int pageH = 256;
    for (;; pageH += 64) {
        if (pageH > 8192) throw std::runtime_error("glyphs do not fit a page");
        stbrp_context ctx;
        // As many nodes as the page is wide lets the packer place cells at full pixel precision.
        // Each attempt starts again with an empty page.
        std::vector<stbrp_node> nodes(pageW);
        stbrp_init_target(&ctx, pageW, pageH, nodes.data(), pageW);
        for (auto& rc : rects) rc.was_packed = 0;
        // The packer returns nonzero once every cell has a place.
        if (stbrp_pack_rects(&ctx, rects.data(), n)) break;
    }
    for (const Scaled* s : {&one, &two}) {
        const int k = s->scale;
        // The 2x page has the packed size, the 1x page half of it; the height is a multiple of 64,
        // so nothing is lost.
        media::RgbaImage page(pageW * k / 2, pageH * k / 2);
        std::vector<std::pair<int, int>> pos(n);
        for (int i = 0; i < n; ++i) {
            const auto& g = s->glyphs[i];
            if (g.img.width == 0) continue;
            // Skips the 2 px border, then scales: a cell at x = 36 puts the picture at 38 on the
            // 2x page and at 19 on the 1x page.
            const int px = (rects[i].x + 2) * k / 2, py = (rects[i].y + 2) * k / 2;
            pos[i] = {px, py};
            // Cells do not overlap, so pixels are copied without blending.
            for (int y = 0; y < g.img.height; ++y)
                for (int x = 0; x < g.img.width; ++x) page.at(px + x, py + y) = g.img.at(x, y);
        }
        const fs::path dir = out / "textures" / (std::to_string(k) + "x") / "fonts" / r.name;
        bake::writeIfChanged(dir / (std::string(r.name) + ".fnt"), fntXml(r, *s, page.width, page.height, pos));
        bake::writeIfChanged(dir / (std::string(r.name) + ".png"), media::toPng(page));
    }
}

std::string readFile(const fs::path& p) {
    // Binary mode keeps font bytes unchanged on platforms that translate line ends.
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Free faces packaged under the names the game asks the text layout for.
struct NativeFont {
    const char* packagedName;
    const char* file;
    const char* debianPackage;
};
const NativeFont kNativeFonts[] = {
    {"MyriadPro-Bold", "truetype/open-sans/OpenSans-Bold.ttf", "fonts-open-sans"},
    {"Verdana", "truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
};

void bakeFonts(const bake::Context& ctx) {
    for (const auto& r : kBitmapFonts) bakeBitmapFont(r, ctx.out);
    for (const auto& f : kNativeFonts) {
        const fs::path dir = ctx.out / "fonts";
        bake::writeIfChanged(dir / (std::string(f.packagedName) + ".ttf"), readFile(fs::path(kFontDir) / f.file));
        bake::writeIfChanged(dir / (std::string(f.packagedName) + "-LICENSE.txt"),
                             readFile(fs::path("/usr/share/doc") / f.debianPackage / "copyright"));
    }
}

}  // namespace

ZT_REGISTER_BAKER("fonts", bakeFonts);
