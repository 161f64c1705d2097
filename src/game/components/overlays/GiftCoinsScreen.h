#pragma once
// The coin-reward celebration: the daily gift, the sharing bonuses, the
// survey reward. Rays, a coin burst, the title and "label +amount" with a
// coin, "moneyWin" and a crowd cheer a second later; a tap or the display
// time ends it. It only shows: the caller credits the coins.
#include <memory>
#include <string>

#include "components/overlays/CelebrationOverlay.h"
#include "components/overlays/GiftCoinsScreenParts.h"

namespace zt::game {

class GiftCoinsScreen : public CelebrationOverlay<GiftCoinsScreen> {
public:
    explicit GiftCoinsScreen(Token t) : CelebrationOverlay(t) {}

    // Creates the overlay and makes it the data managers' coin-reward celebration.
    static void init(zt::DisplayObjectContainer* context);
    static void show(const std::string& titleText, const std::string& subTitleText, std::int32_t coinAmount,
                     double showTime = 4);

    // The showing's texts (null while hidden), for the screens' tests.
    static quarn::TextField* title();
    static quarn::TextField* amount();
    static zt::Image* coin();
    static const GiftCoinsScreenParts::Pill* pill();

protected:
    void onShowingEnds() override;

private:
    std::shared_ptr<quarn::TextField> _titleTF, _bonusTF;
    std::shared_ptr<zt::Image> _coin;
    GiftCoinsScreenParts::Pill _pill;
};

}  // namespace zt::game
