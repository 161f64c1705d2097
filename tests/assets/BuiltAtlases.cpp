/*
 * Loads what the asset build produced so that tests can look up regions and compare pixels. The
 * constructor reads the XML descriptors of one scale into a name map; PNG pages are decoded later,
 * when page() first needs them, and kept. Missing files do not throw: they surface as absent
 * regions or images whose loaded() is false, which callers must check.
 */
#include "BuiltAtlases.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "support/TestSupport.h"

namespace zt::test {

std::vector<ListedTexture> readPictureList(const std::string& file) {
    std::ifstream in(std::filesystem::path(ZT_ASSETBAKE_SOURCE_DIR) / "manifest" / file);
    std::vector<ListedTexture> out;
    std::string line;
    while (std::getline(in, line)) {
        // Cutting at "#" leaves a comment-only line blank, and the read of t.name below then fails
        // and skips it.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream s(line);
        ListedTexture t;
        if (s >> t.name) {
            // The atlas is optional; without it the field stays empty.
            s >> t.atlas;
            out.push_back(t);
        }
    }
    return out;
}

RgbaImage loadPng(const std::filesystem::path& file) {
    RgbaImage img;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    // An image of width 0 is the failure signal, here and after the conversion.
    if (!raw) return img;
    // Converting to RGBA32 fixes the byte order as R, G, B, A in memory on any platform, which the
    // packing below depends on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return img;
    img.width = s->w;
    img.height = s->h;
    img.px.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond 4 * width bytes.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + 4 * x;
            // Alpha is widened to unsigned first: 255 << 24 does not fit in a signed int.
            img.px[static_cast<size_t>(y) * s->w + x] =
                p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
        }
    }
    SDL_FreeSurface(s);
    return img;
}

BuiltAtlases::BuiltAtlases(int scale) : _scale(scale) {
    const auto dir = assetsDir() / "textures" / (std::to_string(scale) + "x");
    std::error_code ec;
    // With the error code passed, a missing folder gives an empty loop and no exception.
    for (const auto& folder : std::filesystem::directory_iterator(dir, ec)) {
        const std::string atlas = folder.path().filename().string();
        pugi::xml_document doc;
        if (!doc.load_file((folder.path() / (atlas + ".xml")).c_str())) continue;
        for (auto sub : doc.child("TextureAtlas").children("SubTexture")) {
            AtlasRegion r{atlas, sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                          sub.attribute("width").as_int(), sub.attribute("height").as_int()};
            // emplace() keeps the first region of a name; later ones are only recorded as
            // duplicates.
            if (!_regions.emplace(sub.attribute("name").as_string(), r).second)
                duplicates.push_back(sub.attribute("name").as_string());
        }
    }
}

const AtlasRegion* BuiltAtlases::find(const std::string& name) const {
    auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : &it->second;
}

const RgbaImage& BuiltAtlases::page(const std::string& atlas) const {
    auto it = _pages.find(atlas);
    if (it == _pages.end()) {
        const auto file = assetsDir() / "textures" / (std::to_string(_scale) + "x") / atlas / (atlas + ".png");
        // A failed load is cached as well, so it is not retried. Map entries do not move, so
        // returned references stay valid as more pages are added.
        it = _pages.emplace(atlas, loadPng(file)).first;
    }
    return it->second;
}

RgbaImage BuiltAtlases::picture(const std::string& name) const {
    RgbaImage out;
    const AtlasRegion* r = find(name);
    if (!r) return out;
    const RgbaImage& p = page(r->atlas);
    // Refuses a region that reaches past the right or bottom edge, since at() does not check.
    if (!p.loaded() || r->x + r->width > p.width || r->y + r->height > p.height) return out;
    out.width = r->width;
    out.height = r->height;
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x) out.px.push_back(p.at(r->x + x, r->y + y));
    return out;
}

std::vector<std::string> BuiltAtlases::atlasNames() const {
    std::vector<std::string> out;
    // Names come from the regions, so an atlas whose descriptor has none is not listed.
    for (const auto& [name, r] : _regions)
        if (std::find(out.begin(), out.end(), r.atlas) == out.end()) out.push_back(r.atlas);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace zt::test
