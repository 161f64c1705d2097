#pragma once
// The end of a pass-and-play game: the winner by the two totals, or a draw,
// both orbs with their totals and a burst for the winner (both on a draw).
// "Finish" and HOME lead to the main menu; "Play Again" starts a new game
// with the same names and leads to the rules screen. Nothing is stored.
#include <memory>
#include <string>
#include <vector>

#include "components/btns/CurvedButton1.h"
#include "components/other/PlayerOrb.h"
#include "platform/display/Sprite.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class PaP_WinnerScreen : public quarn::StateGpu {
public:
    enum class Outcome { FirstWins, SecondWins, Draw };
    static constexpr double ENTRY_SECONDS = 0.6;
    static constexpr double EXIT_SECONDS = 0.6;

    static Outcome decide(int firstTotal, int secondTotal);
    // "NAME Wins!" or "It's a Draw!"; an empty name shows as "????".
    static std::string titleFor(Outcome outcome, const std::string& firstName, const std::string& secondName);

    PaP_WinnerScreen();

    Outcome outcome() const { return _outcome; }
    quarn::TextField* title() const { return _title.get(); }
    const std::vector<std::shared_ptr<PlayerOrb>>& orbs() const { return _orbs; }
    CurvedButton1* finishButton() const { return _finish.get(); }
    CurvedButton1* playAgainButton() const { return _again.get(); }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    void leaveTo(const std::string& screen);
    void playAgain();

    Outcome _outcome = Outcome::Draw;
    std::shared_ptr<zt::Sprite> _titleBox;
    std::shared_ptr<quarn::TextField> _title;
    std::vector<std::shared_ptr<PlayerOrb>> _orbs;
    float _orbX[2] = {0, 0};
    std::shared_ptr<CurvedButton1> _finish, _again;
    float _titleX = 0;
};

}  // namespace zt::game
