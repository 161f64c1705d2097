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
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::fromFile(std::string family, const std::filesystem::path& path) {
    std::shared_ptr<TrueTypeFont> font(new TrueTypeFont(std::move(family), path, {}));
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

SDL_Surface* TrueTypeFont::renderLine(std::string_view utf8, float size, bool bold, std::uint32_t rgb) const {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = face(size, bold);
    if (!f) return nullptr;
    SDL_Color c{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
    std::string line(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), c);
    if (!s) ZT_TRACE("TrueTypeFont.renderLine", "rendering failed: ", TTF_GetError());
    return s;
}

char32_t TrueTypeFont::Metrics::resolve(char32_t c) const {
    TTF_Font* f = _font.face(12, _bold);
    if (!f || TTF_GlyphIsProvided32(f, c)) return c;
    return TTF_GlyphIsProvided32(f, '?') ? U'?' : c;
}

float TrueTypeFont::Metrics::advance(char32_t resolved, float size) const {
    TTF_Font* f = _font.face(size, _bold);
    int minx, maxx, miny, maxy, adv = 0;
    if (!f || TTF_GlyphMetrics32(f, resolved, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return float(adv);
}

float TrueTypeFont::Metrics::kerning(char32_t first, char32_t second, float size) const {
    TTF_Font* f = _font.face(size, _bold);
    return f ? float(TTF_GetFontKerningSizeGlyphs32(f, first, second)) : 0;
}

float TrueTypeFont::Metrics::lineHeight(float size) const {
    TTF_Font* f = _font.face(size, _bold);
    return f ? float(TTF_FontLineSkip(f)) : size;
}

}  // namespace zt
