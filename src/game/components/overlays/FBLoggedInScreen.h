#pragma once
// The login notice: the social-network login has succeeded. Rays, the box
// with the message, "moneyWin" and a cheer; no burst, no amount, no coin.
// A login reported before the overlays exist shows nothing.
#include <memory>
#include <string>

#include "components/overlays/CelebrationOverlay.h"
#include "components/overlays/GiftCoinsScreenParts.h"

namespace zt::game {

class FBLoggedInScreen : public CelebrationOverlay<FBLoggedInScreen> {
public:
    explicit FBLoggedInScreen(Token t) : CelebrationOverlay(t) {}

    // Creates the overlay and makes it the social layer's login notice.
    static void init(zt::DisplayObjectContainer* context);
    static void show(const std::string& titleText, const std::string& subTitleText, double showTime = 4);

    static quarn::TextField* title();
    static quarn::TextField* label();

protected:
    void onShowingEnds() override;

private:
    std::shared_ptr<quarn::TextField> _titleTF, _bonusTF;
};

}  // namespace zt::game
