#pragma once
// One picture showing every texture at 2x with its name under it, then the
// embedded pictures (large ones shrunk), for people to review. Not packaged.
#include <string>
#include <vector>

#include "art/Pic.h"

namespace art {

struct SheetItem {
    std::string name;
    const Image* image;
    double scale = 1;  // drawn at this factor
};

Image contactSheet(const std::vector<SheetItem>& items, int width);

}  // namespace art
