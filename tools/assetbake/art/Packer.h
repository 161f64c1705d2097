#pragma once
// Packs pictures into atlas pages (stb_rect_pack) and composes the pages.
#include <string>
#include <vector>

#include "art/Pic.h"

namespace art {

struct Region {
    std::string name;
    int w = 0, h = 0;  // points
    int x = 0, y = 0;  // points, where the picture's top-left lands on the page
};

struct Layout {
    int pageW = 0, pageH = 0;  // points
    std::vector<Region> regions;
};

// Places every region with one point of padding on each side, on the smallest
// page (in points) from 256 x 256 up to `maxPt` x `maxPt` that holds them all.
// Throws when they do not fit.
Layout pack(std::vector<Region> regions, int maxPt);

// Draws the page at a texture scale: each picture at its place, and its edge
// pixels copied outwards over the padding (so crops and stretches that read
// one point past an edge see the picture's own colours).
Image compose(const Layout& layout, const std::vector<const Image*>& pictures, int scale);

// The atlas descriptor (TextureAtlas / SubTexture, pixel coordinates).
std::string atlasXml(const Layout& layout, const std::string& imagePath, int scale);

}  // namespace art
