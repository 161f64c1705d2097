/*
 * Places pictures on a texture page, paints the page and describes it. pack chooses the page size
 * and the positions in points; compose and atlasXml turn the same Layout into pixels, so both need
 * the same scale for the descriptor to match the page.
 */
#include "art/Packer.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace art {

namespace {
// Tries one page size. On failure regions keeps its old values, so pack can try the same list on
// the next size.
bool tryPack(std::vector<Region>& regions, int w, int h) {
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(regions.size());
    for (size_t i = 0; i < regions.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // One point of padding on each side; the picture starts 1 inside its padded box, hence the
        // + 1 below.
        rects[i].w = regions[i].w + 2;
        rects[i].h = regions[i].h + 2;
    }
    if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) return false;
    for (auto& r : rects) {
        regions[r.id].x = r.x + 1;
        regions[r.id].y = r.y + 1;
    }
    return true;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
}  // namespace

Layout pack(std::vector<Region> regions, int maxPt) {
    // Sizes grow as 256 x 128, 256 x 256, 512 x 256, 512 x 512 and so on. With maxPt below 256
    // nothing is tried and the call throws.
    for (int side = 256; side <= maxPt; side *= 2) {
        for (int h : {side / 2, side}) {
            if (h < 128) continue;
            if (tryPack(regions, side, h)) return {side, h, regions};
        }
    }
    throw std::runtime_error("the pictures do not fit on one atlas page");
}

Image compose(const Layout& layout, const std::vector<const Image*>& pictures, int scale) {
    Image page;
    page.width = layout.pageW * scale;
    page.height = layout.pageH * scale;
    page.px.assign(static_cast<size_t>(page.width) * page.height, 0);
    for (size_t i = 0; i < layout.regions.size(); ++i) {
        const Region& r = layout.regions[i];
        // Pictures are matched to regions by index, so the list must keep the order given to pack
        // and hold images already at this scale.
        const Image& img = *pictures[i];
        const int x0 = r.x * scale, y0 = r.y * scale, pad = scale;
        for (int y = -pad; y < img.height + pad; ++y)
            for (int x = -pad; x < img.width + pad; ++x) {
                // Clamping makes the padding repeat the nearest edge pixel: x = -1 reads column 0.
                const int sx = std::clamp(x, 0, img.width - 1), sy = std::clamp(y, 0, img.height - 1);
                page.at(x0 + x, y0 + y) = img.at(sx, sy);
            }
    }
    return page;
}

std::string atlasXml(const Layout& layout, const std::string& imagePath, int scale) {
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" << escape(imagePath) << "\">\n";
    for (const Region& r : layout.regions)
        s << "  <SubTexture name=\"" << escape(r.name) << "\" x=\"" << r.x * scale << "\" y=\"" << r.y * scale
          << "\" width=\"" << r.w * scale << "\" height=\"" << r.h * scale << "\"/>\n";
    s << "</TextureAtlas>\n";
    return s.str();
}

}  // namespace art
