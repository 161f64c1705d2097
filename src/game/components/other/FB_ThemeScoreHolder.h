#pragma once
// The see-friends'-scores prompt: a title, the social-network login button
// and "No Thanks". Each button answers its first tap only: the login sends
// "complete" on `dispatcher`, "No Thanks" sends "cancel".
#include <memory>

#include "components/btns/FacebookLoginBtn.h"
#include "platform/display/EventDispatcher.h"
#include "quarn/components/ButtonBase.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class FB_ThemeScoreHolder : public quarn::StateGpu {
public:
    static inline const std::string CANCEL = "cancel";

    FB_ThemeScoreHolder(float maxWidth, float maxHeight);
    void purge(zt::Event* e) override;

    zt::EventDispatcher dispatcher;
    FacebookLoginBtn* loginButton() const { return _login.get(); }
    quarn::ButtonBase* noThanksButton() const { return _noThanks.get(); }

private:
    std::shared_ptr<quarn::TextField> _title;
    std::shared_ptr<FacebookLoginBtn> _login;
    std::shared_ptr<quarn::ButtonBase> _noThanks;
    zt::ListenerId _loginTap = 0, _noThanksTap = 0;
};

}  // namespace zt::game
