#pragma once
// The pass-and-play screens on a headless stage with the packaged assets:
// the background and screen layers, the top bar, the message box and the
// screen switcher with every pass-and-play screen, over a content database
// of eight questions. Screens the mode leaves for (the main menu, the online
// game list) are plain stand-ins.
#include <memory>

#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/ErrorScreen.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_NameEntry.h"
#include "managers/MainStateManager.h"
#include "managers/PassAndPlayManager.h"
#include "managers/QuestionManager.h"

namespace zt::game::test {

class PaPScreenFixture : public TilesAndBarsFixture {
protected:
    void SetUp() override { startAt(480, 320); }
    void startAt(int w, int h) {
        TilesAndBarsFixture::start(w, h);
        PassAndPlayManager::reset();
        for (int id = 1; id <= 8; ++id)
            addQuestion(G::mainDbPath(), id, 1, id, "Question " + std::to_string(id), 1, "2024-01-01 00:00:00");
        layer = std::make_shared<zt::Sprite>();
        auto bg = std::make_shared<zt::Sprite>();
        ui->root().addChild(bg);
        ui->root().addChild(layer);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(&ui->root());
        ErrorScreen::init(&ui->root());
        MainStateManager::init(layer.get(), screens());
    }
    virtual std::vector<quarn::StateClass> screens() {
        return {quarn::stateClass<quarn::StateGpu>("MainMenu"),
                quarn::stateClass<PaP_NameEntry>("PaP_NameEntry"),
                quarn::stateClass<quarn::StateGpu>("PaP_Intro")};
    }
    void TearDown() override {
        if (auto* f = zt::TextInput::focused()) f->clearFocus();
        MainStateManager::reset();
        ErrorScreen::resetForTests();
        TopBar::resetForTests();
        BackgroundUnderlay::resetForTests();
        PassAndPlayManager::reset();
        QuestionManager::setRandomIndex(nullptr);
        TilesAndBarsFixture::TearDown();
    }

    template <typename T>
    T* enter(const std::string& name, double settle = 1.5) {
        MainStateManager::state(name);
        frames(1);
        seconds(settle);
        return dynamic_cast<T*>(MainStateManager::manager()->current());
    }
    void tapOn(const zt::DisplayObject& o) { ui->tapOn(o); }
    std::string screen() const { return MainStateManager::currentStateName(); }

    std::shared_ptr<zt::Sprite> layer;
};

}  // namespace zt::game::test
