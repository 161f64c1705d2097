/*
 * Reads an XML list of named regions and hands out each one as a sub-texture of a single picture.
 * The constructor checks the entries and stores them through addRegion; no sub-texture is made
 * until getTexture asks for it. Each entry then remembers its sub-texture without keeping it
 * alive, so callers share one while anybody holds it. Lookups by prefix rely on the regions being
 * sorted by name.
 */
#include "platform/display/TextureAtlas.h"

#include <pugixml.hpp>

#include <fstream>
#include <sstream>

#include "platform/util/Log.h"

namespace zt {

// A broken description leaves the atlas empty or partly filled instead of throwing, and later
// lookups give nullptr.
TextureAtlas::TextureAtlas(Texture::Ptr texture, const std::string& xml) : _texture(std::move(texture)) {
    if (!_texture) ZT_TRACE("TextureAtlas.TextureAtlas", "no texture: every region will be missing");
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    if (!ok) {
        ZT_TRACE("TextureAtlas.TextureAtlas", "broken atlas description: ", ok.description());
        return;
    }
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        ZT_TRACE("TextureAtlas.TextureAtlas", "no TextureAtlas element");
        return;
    }
    for (pugi::xml_node n : root.children("SubTexture")) {
        std::string name = n.attribute("name").as_string();
        Rect region{n.attribute("x").as_float(), n.attribute("y").as_float(), n.attribute("width").as_float(),
                    n.attribute("height").as_float()};
        // pugixml reads a missing attribute as 0 or as empty text, so an entry without a width is
        // skipped while one without x starts at 0. The negated comparisons also catch NaN.
        if (name.empty() || !(region.width > 0) || !(region.height > 0) || !(region.x >= 0) || !(region.y >= 0)) {
            ZT_TRACE("TextureAtlas.TextureAtlas", "skipped a bad SubTexture '", name, "'");
            continue;
        }
        // Sizes are in points; a region may end a rounding step past the edge.
        constexpr float kSlack = 0.5f;
        // With a picture 100 points wide, a region ending at 100.4 is kept and Texture::sub later
        // clamps it to 100; one ending at 101 is skipped.
        if (_texture && (!(region.x + region.width <= _texture->width() + kSlack) ||
                         !(region.y + region.height <= _texture->height() + kSlack))) {
            ZT_TRACE("TextureAtlas.TextureAtlas", "skipped SubTexture '", name, "': it lies outside its picture");
            continue;
        }
        if (n.attribute("rotated").as_bool())
            ZT_TRACE("TextureAtlas.TextureAtlas", "region '", name, "' is rotated, which is not supported");
        std::optional<Rect> frame;
        float fw = n.attribute("frameWidth").as_float(), fh = n.attribute("frameHeight").as_float();
        // Both sizes are needed; otherwise the entry has no frame and its texture reports the
        // region's own size.
        if (fw > 0 && fh > 0)
            frame = Rect{n.attribute("frameX").as_float(), n.attribute("frameY").as_float(), fw, fh};
        addRegion(name, region, frame);
    }
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFiles(const std::string& pngPath, const std::string& xmlPath,
                                                      float scale) {
    std::ifstream in(xmlPath, std::ios::binary);
    if (!in) ZT_TRACE("TextureAtlas.fromFiles", "cannot read ", xmlPath);
    std::ostringstream text;
    text << in.rdbuf();
    // An unreadable file gives empty text, which the constructor reports as a broken description;
    // the atlas itself is still returned.
    return std::make_shared<TextureAtlas>(Texture::fromFile(pngPath, scale), text.str());
}

void TextureAtlas::addRegion(const std::string& name, Rect region, std::optional<Rect> frame) {
    // A repeated name replaces the earlier entry and forgets its sub-texture, so the next
    // getTexture builds a new one; handles already given out keep the old region.
    _regions[name] = Entry{region, frame, {}};
}

Texture::Ptr TextureAtlas::getTexture(const std::string& name) const {
    auto it = _regions.find(name);
    if (it == _regions.end() || !_texture) {
        ZT_TRACE("TextureAtlas.getTexture", "no region named '", name, "'");
        return nullptr;
    }
    // Once the last user lets go, lock() gives null and the region is cut again.
    if (auto made = it->second.made.lock()) return made;
    Texture::Ptr t = Texture::sub(_texture, it->second.region, it->second.frame);
    it->second.made = t;
    return t;
}

std::vector<std::string> TextureAtlas::names(const std::string& prefix) const {
    std::vector<std::string> out;
    // Starts at the first name not less than the prefix and stops at the first that lacks it:
    // "walk" gives "walk_1" and "walk_2" and ends at "wall". An empty prefix gives every name.
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

std::vector<Texture::Ptr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<Texture::Ptr> out;
    // Follows name order, so "walk_10" comes before "walk_2"; numbered frames need leading zeros.
    // A region that cannot be made leaves a nullptr in its place.
    for (const std::string& n : names(prefix)) out.push_back(getTexture(n));
    return out;
}

}  // namespace zt
