#pragma once
// The level-up celebration: the user bar's rank group (already showing the
// new rank) in the middle of the box under "LEVEL UP!", above "Reward: +"
// and the rank's bonus with a coin. Showing it credits the bonus (once
// per rank: a rank paid already pays nothing) and refreshes the top bar; every hide, also with nothing showing, sends
// "complete" (not bubbling, no data) on the overlay object, which the user
// bar waits for before it goes on. The picture handed to `show` becomes the
// overlay's and is dropped when the showing ends.
#include <memory>

#include "components/overlays/GiftCoinsScreenParts.h"
#include "components/overlays/OverlayBase.h"
#include "dataObjects/LevelDO.h"
#include "platform/display/Glow.h"

namespace zt::game {

class LevelUpScreen : public OverlayBase<LevelUpScreen> {
public:
    explicit LevelUpScreen(Token t) : OverlayBase(t) {}

    static void show(zt::Texture::Ptr _levelUpTex, const LevelDO& _currentLevel, double time);
    static void hide();

    static quarn::TextField* title();
    static quarn::TextField* reward();
    static zt::Image* picture();
    static zt::Image* coin();
    static const GiftCoinsScreenParts::Pill* pill();

protected:
    void onShowingEnds() override;

private:
    std::shared_ptr<zt::Image> _levelUpContent;
    std::shared_ptr<zt::Glow> _contentGlow;
    std::shared_ptr<quarn::TextField> _titleTF, _bonusTF;
    std::shared_ptr<zt::Image> _coin;
    GiftCoinsScreenParts::Pill _pill;
};

}  // namespace zt::game
