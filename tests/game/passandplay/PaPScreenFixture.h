/*
 * Boots the static managers around a new stage before a test and offers helpers that enter a
 * screen, tap, count the sounds heard and put a finished game in place. A slot on the audio's
 * played signal appends sound names to a list, and the counting helpers read that list. The set of
 * screens comes from a virtual method called during set-up, so a derived fixture can add its own.
 * Because the managers keep their state between tests, teardown resets them one by one before the
 * base fixture goes.
 */
#pragma once
// The pass-and-play screens on a headless stage with the packaged assets:
// the background and screen layers, the top bar, the message box and the
// screen switcher with every pass-and-play screen, over a content database
// of eight questions. Screens the mode leaves for (the main menu, the online
// game list) are plain stand-ins.
#include <algorithm>
#include <memory>

#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/ErrorScreen.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_GameScreen.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_Intro.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_NameEntry.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_PromptScreen.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_ResultScreen.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_WinnerScreen.h"
#include "managers/GiftManager.h"
#include "managers/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Sound.h"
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
        // Eight rows outnumber the five questions a game takes here, so PassAndPlayManager::init
        // has some left over.
        for (int id = 1; id <= 8; ++id)
            addQuestion(G::mainDbPath(), id, 1, id, "Question " + std::to_string(id), 1, "2024-01-01 00:00:00");
        layer = std::make_shared<zt::Sprite>();
        auto bg = std::make_shared<zt::Sprite>();
        // The background is added before the screen layer, so it is drawn beneath it.
        // BackgroundUnderlay gets a raw pointer only; the stage root is what keeps bg alive once
        // this method returns.
        ui->root().addChild(bg);
        ui->root().addChild(layer);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(&ui->root());
        ErrorScreen::init(&ui->root());
        // The virtual call works because startAt runs from SetUp, when the derived fixture is
        // fully built; from a constructor it would miss the override.
        MainStateManager::init(layer.get(), screens());
        // Silent sounds, so the test hears what plays.
        zt::Audio::initSilent();
        for (const char* name : {"menu_loop", "30second", "question", "Correct_Answer_Correct_Answer",
                                 "Wrong_Answer_Wrong_Answer", "Time_Out_Time_Out_B", "crowd_win_1", "crowd_win_2",
                                 "crowd_win_3", "crowd_win_4", "crowd_win_5", "crowd_lose_1", "crowd_lose_2",
                                 "crowd_lose_3"})
            ui->assets().addSound(name, zt::Sound::silent(name, 20000));
        SoundManager::reset();
        SoundManager::setAssets(&ui->assets());
        // The list is emptied and the slot connected last, so nothing played during the set-up
        // above is counted.
        sounds.clear();
        soundSlot = zt::Audio::played().connect([this](const zt::PlayRecord& r) { sounds.push_back(r.sound); });
    }
    virtual std::vector<quarn::StateClass> screens() {
        return {quarn::stateClass<quarn::StateGpu>("MainMenu"),
                quarn::stateClass<PaP_NameEntry>("PaP_NameEntry"),
                quarn::stateClass<PaP_Intro>("PaP_Intro"),
                quarn::stateClass<PaP_PromptScreen>("PaP_PromptScreen"),
                quarn::stateClass<PaP_GameScreen>("PaP_GameScreen"),
                quarn::stateClass<PaP_ResultScreen>("PaP_ResultScreen"),
                quarn::stateClass<PaP_WinnerScreen>("PaP_WinnerScreen")};
    }
    // The sound slot goes first: its lambda writes into this fixture's list, and the signal would
    // otherwise still hold it after the fixture is gone.
    void TearDown() override {
        zt::Audio::played().disconnect(soundSlot);
        SoundManager::reset();
        zt::Audio::shutdown();
        GiftManager::reset();
        // Focus is dropped while the screens still stand, ahead of MainStateManager::reset.
        if (auto* f = zt::TextInput::focused()) f->clearFocus();
        MainStateManager::reset();
        ErrorScreen::resetForTests();
        TopBar::resetForTests();
        BackgroundUnderlay::resetForTests();
        PassAndPlayManager::reset();
        // Takes away an index source a test may have set, so it can't steer the next test.
        QuestionManager::setRandomIndex(nullptr);
        TilesAndBarsFixture::TearDown();
    }

    // Returns null when the screen on show is not a T, so callers should assert the result. The
    // settle time runs after the first frame and lets the entry motion finish.
    template <typename T>
    T* enter(const std::string& name, double settle = 1.5) {
        MainStateManager::state(name);
        frames(1);
        seconds(settle);
        return dynamic_cast<T*>(MainStateManager::manager()->current());
    }
    void tapOn(const zt::DisplayObject& o) { ui->tapOn(o); }
    std::string screen() const { return MainStateManager::currentStateName(); }
    int count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // rfind with position 0 tests the start of the name only, so "crowd_lose_2" counts for
    // "crowd_lose_" while a later match does not.
    int countStartingWith(const std::string& prefix) const {
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                              [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
    // A game of Ann against Bob whose turns are over: each player's answers
    // as given (score 0 means a pick outside the top five), the cursor on
    // question 1 as the second turn leaves it.
    void playedGame(const std::vector<int>& ann, const std::vector<int>& bob, const std::string& first = "Ann",
                    const std::string& second = "Bob") {
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(PassAndPlayManager::init(5, {first, second}));
        for (const auto* scores : {&ann, &bob}) {
            for (int s : *scores) {
                // The current player is looked up for each answer, so the same code serves Bob
                // after nextPlayer. A score of 40 is stored as rank 1, "pick 40", 40 points, and a
                // score of 0 as rank 0, "pick 0": the rank tells a hit from a miss, not the real
                // place.
                PassAndPlayManager::currentPlayer().addAnswer(AnswerDO(s ? 1 : 0, "pick " + std::to_string(s), s));
                PassAndPlayManager::nextQuestion();
            }
            // Pads a score list shorter than the five questions; it must come before nextPlayer,
            // which changes who is current.
            PassAndPlayManager::fillEmptyAnswers(PassAndPlayManager::currentPlayer());
            PassAndPlayManager::nextPlayer();
        }
    }

    std::shared_ptr<zt::Sprite> layer;
    std::vector<std::string> sounds;
    // Kept from the connect in startAt so that TearDown can disconnect the same slot.
    zt::SlotId soundSlot{};
};

}  // namespace zt::game::test
