#pragma once
// The built texture atlases and the repository's picture lists, read the way
// the game reads them (TextureAtlas XML, PNG pages), for the asset tests.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zt::test {

struct ListedTexture {
    std::string name;
    std::string atlas;
};

// tools/assetbake/manifest/<file>: "name [atlas]" lines, "#" comments.
std::vector<ListedTexture> readPictureList(const std::string& file);

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint32_t> px;  // straight RGBA, packed as R | G<<8 | B<<16 | A<<24
    bool loaded() const { return width > 0; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};
RgbaImage loadPng(const std::filesystem::path& file);

struct AtlasRegion {
    std::string atlas;
    int x = 0, y = 0, width = 0, height = 0;  // pixels
};

// Every atlas of one texture scale (folder textures/<scale>x/<atlas>/).
class BuiltAtlases {
public:
    explicit BuiltAtlases(int scale);
    int scale() const { return _scale; }
    const std::map<std::string, AtlasRegion>& regions() const { return _regions; }
    const AtlasRegion* find(const std::string& name) const;
    const RgbaImage& page(const std::string& atlas) const;
    // The pixels of one region, cut from its page.
    RgbaImage picture(const std::string& name) const;
    std::vector<std::string> atlasNames() const;
    std::vector<std::string> duplicates;  // names listed in two atlases

private:
    int _scale;
    std::map<std::string, AtlasRegion> _regions;
    mutable std::map<std::string, RgbaImage> _pages;
};

}  // namespace zt::test
