#pragma once
// The two-bar carousel of the pass-and-play reveal: both players' picks of
// the question on show, read from the pass-and-play game.
#include "components/carousel/ResultCarousel.h"

namespace zt::game {

class PaP_ResultCarousel : public ResultCarousel {
public:
    PaP_ResultCarousel(float maxWidth, float maxHeight);
};

}  // namespace zt::game
