#pragma once
// The ranks overlay: the 36 ranks with the player's own and the friends on
// each. Opened by the user bar's rank icon and the category-complete
// overlay's rank icon.
#include "components/overlays/SlideDownHost.h"

namespace zt::game {

class RankScreen : public SlideDownHost<RankScreen> {
public:
    static constexpr float VEIL_ALPHA = 0.9f;

    explicit RankScreen(Token t) : SlideDownHost(t) {}
    // Creates the host and makes it what the user bar's rank icon opens.
    static void init(zt::DisplayObjectContainer* context);
    static void show();
    static void hide();
};

}  // namespace zt::game
