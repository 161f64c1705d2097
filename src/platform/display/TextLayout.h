#pragma once
// Lays out text in a box: hard line breaks, word wrap, horizontal and vertical
// alignment, and shrink-to-fit (the type size steps down one point at a time
// until the text fits, never below a smallest size, so it always ends).
//
// The engine knows nothing of how glyphs are drawn: a font hands it advances,
// kerning and line height through `TextMetrics`. Bitmap fonts and TrueType
// fonts share it, so a label wraps and shrinks the same way in both.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

// Reads "left"/"center"/"right" (and "top"/"center"/"bottom"); anything else
// gives the fallback.
HAlign hAlignFromName(std::string_view name, HAlign fallback = HAlign::CENTER);
VAlign vAlignFromName(std::string_view name, VAlign fallback = VAlign::CENTER);

// What the layout needs from a font, at a given type size (in points).
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The character drawn for `c`: `c` itself, or the font's fallback glyph.
    virtual char32_t resolve(char32_t c) const = 0;
    virtual float advance(char32_t resolved, float size) const = 0;
    virtual float kerning(char32_t first, char32_t second, float size) const = 0;
    virtual float lineHeight(float size) const = 0;
};

struct TextFormat {
    float size = 12;
    HAlign hAlign = HAlign::CENTER;
    VAlign vAlign = VAlign::CENTER;
    bool wordWrap = true;      // multi-line: wrap at spaces to the box width
    bool shrinkToFit = false;  // step the size down until the text fits
    float minSize = 4;         // the smallest size shrink-to-fit goes to
    float leading = 0;         // extra space between lines
    bool kerning = true;
};

struct TextBox {
    float x = 0, y = 0, width = 0, height = 0;
};

class TextLayout {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    struct Glyph {
        char32_t c;        // the resolved character (fallback applied)
        float x, y;        // pen position: left of the advance, top of the line
        std::size_t line;
    };
    struct Line {
        std::u32string text;  // resolved characters, without trailing spaces
        float x, y, width;
    };
    struct Result {
        float size = 0;        // the type size used (after shrinking)
        float lineHeight = 0;  // including leading
        bool fits = true;      // false when the text overflows even at `size`
        std::vector<Line> lines;
        std::vector<Glyph> glyphs;
        TextBox bounds;        // union of the line boxes, in box coordinates
    };

    // Lays out `utf8` in a box of width x height (either may be kUnbounded,
    // which is how auto-size measures). Lines that do not fit the height are
    // dropped, except the first; with shrink-to-fit the size goes down first.
    static Result arrange(std::string_view utf8, float width, float height, const TextFormat& format,
                          const TextMetrics& metrics);

    // Width of one run of resolved characters at `size` (kerning included).
    static float measure(std::u32string_view resolved, float size, const TextMetrics& metrics,
                         bool kerning = true);
};

}  // namespace zt
