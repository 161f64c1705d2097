#pragma once
// The first screen of pass-and-play, "PLAYER NAMES": the two players may
// rename themselves and "Begin" starts a game of five questions. The toggle
// at the top leads back to online play; BACK to the main menu. Nothing is
// stored: every visit starts from "Player 1" and "Player 2".
#include <memory>
#include <string>

#include "components/btns/CurvedButton1.h"
#include "components/btns/NameEntryButton.h"
#include "components/btns/OnlineOfflineToggle.h"
#include "gpuStates/ScreenExit.h"
#include "platform/display/Glow.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class PaP_NameEntry : public quarn::StateGpu {
public:
    static constexpr double ENTRANCE_DELAY = 0.5;
    static constexpr double EXIT_SECONDS = 0.4;

    PaP_NameEntry();

    NameEntryButton* player1Field() const { return _p1.get(); }
    NameEntryButton* player2Field() const { return _p2.get(); }
    CurvedButton1* beginButton() const { return _begin.get(); }
    OnlineOfflineToggle* toggle() const { return _toggle.get(); }
    quarn::TextField* title() const { return _title.get(); }
    quarn::TextField* subtitle() const { return _subtitle.get(); }
    bool leaving() const { return _exit.leaving(); }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    void entrance();
    void leaveTo(const std::string& screen);
    void onBegin();
    void onToggle();

    std::shared_ptr<OnlineOfflineToggle> _toggle;
    std::shared_ptr<quarn::TextField> _title, _subtitle;
    std::shared_ptr<zt::Glow> _titleGlow, _subtitleGlow;
    std::shared_ptr<NameEntryButton> _p1, _p2;
    std::shared_ptr<CurvedButton1> _begin;
    zt::Texture::Ptr _p1Skin, _p2Skin;
    float _p1Y = 0, _p2Y = 0, _beginY = 0;
    ScreenExit _exit{*this};
};

}  // namespace zt::game
