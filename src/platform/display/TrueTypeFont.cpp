/*
 * Opens faces of one font through SDL_ttf, renders lines with them and answers the text layout's
 * questions about widths, kerning and line height. Drawing goes through face(), which keeps one
 * face per pixel size and style. Measuring goes from Metrics to measured(), which looks in its
 * cache first and asks measuringFace() only for a value it lacks. The caches are filled from const
 * methods without a lock, so one font must not be used from two threads at once.
 */
#include "platform/display/TrueTypeFont.h"

#include <cmath>
#include <fstream>

#include "platform/util/Log.h"
#include "platform/util/Text.h"

namespace zt {

namespace {

bool ensureTtf() {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    ZT_TRACE("TrueTypeFont.open", "SDL_ttf did not start: ", TTF_GetError());
    return false;
}

// Rounds to whole pixels and never goes below 1: 11.5 gives 12 and 0.3 gives 1. NaN and infinity
// become 12, because rounding them to an integer has no defined result.
int pixelSize(float size) {
    if (!std::isfinite(size)) return 12;
    return std::max(1, static_cast<int>(std::lround(size)));
}

}  // namespace

TrueTypeFont::TrueTypeFont(std::string family, std::filesystem::path path, std::vector<std::uint8_t> bytes)
    : _family(std::move(family)), _path(std::move(path)), _bytes(std::move(bytes)) {}

TrueTypeFont::~TrueTypeFont() {
    if (!TTF_WasInit()) return;  // SDL_ttf already shut down: the faces went with it
    for (auto& [key, f] : _faces)
        if (f) TTF_CloseFont(f);
    for (auto& m : _measuring)
        if (m.face) TTF_CloseFont(m.face);
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::fromFile(std::string family, const std::filesystem::path& path) {
    std::shared_ptr<TrueTypeFont> font(new TrueTypeFont(std::move(family), path, {}));
    // Opening a face is the test of the file; the opened face stays in _faces for later use.
    if (!font->face(12, false)) {
        ZT_TRACE("TrueTypeFont.fromFile", "no usable font at ", path.string());
        return nullptr;
    }
    return font;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::fromData(std::string family, std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) {
        ZT_TRACE("TrueTypeFont.fromData", "no font data for '", family, "'");
        return nullptr;
    }
    std::shared_ptr<TrueTypeFont> font(new TrueTypeFont(std::move(family), {}, std::move(bytes)));
    if (!font->face(12, false)) {
        ZT_TRACE("TrueTypeFont.fromData", "font data for '", font->_family, "' is not usable");
        return nullptr;
    }
    return font;
}

TTF_Font* TrueTypeFont::open(int px) const {
    if (!ensureTtf()) return nullptr;
    if (_bytes.empty()) return TTF_OpenFont(_path.string().c_str(), px);
    // SDL reads the bytes in place, so _bytes must stay unchanged while a face is open. The
    // destructor closes the faces before the members go. The 1 below makes SDL_ttf free the stream
    // along with the face.
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
}

TTF_Font* TrueTypeFont::face(float size, bool bold) const {
    auto key = std::make_pair(pixelSize(size), bold);
    auto it = _faces.find(key);
    if (it != _faces.end()) return it->second;
    TTF_Font* f = open(key.first);
    if (!f) {
        ZT_TRACE("TrueTypeFont.face", "cannot open '", _family, "' at ", key.first, " px: ", TTF_GetError());
    } else {
        TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontKerning(f, 1);
    }
    _faces[key] = f;  // a failure is remembered too, so it is traced once
    return f;
}

TTF_Font* TrueTypeFont::measuringFace(float size, bool bold) const {
    const int px = pixelSize(size);
    // A drawing face already has the right size and is used as it is. It is never resized, since
    // _faces promises the size in its key; only the separate face in _measuring changes size.
    if (auto it = _faces.find({px, bold}); it != _faces.end() && it->second) return it->second;
    Measuring& m = _measuring[bold ? 1 : 0];
    if (!m.face) {
        m.face = open(px);
        if (!m.face) return face(size, bold);  // traced there, once
        TTF_SetFontStyle(m.face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontKerning(m.face, 1);
        m.size = px;
    } else if (m.size != px) {
        if (TTF_SetFontSize(m.face, px) != 0) return face(size, bold);
        m.size = px;
    }
    return m.face;
}

SDL_Surface* TrueTypeFont::renderLine(std::string_view utf8, float size, bool bold, std::uint32_t rgb) const {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = face(size, bold);
    if (!f) return nullptr;
    // The colour is 0xRRGGBB: 0xFF8000 gives 255, 128, 0. The Uint8 casts drop the higher bits.
    SDL_Color c{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
    // A string_view need not end in a zero, which SDL_ttf's C string needs, hence the copy.
    std::string line(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), c);
    if (!s) ZT_TRACE("TrueTypeFont.renderLine", "rendering failed: ", TTF_GetError());
    return s;
}

char32_t TrueTypeFont::Metrics::resolve(char32_t c) const {
    // Whether a glyph exists does not depend on the size, so one small face answers for all sizes.
    // A missing character becomes '?' if the font has that, else it stays as it is.
    TTF_Font* f = _font.face(12, _bold);
    if (!f || TTF_GlyphIsProvided32(f, c)) return c;
    return TTF_GlyphIsProvided32(f, '?') ? U'?' : c;
}

float TrueTypeFont::measured(Measure what, float size, bool bold, char32_t first, char32_t second) const {
    constexpr std::size_t kMostKept = 1 << 17;  // a few MiB at most
    const int px = pixelSize(size);
    // The key packs second into bits 0-20, first into 21-41, the pixel size into 42-54, bold into
    // bit 55 and the measure above that. Kerning 'A' (65) with 'V' (86) at 20 px plain is 1<<56 |
    // 20<<42 | 65<<21 | 86. A value too wide for its field would run into its neighbour and return
    // another entry's measure, so it is measured without the cache.
    const bool keyed = px < (1 << 13) && first < (1u << 21) && second < (1u << 21);
    const std::uint64_t key = (static_cast<std::uint64_t>(what) << 56) | (static_cast<std::uint64_t>(bold) << 55) |
                              (static_cast<std::uint64_t>(px) << 42) | (static_cast<std::uint64_t>(first) << 21) |
                              second;
    if (keyed)
        if (auto it = _measures.find(key); it != _measures.end()) return it->second;
    TTF_Font* f = measuringFace(size, bold);
    float value = 0;
    switch (what) {
        case Measure::ADVANCE: {
            int minx, maxx, miny, maxy, adv = 0;
            if (f && TTF_GlyphMetrics32(f, first, &minx, &maxx, &miny, &maxy, &adv) == 0) value = float(adv);
            break;
        }
        case Measure::KERNING:
            value = f ? float(TTF_GetFontKerningSizeGlyphs32(f, first, second)) : 0;
            break;
        case Measure::LINE_SKIP:
            // Without a face the type size stands in, so lines still get a height, while advances
            // and kerning are 0.
            value = f ? float(TTF_FontLineSkip(f)) : size;
            break;
    }
    if (keyed && f) {  // a font that cannot be opened is traced and tried again
        // The whole cache is dropped at 131072 entries and fills again as texts are measured.
        if (_measures.size() >= kMostKept) _measures.clear();
        _measures.emplace(key, value);
    }
    return value;
}

float TrueTypeFont::Metrics::advance(char32_t resolved, float size) const {
    return _font.measured(Measure::ADVANCE, size, _bold, resolved);
}

float TrueTypeFont::Metrics::kerning(char32_t first, char32_t second, float size) const {
    return _font.measured(Measure::KERNING, size, _bold, first, second);
}

float TrueTypeFont::Metrics::lineHeight(float size) const { return _font.measured(Measure::LINE_SKIP, size, _bold); }

}  // namespace zt
