#pragma once
// A text element for bitmap fonts and TrueType fonts alike: a box with a
// font name, size, colour, bold flag, alignment, multi-line word wrap,
// shrink-to-fit and auto-size. Its label (what scripts tap by) is its text.
//
// Bitmap fonts draw one tinted quad per glyph from their page textures.
// TrueType text is rendered with SDL2_ttf into one texture that is kept
// until the text, size, colour or layout changes. A font name nobody
// registered falls back to the default TrueType family (traced once).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextLayout.h"
#include "platform/display/Texture.h"

namespace zt {

class BitmapFont;
class TrueTypeFont;

enum class TextAutoSize { NONE, HORIZONTAL, VERTICAL, BOTH_DIRECTIONS };

class TextField : public DisplayObject {
public:
    // Width and height are whole numbers (fractions dropped); colour 0 is black.
    TextField(float width, float height, std::string text, std::string fontName = "Verdana", float fontSize = 12,
              std::uint32_t color = 0, bool bold = false, bool multiline = true);
    ~TextField() override;

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const std::string& fontName() const { return _fontName; }
    void setFontName(std::string name);
    float fontSize() const { return _format.size; }
    void setFontSize(float size);
    // The text colour (bitmap fonts are tinted by it).
    void setColor(std::uint32_t rgb) override;
    bool bold() const { return _bold; }
    void setBold(bool bold);
    HAlign hAlign() const { return _format.hAlign; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return _format.vAlign; }
    void setVAlign(VAlign a);
    // Multi-line text wraps at spaces to the box width; single-line text
    // breaks only at line breaks.
    bool multiline() const { return _format.wordWrap; }
    void setMultiline(bool on);
    // Shrink-to-fit: the size steps down one point at a time until the text
    // fits the box, never below minFontSize().
    bool autoScale() const { return _format.shrinkToFit; }
    void setAutoScale(bool on);
    float minFontSize() const { return _format.minSize; }
    void setMinFontSize(float size);
    bool kerning() const { return _format.kerning; }
    void setKerning(bool on);
    float leading() const { return _format.leading; }
    void setLeading(float leading);
    // The box follows the text in the chosen directions.
    TextAutoSize autoSize() const { return _autoSize; }
    void setAutoSize(TextAutoSize a);

    // The box, unscaled (width()/height() include the object's scale).
    float boxWidth() const;
    float boxHeight() const;
    void setBoxSize(float width, float height);

    // The laid-out text's bounds in local space (box coordinates).
    Rect textBounds() const;
    // The size used after shrink-to-fit.
    float laidOutFontSize() const;
    // Whether the name resolved to a bitmap font.
    bool usesBitmapFont() const;

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, float parentAlpha) override;
    void dispose() override;

private:
    // Sets a field and, when it really changed, invalidates the layout.
    template <typename T>
    void update(T& field, T value);
    void changed();
    void layoutIfNeeded() const;
    void renderBitmap(RenderSupport& support, float alpha) const;
    void renderTrueType(RenderSupport& support, float alpha) const;

    std::string _text;
    std::string _fontName;
    bool _bold;
    TextFormat _format;
    TextAutoSize _autoSize = TextAutoSize::NONE;
    float _boxWidth, _boxHeight;

    // Layout cache, rebuilt after any change.
    mutable bool _dirty = true;
    mutable std::shared_ptr<BitmapFont> _bitmapFont;
    mutable std::shared_ptr<TrueTypeFont> _trueType;
    mutable TextLayout::Result _layout;
    mutable float _laidWidth = 0, _laidHeight = 0;
    // TrueType picture of the whole text and where it lies in the box.
    mutable Texture::Ptr _picture;
    mutable Rect _pictureRect;
};

}  // namespace zt
