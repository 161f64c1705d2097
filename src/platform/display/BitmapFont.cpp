/*
 * Reads an XML bitmap font into glyph, kerning and page tables and answers measuring questions
 * from them. parse() builds the tables without loading images; fromFile() calls it and then loads
 * each page's texture beside the font file. Metrics are stored at the font's own size, divided by
 * the texture scale, and advance(), kerning() and lineHeight() scale them to the size asked for.
 * Characters should go through resolve() first, which swaps a missing one for the fallback that
 * parse() picked.
 */
#include "platform/display/BitmapFont.h"

#include <pugixml.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/display/Texture.h"
#include "platform/util/Log.h"

namespace zt {

namespace {

// First character in the high half, second in the low, so the order counts: 'A' (0x41) then 'V'
// (0x56) gives 0x4100000056, and "VA" has a key of its own.
std::uint64_t pairKey(char32_t a, char32_t b) { return (std::uint64_t(a) << 32) | std::uint64_t(b); }

// A missing or non-finite attribute reads as 0, which keeps NaN and infinity out of the metrics.
float num(const pugi::xml_node& n, const char* attr) {
    float v = n.attribute(attr).as_float(0);
    return std::isfinite(v) ? v : 0;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(std::string_view xml, float textureScale) {
    pugi::xml_document doc;
    auto ok = doc.load_buffer(xml.data(), xml.size());
    if (!ok) {
        ZT_TRACE("BitmapFont.parse", "not XML: ", ok.description());
        return nullptr;
    }
    auto root = doc.child("font");
    if (!root) {
        ZT_TRACE("BitmapFont.parse", "no <font> element");
        return nullptr;
    }
    if (!std::isfinite(textureScale) || textureScale <= 0) textureScale = 1;

    auto font = std::make_shared<BitmapFont>();
    font->_scale = textureScale;
    auto info = root.child("info");
    auto common = root.child("common");
    font->_face = info.attribute("face").as_string();
    // Font files may give the size as a negative number; only its magnitude matters. With a
    // texture scale of 2, -32 becomes 16.
    font->_size = std::fabs(num(info, "size")) / textureScale;
    font->_lineHeight = num(common, "lineHeight") / textureScale;
    font->_base = num(common, "base") / textureScale;

    for (auto page : root.child("pages").children("page")) {
        int id = page.attribute("id").as_int(-1);
        // The id is used as an index, so this bounds the resize below: a lone page 200 makes 201
        // entries, and the gaps keep empty file names.
        if (id < 0 || id > 255) {
            ZT_TRACE("BitmapFont.parse", "page id out of range: ", id);
            continue;
        }
        if (font->_pageFiles.size() <= std::size_t(id)) font->_pageFiles.resize(id + 1);
        font->_pageFiles[id] = page.attribute("file").as_string();
    }
    font->_pages.resize(font->_pageFiles.size());

    for (auto ch : root.child("chars").children("char")) {
        long long id = ch.attribute("id").as_llong(-1);
        if (id < 0 || id > 0x10FFFF) continue;
        BitmapChar c;
        c.id = char32_t(id);
        // The rectangle stays in the units of the file, while offsets and advance are divided by
        // the scale: at scale 2 an xadvance of 20 is stored as 10.
        c.x = num(ch, "x");
        c.y = num(ch, "y");
        c.width = std::max(0.0f, num(ch, "width"));
        c.height = std::max(0.0f, num(ch, "height"));
        c.xOffset = num(ch, "xoffset") / textureScale;
        c.yOffset = num(ch, "yoffset") / textureScale;
        c.xAdvance = num(ch, "xadvance") / textureScale;
        c.page = ch.attribute("page").as_int(0);
        // A repeated id replaces the earlier glyph.
        font->_chars[c.id] = c;
    }
    if (font->_chars.empty()) {
        ZT_TRACE("BitmapFont.parse", "font '", font->_face, "' has no characters");
        return nullptr;
    }
    for (auto k : root.child("kernings").children("kerning")) {
        long long a = k.attribute("first").as_llong(-1), b = k.attribute("second").as_llong(-1);
        if (a < 0 || b < 0 || a > 0x10FFFF || b > 0x10FFFF) continue;
        font->_kerning[pairKey(char32_t(a), char32_t(b))] = num(k, "amount") / textureScale;
    }
    // The size is the divisor in all later scaling, so it must end up above 0. It borrows the line
    // height or else becomes 1; only then can a missing line height safely borrow the size.
    if (font->_size <= 0) font->_size = font->_lineHeight > 0 ? font->_lineHeight : 1;
    if (font->_lineHeight <= 0) font->_lineHeight = font->_size;

    // Tried in order of preference: the replacement character, a question mark, then a space.
    for (char32_t candidate : {char32_t(0xFFFD), char32_t('?'), char32_t(' ')}) {
        if (font->_chars.count(candidate)) {
            font->_fallback = candidate;
            break;
        }
    }
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::fromFile(const std::filesystem::path& fnt, float textureScale) {
    std::ifstream in(fnt, std::ios::binary);
    if (!in) {
        ZT_TRACE("BitmapFont.fromFile", "cannot read ", fnt.string());
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto font = parse(ss.str(), textureScale);
    if (!font) {
        ZT_TRACE("BitmapFont.fromFile", "not a bitmap font: ", fnt.string());
        return nullptr;
    }
    for (std::size_t i = 0; i < font->_pageFiles.size(); ++i) {
        if (font->_pageFiles[i].empty()) continue;
        auto path = fnt.parent_path() / font->_pageFiles[i];
        auto tex = Texture::fromFile(path.string(), textureScale);
        // A missing page does not fail the font: its slot stays null and the metrics still work.
        if (!tex) ZT_TRACE("BitmapFont.fromFile", "page missing: ", path.string());
        font->_pages[i] = tex;
    }
    return font;
}

const BitmapChar* BitmapFont::charFor(char32_t c) const {
    auto it = _chars.find(c);
    return it == _chars.end() ? nullptr : &it->second;
}

float BitmapFont::kerningAmount(char32_t first, char32_t second) const {
    auto it = _kerning.find(pairKey(first, second));
    return it == _kerning.end() ? 0 : it->second;
}

void BitmapFont::setPageTexture(std::size_t page, std::shared_ptr<Texture> texture) {
    // Grows the list on demand, leaving null textures in between, so pages may be set in any
    // order.
    if (page >= _pages.size()) _pages.resize(page + 1);
    _pages[page] = std::move(texture);
}

std::shared_ptr<Texture> BitmapFont::pageTexture(std::size_t page) const {
    return page < _pages.size() ? _pages[page] : nullptr;
}

char32_t BitmapFont::resolve(char32_t c) const {
    if (_chars.count(c)) return c;
    // insert reports true only the first time, so each missing character is traced once per font,
    // not on every use.
    if (_reportedMissing.insert(c).second)
        ZT_TRACE("BitmapFont.resolve", "font '", _face, "' lacks U+", std::hex, std::uppercase,
                 static_cast<std::uint32_t>(c), ", drawing its fallback glyph");
    return _fallback;
}

// Expects a character already passed through resolve(). A glyph with advance 10 in a font of size
// 16 takes 20 at size 32; one that is missing takes 0, except a space, which takes 6 at size 20.
float BitmapFont::advance(char32_t resolved, float size) const {
    auto* c = charFor(resolved);
    if (!c && resolved == ' ') return 0.3f * size;  // a font without a space still separates words
    return c ? c->xAdvance * size / _size : 0;
}

// A pair without an entry gives 0. The order of the two characters matters, as in the table's key.
float BitmapFont::kerning(char32_t first, char32_t second, float size) const {
    return kerningAmount(first, second) * size / _size;
}

float BitmapFont::lineHeight(float size) const { return _lineHeight * size / _size; }

}  // namespace zt
