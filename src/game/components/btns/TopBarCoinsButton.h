#pragma once
// The top bar's coin counter: a coin and the player's balance on a face
// whose width follows the number of digits, pre-rendered once; it glows
// while a daily gift waits. Screens may add pictures above its face (coins
// flying in); they go with it when the bar rebuilds.
#include <memory>

#include "components/btns/PreRender.h"
#include "platform/display/Button.h"
#include "platform/display/Glow.h"

namespace zt::game {

class TopBarCoinsButton : public zt::Button {
public:
    explicit TopBarCoinsButton(float size);
    // With the faces `draw` made for this size and the balance they show.
    TopBarCoinsButton(float size, const ui::UpDown& faces, int coins);
    // The up and down faces showing a balance.
    static ui::UpDown draw(float size, int coins);
    ~TopBarCoinsButton() override;

    void startGlowAnim();
    void stopGlowAnim();
    zt::Glow* glow() const { return _glow.get(); }
    // The balance as drawn.
    int shownCoins() const { return _coins; }

private:
    TopBarCoinsButton(float size, int coins);

    float _size;
    int _coins;
    std::shared_ptr<zt::Glow> _glow;
};

}  // namespace zt::game
