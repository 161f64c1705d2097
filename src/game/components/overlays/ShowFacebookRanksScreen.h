#pragma once
// Asks the player whether to link the game with the social network: the
// message box's blue pill box with "Login with Facebook" and "No Thanks".
// It only reports the choice on `dispatcher()` ("complete" for the login,
// "cancel" for no thanks, each at most once per showing); the caller hides
// the prompt and acts.
#include <memory>
#include <string>

#include "components/btns/FacebookLoginBtn.h"
#include "components/overlays/ErrorScreenBox.h"
#include "components/overlays/OverlayBase.h"
#include "platform/display/EventDispatcher.h"
#include "quarn/components/ButtonBase.h"

namespace zt::game {

class ShowFacebookRanksScreen : public OverlayBase<ShowFacebookRanksScreen> {
public:
    explicit ShowFacebookRanksScreen(Token t) : OverlayBase(t) {}

    static inline const std::string CANCEL = "cancel";

    static void show(const std::string& titleText, const std::string& subTitleText, double showTime = 4);
    static void hide();
    static zt::EventDispatcher& dispatcher();

    static const ErrorScreenBox* box();
    static FacebookLoginBtn* loginButton();
    static quarn::ButtonBase* noThanksButton();

protected:
    void onShowingEnds() override;

private:
    std::unique_ptr<ErrorScreenBox> _box;
    std::shared_ptr<zt::Quad> _veil;
    std::shared_ptr<FacebookLoginBtn> _login;
    std::shared_ptr<quarn::ButtonBase> _noThanks;
    zt::ListenerId _loginListener = 0, _noThanksListener = 0;
};

}  // namespace zt::game
