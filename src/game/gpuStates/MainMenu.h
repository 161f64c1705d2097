#pragma once
// The main menu: the logo over star sparkles and the three buttons into the
// modes ("Single Player", "Multiplayer", "Take Survey"). On the first run the
// introduction shows before the entry; the Multiplayer button carries the
// number of online games awaiting the player's move.
#include <memory>

#include "components/btns/CurvedButton1.h"
#include "gpuStates/ScreenExit.h"
#include "platform/display/Image.h"
#include "platform/display/ParticleSystem.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class MainMenu : public quarn::StateGpu {
public:
    MainMenu();

    CurvedButton1* singlePlayerButton() const { return _singleBtn.get(); }
    CurvedButton1* multiplayerButton() const { return _multiBtn.get(); }
    CurvedButton1* surveyButton() const { return _surveyBtn.get(); }
    zt::Image* logo() const { return _logo.get(); }
    bool entryComplete() const { return _entryComplete; }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    void entry();
    void exit(double singleTime, double multiTime, double surveyTime);
    // The exit, then the switch; nothing at all when `screen` cannot be entered.
    void leaveTo(const std::string& screen, double singleTime, double multiTime, double surveyTime);
    void takeSurvey();
    std::shared_ptr<CurvedButton1> makeButton(const std::string& label, const std::string& icon, int badge, float y);

    std::shared_ptr<CurvedButton1> _singleBtn, _multiBtn, _surveyBtn;
    std::shared_ptr<zt::Image> _logo;
    std::shared_ptr<zt::ParticleSystem> _sparkles;
    zt::ListenerId _introListener = 0;
    zt::ListenerId _badgeListener = 0;
    bool _entryComplete = false;
    ScreenExit _exit{*this};
};

}  // namespace zt::game
