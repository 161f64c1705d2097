#pragma once
// A bitmap font read from an AngelCode BMFont XML file (.fnt) and its page
// pictures. Metrics are kept in points (file pixels divided by the texture
// scale), so a font from the 2x set lays out exactly like its 1x twin.
// A character the font lacks is drawn as its fallback glyph (U+FFFD when the
// font has one, else '?'), never skipped silently and never a crash.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/display/TextLayout.h"

namespace zt {

class Texture;

struct BitmapChar {
    char32_t id = 0;
    float x = 0, y = 0, width = 0, height = 0;  // region on the page, in page pixels
    float xOffset = 0, yOffset = 0, xAdvance = 0;  // in points
    int page = 0;
};

class BitmapFont : public TextMetrics {
public:
    // Parses the descriptor only (no pictures). Returns nullptr with a trace
    // line when the text is not a BMFont XML document with characters.
    static std::shared_ptr<BitmapFont> parse(std::string_view xml, float textureScale = 1);
    // Reads the descriptor and its page pictures (relative to the file).
    // A missing page leaves its glyphs undrawn (traced); a missing or broken
    // descriptor gives nullptr.
    static std::shared_ptr<BitmapFont> fromFile(const std::filesystem::path& fnt, float textureScale = 1);

    const std::string& face() const { return _face; }
    float size() const { return _size; }             // native type size, points
    float lineHeight() const { return _lineHeight; }  // at the native size, points
    float baseline() const { return _base; }
    float textureScale() const { return _scale; }

    const BitmapChar* charFor(char32_t c) const;
    // Kerning between two characters at the native size, in points.
    float kerningAmount(char32_t first, char32_t second) const;
    char32_t fallbackChar() const { return _fallback; }

    const std::vector<std::string>& pageFiles() const { return _pageFiles; }
    void setPageTexture(std::size_t page, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> pageTexture(std::size_t page) const;

    // TextMetrics
    char32_t resolve(char32_t c) const override;
    float advance(char32_t resolved, float size) const override;
    float kerning(char32_t first, char32_t second, float size) const override;
    float lineHeight(float size) const override;

private:
    std::string _face;
    float _size = 0, _lineHeight = 0, _base = 0, _scale = 1;
    std::unordered_map<char32_t, BitmapChar> _chars;
    std::unordered_map<std::uint64_t, float> _kerning;
    std::vector<std::string> _pageFiles;
    std::vector<std::shared_ptr<Texture>> _pages;
    char32_t _fallback = 0;
    mutable std::unordered_set<char32_t> _reportedMissing;
};

}  // namespace zt
