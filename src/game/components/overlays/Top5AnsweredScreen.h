#pragma once
// The all-five-found celebration: like the coin reward, with a row of five
// stars in the box and "label +amount" with a coin under it. It only
// shows: the caller credits the coins.
#include <memory>
#include <string>
#include <vector>

#include "components/overlays/CelebrationOverlay.h"
#include "components/overlays/GiftCoinsScreenParts.h"

namespace zt::game {

class Top5AnsweredScreen : public CelebrationOverlay<Top5AnsweredScreen> {
public:
    explicit Top5AnsweredScreen(Token t) : CelebrationOverlay(t) {}

    static void show(const std::string& titleText, const std::string& subTitleText, std::int32_t coinAmount,
                     double showTime = 4);

    static quarn::TextField* title();
    static quarn::TextField* amount();
    static zt::Image* coin();
    static const GiftCoinsScreenParts::Pill* pill();
    // The five stars of the showing (empty while hidden).
    static std::vector<zt::Image*> stars();

protected:
    void onShowingEnds() override;

private:
    std::shared_ptr<quarn::TextField> _titleTF, _giftAmountTF;
    std::shared_ptr<zt::Image> _coin;
    std::shared_ptr<zt::Sprite> _starsHolder;
    GiftCoinsScreenParts::Pill _pill;
};

}  // namespace zt::game
