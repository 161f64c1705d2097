#pragma once
// A TrueType font file opened through SDL2_ttf, at any pixel size (each size
// and style drawn is opened once and kept; measuring goes through one face
// per style that changes its size). Lays out through the shared text
// layout, and renders one line at a time with TTF_RenderUTF8_Blended.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/TextLayout.h"

namespace zt {

class TrueTypeFont {
public:
    // nullptr with a trace line when the file is missing or no font.
    static std::shared_ptr<TrueTypeFont> fromFile(std::string family, const std::filesystem::path& path);
    // A font held in memory (an embedded font file).
    static std::shared_ptr<TrueTypeFont> fromData(std::string family, std::vector<std::uint8_t> bytes);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    const std::string& family() const { return _family; }
    // The face at a type size (rounded to whole pixels, at least 1); bold is
    // synthesised by SDL_ttf. nullptr when SDL_ttf can't open it.
    TTF_Font* face(float size, bool bold) const;
    // A face to measure with at a type size: the one opened for drawing at
    // that size when there is one, else one face per style that is set to
    // each size asked for. Laying out a text that shrinks to fit measures it
    // at many sizes; setting a size costs far less than opening a face.
    // Valid until the next call.
    TTF_Font* measuringFace(float size, bool bold) const;
    // One line of text in a colour (straight alpha); nullptr for empty text
    // or when rendering fails. The caller frees the surface.
    SDL_Surface* renderLine(std::string_view utf8, float size, bool bold, std::uint32_t rgb) const;

    // The font's measures for the text layout.
    class Metrics : public TextMetrics {
    public:
        Metrics(const TrueTypeFont& font, bool bold) : _font(font), _bold(bold) {}
        char32_t resolve(char32_t c) const override;
        float advance(char32_t resolved, float size) const override;
        float kerning(char32_t first, char32_t second, float size) const override;
        float lineHeight(float size) const override;

    private:
        const TrueTypeFont& _font;
        bool _bold;
    };

private:
    TrueTypeFont(std::string family, std::filesystem::path path, std::vector<std::uint8_t> bytes);
    TTF_Font* open(int px) const;

    std::string _family;
    std::filesystem::path _path;
    std::vector<std::uint8_t> _bytes;  // empty when read from _path
    mutable std::map<std::pair<int, bool>, TTF_Font*> _faces;
    struct Measuring {
        TTF_Font* face = nullptr;
        int size = 0;
    };
    mutable Measuring _measuring[2];  // plain, bold
    // What has been measured, so that a text laid out again (a counter, a
    // field that shrinks to fit every frame) asks SDL_ttf nothing new.
    enum class Measure : std::uint64_t { ADVANCE, KERNING, LINE_SKIP };
    float measured(Measure what, float size, bool bold, char32_t first = 0, char32_t second = 0) const;
    mutable std::unordered_map<std::uint64_t, float> _measures;
};

}  // namespace zt
