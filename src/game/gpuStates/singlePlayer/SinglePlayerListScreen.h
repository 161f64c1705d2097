#pragma once
// What the category list and the question list share: the top bar with Back,
// the coins and the settings; background 1; the player bar under the top
// bar; a title; a scroll list edged by two fade strips; the entry (player bar
// and title drop in, the list slides in from the right), the exit (all fly
// off, the switch 0.6 s after the tap) and the rule that a drag never picks.
#include <memory>
#include <string>

#include "components/bars/UserBar.h"
#include "components/other/FadeStrips.h"
#include "components/other/TapGate.h"
#include "gpuStates/ScreenExit.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/Image.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class SinglePlayerListScreen : public quarn::StateGpu {
public:
    zt::ScrollContainer* list() const { return _list.get(); }
    UserBar* userBar() const { return _userBar.get(); }
    quarn::TextField* title() const { return _title.get(); }
    zt::Image* topStrip() const { return _strips.top().get(); }
    zt::Image* bottomStrip() const { return _strips.bottom().get(); }
    const TapGate& gate() const { return _gate; }
    bool leaving() const { return _exit.leaving(); }

    void purge(zt::Event* e) override;

protected:
    // Builds the top bar (Back leads to `backScreen`), the background and the
    // player bar. The subclass then calls buildTitle and buildList.
    explicit SinglePlayerListScreen(std::string backScreen);
    // The title in a box 90 % of the stage wide, `gap` units under the player bar.
    void buildTitle(const std::string& text, bool wrap);
    // The list from `gapTop` units under the title to `gapBottom` units above
    // the stage's bottom, with its strips.
    void buildList(float gapTop, float gapBottom);
    // The list's position changed (after the strips are updated).
    virtual void onListScrolled() {}

    // Runs the exit and switches to `screen` 0.6 s later; the first exit wins
    // and no row takes a tap from then on.
    void leaveTo(const std::string& screen);
    void onReady() override;

    std::shared_ptr<zt::ScrollContainer> _list;

private:
    void updateStrips();
    void stopTweens();

    std::string _backScreen;
    std::shared_ptr<UserBar> _userBar;
    std::shared_ptr<quarn::TextField> _title;
    FadeStrips _strips;
    TapGate _gate;
    float _titleY = 0, _listX = 0, _userBarY = 0;
    ScreenExit _exit{*this};

protected:
    bool rowsTakeTaps() const { return _gate.open() && !_exit.leaving(); }
};

}  // namespace zt::game
