#pragma once
// Small generated profile pictures for the development social backend: a
// face on a background whose colours follow from the person's id, so each
// person looks the same every time.
#include <cstdint>
#include <string>
#include <vector>

namespace zt::dev {

class AvatarPicture {
public:
    // A size-by-size PNG.
    static std::vector<std::uint8_t> png(const std::string& personId, int size = 64);
    // Encodes RGBA pixels (row by row) as PNG.
    static std::vector<std::uint8_t> encodePng(const std::vector<std::uint8_t>& rgba, int width, int height);
};

}  // namespace zt::dev
