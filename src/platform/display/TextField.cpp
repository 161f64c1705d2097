/*
 * Draws a text box with either a bitmap font or a TrueType font. A changed property other than the
 * colour marks the layout dirty, and the next call that needs it looks up the font and lays the
 * text out, so several changes in a row cost one layout. Bitmap text is then drawn glyph by glyph,
 * while TrueType text is rendered into one picture that is reused until a change drops it. Layout
 * and picture are caches that const methods fill in as well.
 */
#include "platform/display/TextField.h"

#include <cmath>

#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/TrueTypeFont.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"

namespace zt {

namespace {

// NaN, infinite and negative sizes become 0 with a trace line; others are floored, so 99.8 becomes
// 99.
float wholeSize(float v, const char* what) {
    if (!std::isfinite(v) || v < 0) {
        ZT_TRACE("TextField.TextField", "bad ", what, " ", v, ", using 0");
        return 0;
    }
    return std::floor(v);
}

}  // namespace

TextField::TextField(float width, float height, std::string text, std::string fontName, float fontSize,
                     std::uint32_t color, bool bold, bool multiline)
    : _text(std::move(text)),
      _fontName(std::move(fontName)),
      _bold(bold),
      _boxWidth(wholeSize(width, "width")),
      _boxHeight(wholeSize(height, "height")) {
    _format.size = fontSize;
    _format.wordWrap = multiline;
    // The layout starts dirty, so there is nothing to invalidate and the base setter is enough.
    // The mask keeps the low 24 bits: 0xFF112233 becomes 0x112233.
    DisplayObject::setColor(color & 0xFFFFFF);
    // The argument was moved away above, so the label has to come from the member.
    setLabel(_text);
}

TextField::~TextField() = default;

template <typename T>
void TextField::update(T& field, T value) {
    // Setting the same value again, even every frame, keeps the layout and the picture.
    if (field == value) return;
    field = std::move(value);
    changed();
}

void TextField::changed() {
    _dirty = true;
    _picture.reset();
    setRequiresRedraw();
}

void TextField::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    setLabel(_text);
    changed();
}

void TextField::setFontName(std::string name) { update(_fontName, std::move(name)); }
void TextField::setFontSize(float size) { update(_format.size, size); }

void TextField::setColor(std::uint32_t rgb) {
    // Colour moves no glyph, so _dirty is left alone and only the picture goes.
    if ((rgb & 0xFFFFFF) == color()) return;
    DisplayObject::setColor(rgb & 0xFFFFFF);
    _picture.reset();  // bitmap glyphs take the tint at draw time; TrueType is re-rendered
    setRequiresRedraw();
}

void TextField::setBold(bool bold) { update(_bold, bold); }
void TextField::setHAlign(HAlign a) { update(_format.hAlign, a); }
void TextField::setVAlign(VAlign a) { update(_format.vAlign, a); }
void TextField::setMultiline(bool on) { update(_format.wordWrap, on); }
void TextField::setAutoScale(bool on) { update(_format.shrinkToFit, on); }
void TextField::setMinFontSize(float size) { update(_format.minSize, size); }
void TextField::setKerning(bool on) { update(_format.kerning, on); }
void TextField::setLeading(float leading) { update(_format.leading, leading); }
void TextField::setAutoSize(TextAutoSize a) { update(_autoSize, a); }

void TextField::setBoxSize(float width, float height) {
    // These are the requested sizes; in a direction that auto-sizes, boxWidth() or boxHeight()
    // reports the text's size instead.
    _boxWidth = wholeSize(width, "width");
    _boxHeight = wholeSize(height, "height");
    changed();
}

float TextField::boxWidth() const {
    layoutIfNeeded();
    return _laidWidth;
}

float TextField::boxHeight() const {
    layoutIfNeeded();
    return _laidHeight;
}

void TextField::layoutIfNeeded() const {
    if (!_dirty) return;
    _dirty = false;
    // A bitmap font wins over a TrueType font of the same name. The lookup happens only here, so a
    // font registered later is picked up at the next layout, not before.
    _bitmapFont = FontRegistry::bitmapFont(_fontName);
    _trueType = _bitmapFont ? nullptr : FontRegistry::trueTypeOrDefault(_fontName);

    bool growX = _autoSize == TextAutoSize::HORIZONTAL || _autoSize == TextAutoSize::BOTH_DIRECTIONS;
    bool growY = _autoSize == TextAutoSize::VERTICAL || _autoSize == TextAutoSize::BOTH_DIRECTIONS;
    float w = growX ? TextLayout::kUnbounded : _boxWidth;
    float h = growY ? TextLayout::kUnbounded : _boxHeight;
    TextFormat f = _format;
    // Changed in the copy only, so hAlign() still returns what was set and applies again once
    // auto-size is off.
    if (growX) f.hAlign = HAlign::LEFT;  // the box hugs the text
    if (growY) f.vAlign = VAlign::TOP;

    if (_bitmapFont) {
        _layout = TextLayout::arrange(_text, w, h, f, *_bitmapFont);
    } else if (_trueType) {
        TrueTypeFont::Metrics metrics(*_trueType, _bold);
        _layout = TextLayout::arrange(_text, w, h, f, metrics);
    } else {
        // No font at all: without glyphs, render() returns early.
        _layout = {};
    }
    // Rounded up so the box never cuts the text: a width of 41.2 gives 42.
    _laidWidth = growX ? std::ceil(_layout.bounds.width) : _boxWidth;
    _laidHeight = growY ? std::ceil(_layout.bounds.height) : _boxHeight;
}

Rect TextField::textBounds() const {
    layoutIfNeeded();
    const auto& b = _layout.bounds;
    return {b.x, b.y, b.width, b.height};
}

float TextField::laidOutFontSize() const {
    layoutIfNeeded();
    return _layout.size;
}

bool TextField::usesBitmapFont() const {
    layoutIfNeeded();
    return _bitmapFont != nullptr;
}

Rect TextField::getBounds(const DisplayObject* targetSpace) const {
    layoutIfNeeded();
    // The bounds are the box, not the text inside it; hitTest() likewise takes touches on the
    // empty part of the box.
    return getTransformationMatrix(targetSpace).transformRect({0, 0, _laidWidth, _laidHeight});
}

DisplayObject* TextField::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    layoutIfNeeded();
    return Rect{0, 0, _laidWidth, _laidHeight}.contains(local) ? this : nullptr;
}

void TextField::render(RenderSupport& support, float parentAlpha) {
    // Must come first: the layout also decides which of the two fonts is set, and the branch below
    // relies on that.
    layoutIfNeeded();
    float a = parentAlpha * alpha();
    if (_layout.glyphs.empty() || a <= 0) return;
    if (_bitmapFont)
        renderBitmap(support, a);
    else if (_trueType)
        renderTrueType(support, a);
}

void TextField::renderBitmap(RenderSupport& support, float alpha) const {
    const BitmapFont& font = *_bitmapFont;
    // Scales from the font's own size to the laid-out one. For a font of size 32 laid out at 16, s
    // is 0.5; a glyph 40 pixels wide on a page of scale 2 is then drawn 40 / 2 * 0.5 = 10 wide.
    // Offsets are not divided by the page scale.
    float s = _layout.size / font.size();
    float texScale = font.textureScale();
    for (const auto& g : _layout.glyphs) {
        const BitmapChar* c = font.charFor(g.c);
        // Characters without a picture draw nothing, but the layout has already moved the pen past
        // them.
        if (!c || c->width <= 0 || c->height <= 0) continue;
        auto page = font.pageTexture(std::size_t(std::max(0, c->page)));
        if (!page) continue;
        // The page may be a region of a larger root texture, so glyph positions are shifted by the
        // region's origin and divided by the root's size. With the region at x 100, the glyph at
        // 28 and a root 512 wide, u0 is 128 / 512 = 0.25.
        Rect rootPx = page->rootPixelRegion();
        float rootW = float(page->root().nativeWidth()), rootH = float(page->root().nativeHeight());
        if (rootW <= 0 || rootH <= 0) continue;
        float x0 = g.x + c->xOffset * s, y0 = g.y + c->yOffset * s;
        float x1 = x0 + c->width / texScale * s, y1 = y0 + c->height / texScale * s;
        float u0 = (rootPx.x + c->x) / rootW, v0 = (rootPx.y + c->y) / rootH;
        float u1 = (rootPx.x + c->x + c->width) / rootW, v1 = (rootPx.y + c->y + c->height) / rootH;
        QuadVertices q{QuadVertex{x0, y0, u0, v0, color(), 1}, QuadVertex{x1, y0, u1, v0, color(), 1},
                       QuadVertex{x0, y1, u0, v1, color(), 1}, QuadVertex{x1, y1, u1, v1, color(), 1}};
        support.drawQuad(q, alpha, &page->root(), page->smoothing());
    }
}

void TextField::renderTrueType(RenderSupport& support, float alpha) const {
    if (!_picture) {
        // Render every line, then copy them into one picture of their union.
        struct Piece {
            SDL_Surface* surface;
            int x, y;
        };
        std::vector<Piece> pieces;
        int left = 0, top = 0, right = 0, bottom = 0;
        for (const auto& line : _layout.lines) {
            SDL_Surface* s = _trueType->renderLine(text::encodeUtf8(line.text), _layout.size, _bold, color());
            if (!s) continue;
            // Whole pixels, so each line can be copied into the picture without resampling.
            int x = int(std::floor(line.x)), y = int(std::floor(line.y));
            // The first piece sets the union outright; starting from the zeros would stretch the
            // picture to the box's origin. Lines at x 10 (50 wide) and x 5 (60 wide) give left 5
            // and right 65, a picture 60 wide with the first line copied to x 5.
            if (pieces.empty()) left = x, top = y, right = x + s->w, bottom = y + s->h;
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x + s->w), bottom = std::max(bottom, y + s->h);
            pieces.push_back({s, x, y});
        }
        if (pieces.empty()) return;
        SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_RGBA32);
        if (all) {
            SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 0, 0, 0, 0));
            for (auto& p : pieces) {
                // Copies colour and alpha unchanged; blending onto the transparent ground would
                // multiply the colour by alpha and darken the soft edges.
                SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
                SDL_Rect dst{p.x - left, p.y - top, p.surface->w, p.surface->h};
                SDL_BlitSurface(p.surface, nullptr, all, &dst);
            }
            _picture = Texture::fromSurface(all, 1);
            _pictureRect = Rect{float(left), float(top), float(right - left), float(bottom - top)};
            SDL_FreeSurface(all);
        }
        // The line surfaces are owned here and freed whether or not the joined one could be made.
        for (auto& p : pieces) SDL_FreeSurface(p.surface);
        // With no picture nothing is drawn, and the next render tries again.
        if (!_picture) return;
    }
    const Rect& r = _pictureRect;
    // The corners get no text colour, since it is already in the pixels.
    QuadVertices q{QuadVertex{r.x, r.y, 0, 0}, QuadVertex{r.right(), r.y, 1, 0}, QuadVertex{r.x, r.bottom(), 0, 1},
                   QuadVertex{r.right(), r.bottom(), 1, 1}};
    support.drawQuad(q, alpha, _picture.get(), TextureSmoothing::BILINEAR);
}

void TextField::dispose() {
    _picture.reset();
    _bitmapFont.reset();
    _trueType.reset();
    DisplayObject::dispose();
}

}  // namespace zt
