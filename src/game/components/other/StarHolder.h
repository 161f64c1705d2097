#pragma once
// The five stars of a question row: star k is lit when the last play found
// the answer of rank k; the others are dimmed. Each star is a little smaller
// than the one before it.
#include <array>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class StarHolder : public quarn::StateGpu {
public:
    static constexpr std::uint32_t UNLIT_TINT = 0x3F177D;

    StarHolder(const std::string& stars, float width, float height, zt::Texture::Ptr starTexture);

    const std::array<std::shared_ptr<zt::Image>, 5>& stars() const { return _stars; }
    const std::array<bool, 5>& lit() const { return _lit; }
    // The row of stars (scaled and centred in the holder).
    const std::shared_ptr<zt::Sprite>& row() const { return _row; }

private:
    std::shared_ptr<zt::Sprite> _row;
    std::array<std::shared_ptr<zt::Image>, 5> _stars;
    std::array<bool, 5> _lit{};
};

}  // namespace zt::game
