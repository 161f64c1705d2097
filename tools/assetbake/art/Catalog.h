#pragma once
// The recipes of every packaged picture: a name, a size in points and the
// code that draws it. Textures are drawn once per texture scale; embedded
// pictures once at scale 1 (their size is in pixels).
#include <functional>
#include <string>
#include <vector>

#include "art/Draw.h"
#include "art/Pic.h"

namespace art {

struct Recipe {
    std::string name;
    int w = 0, h = 0;  // points
    std::function<void(Pic&)> draw;
};

class Catalog {
public:
    void add(std::string name, int w, int h, std::function<void(Pic&)> draw);
    const std::vector<Recipe>& recipes() const { return _recipes; }
    const Recipe* find(const std::string& name) const;

private:
    std::vector<Recipe> _recipes;
};

Image render(const Recipe& r, int scale);

// Every atlas texture, and every embedded picture.
Catalog textureCatalog();
Catalog embeddedCatalog();

// The groups that make up the catalogues.
void addInterfaceTextures(Catalog& c);
void addScreenTextures(Catalog& c);
void addIntroPages(Catalog& c);
void addEmbeddedPictures(Catalog& c);
void addRankBadges(Catalog& c);

// Draws a larger picture ("master") at the given scale, so that several
// pieces can be cut from one shape and join seamlessly.
Image drawMaster(int scale, int w, int h, const std::function<void(cairo_t*)>& draw);

// A piece cut from a glossy capsule `h` high with corner radius `radius`:
// its left end, its right end or a horizontally uniform middle strip. The
// `keep` point columns on the inner side repeat the body, so crops of the
// padding column and stretches of the body columns show the same colours.
enum class Cut { Left, Right, Mid };
void capsulePiece(Catalog& c, const std::string& name, Cut cut, int w, int h, double radius, Rgb base, int keep = 2);

}  // namespace art
