/*
 * Holds picture recipes by name and turns them into images. The two catalogue functions collect
 * recipes from the groups, and render later runs one at a chosen scale.
 */
#include "art/Catalog.h"

#include <algorithm>
#include <stdexcept>

namespace art {

// Refuses a second recipe of the same name, since find could reach just the first.
void Catalog::add(std::string name, int w, int h, std::function<void(Pic&)> draw) {
    if (find(name)) throw std::logic_error("picture drawn twice: " + name);
    _recipes.push_back({std::move(name), w, h, std::move(draw)});
}

// The pointer leads into the vector, so a later add may invalidate it.
const Recipe* Catalog::find(const std::string& name) const {
    auto it = std::find_if(_recipes.begin(), _recipes.end(), [&](const Recipe& r) { return r.name == name; });
    return it == _recipes.end() ? nullptr : &*it;
}

Image render(const Recipe& r, int scale) {
    Pic p(r.w, r.h, scale);
    r.draw(p);
    return p.image();
}

Catalog textureCatalog() {
    Catalog c;
    addInterfaceTextures(c);
    addScreenTextures(c);
    addIntroPages(c);
    return c;
}

Catalog embeddedCatalog() {
    Catalog c;
    addEmbeddedPictures(c);
    addRankBadges(c);
    return c;
}

Image drawMaster(int scale, int w, int h, const std::function<void(cairo_t*)>& draw) {
    Pic m(w, h, scale);
    draw(m.cr());
    return m.image();
}

void capsulePiece(Catalog& c, const std::string& name, Cut cut, int w, int h, double radius, Rgb base, int keep) {
    c.add(name, w, h, [=](Pic& p) {
        // Makes the master wide enough for both round ends with straight body between: w 10 and
        // radius 20 give 2 * 22 + 8 = 52.
        const int mw = 2 * std::max(w, static_cast<int>(radius) + 2) + 8;
        const double rim = std::max(1.5, h * 0.04);
        Image m = drawMaster(p.scale(), mw, h,
                             [&](cairo_t* cr) { glossy(cr, roundRect(0, 0, mw, h, radius), 0, h, base, rim); });
        switch (cut) {
            // A left end joins on its right side, so its last columns are the ones made uniform; a
            // right end mirrors this.
            case Cut::Left:
                p.blit(m, 0, 0);
                p.repeatTailCols(keep);
                break;
            case Cut::Right:
                p.blit(m, mw - w, 0);
                p.repeatHeadCols(keep);
                break;
            case Cut::Mid:
                p.blit(m, (mw - w) / 2, 0);
                p.uniformRows();
                break;
        }
    });
}

}  // namespace art
