/*
 * Records a finished play and presents it as a timed sequence. The constructor stores the play
 * through the result object and parks every widget off stage or transparent; onReady slides them
 * in, and countUp follows T seconds later. The count-up steps through the found bars, sends stars
 * to the player bar and ends in enableReveals, either directly or after flyCoin has landed the
 * coin. From then on onReveal handles taps on missed bars. The bars' correct flags are the shared
 * state behind the count-up, the stars and the total, and _exit stops reveals and the completion
 * overlay once the screen is leaving.
 */
#include "gpuStates/singlePlayer/SinglePlayer_ResultScreen.h"

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/overlays/BuyCoinsScreen.h"
#include "components/overlays/LevelUpScreen.h"
#include "components/overlays/ThemeCompleteScreen.h"
#include "components/overlays/Top5AnsweredScreen.h"
#include "components/other/PlayScore.h"
#include "gpuStates/singlePlayer/SinglePlayer_GameScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/QuestionManager.h"
#include "managers/SoundManager.h"
#include "managers/ThemeManager.h"
#include "managers/XPManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/util/Log.h"

namespace zt::game {

SinglePlayer_ResultScreen::SinglePlayer_ResultScreen() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "S_ResultScreen");
    SoundManager::playMenuLoop();
    // Without a question handed over, the fallback comes from the content, and failing that a bare
    // record holding just the id, so the dereferences of questionDO below have a value.
    if (!questionDO) {
        questionDO = QuestionManager::getQuestionByID(SinglePlayer_GameScreen::FALLBACK_QUESTION_ID);
        if (!questionDO) {
            ZT_TRACE("SinglePlayer_ResultScreen", "no question handed over and no fallback question");
            questionDO = QuestionDO(SinglePlayer_GameScreen::FALLBACK_QUESTION_ID);
        }
    }
    // A null list becomes an empty one, because the bars dereference it here and again in
    // onReveal. The result object receives the same shared list.
    if (!correctAnswers) correctAnswers = std::make_shared<AnswerList>();
    _result = std::make_unique<SinglePlayerResult>(*questionDO, correctAnswers);
    // The game's end stored the play with its coins, experience and the next
    // question's unlock (this stores it only when that failed, or when the
    // play came without a game). The screen shows what it earned: the coin
    // counter leaves the play's coins out until the coin lands, and the
    // player bar starts from the experience before the play, so that its
    // level-up sequence animates the gain. Built again for the same play, it
    // shows the totals as they stand.
    _earned = _result->recordPlay();
    // An empty value means that no question follows. It decides the button's label and target, and
    // whether enableReveals goes on to the category overlay.
    _next = _result->nextQuestion();

    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN, [this] { leaveTo("SinglePlayer_QuestionSelect"); })},
                          {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
    // Every hold must be released with holdBackCoins(0). Both ends of the count-up do so: flyCoin
    // when the coin lands or has no counter to fly to, countUp when no coin flies.
    if (_earned.coins > 0) TopBar::holdBackCoins(_earned.coins);
    BackgroundUnderlay::showBackground(1);

    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    auto top = AnswerGrid::topFiveAnswers(_result->question().topFive);

    // With 500 experience in total and 40 earned by this play, the bar starts at 460 and
    // updateLevel later brings in the gain. Without a gain it gets no start value.
    _userBar = std::make_shared<UserBar>(
        true, _earned.xp > 0 ? std::optional<std::int32_t>(XPManager::totalXP() - _earned.xp) : std::nullopt);
    _userBarY = TopBar::bounds().bottom();
    // Parked just above the stage edge; _userBarY keeps the resting place that onReady tweens to.
    // The title and the bars are handled the same way.
    _userBar->setY(-_userBar->height());
    addChild(_userBar);

    _title = std::make_shared<quarn::TextField>(0.9f * W, 30 * u, "Our survey said...", "BitmapFont2", 26 * u, 0xFFFFFF,
                                                true, false);
    _title->setAutoScale(true);
    _title->setTouchable(false);
    _titleY = _userBarY + _userBar->height() + 2 * u;
    _title->setPosition(0.05f * W, -_title->height() - 10 * u);
    addChild(_title);

    // Example with u = 1, H = 480 and barsTop = 120: a bar is (480 - 120 - 36 - 8) / 5 - 3 = 60.2
    // high, the last row starts at 120 + 5 * 63.2 + 2 = 438 and its button ends at 474. On a very
    // short stage the 12 * u minimum wins, and the last row may then pass the bottom edge.
    const float barsTop = _titleY + _title->height() + 2 * u;
    const float btnH = 36 * u;
    // Five bars, then one row holding the total bar (left half) and the Next
    // button (right half).
    const float barH = std::max(12 * u, (H - barsTop - btnH - 8 * u) / 5 - 3 * u);
    const float barW = 0.9f * W;
    _barX = 0.05f * W;
    // The two skins, each taken from a throw-away bar of the full size.
    {
        // The first list contains the probe itself, so that bar is drawn as found; the second is
        // empty, so that one is drawn as missed. All real bars share these two skins and therefore
        // pass no textures of their own.
        AnswerPtr probe = std::make_shared<AnswerDO>(1, "", 0);
        S_ResultBar found(probe, AnswerList{probe}, barW, barH, ui::assetTexture("top5_MainCurve"),
                          ui::assetTexture("top5_LeftCurve"), nullptr, nullptr, true);
        _foundSkin = found.cloneSkin();
        S_ResultBar missed(probe, AnswerList{}, barW, barH, ui::assetTexture("themeBtn_LeftCurve"),
                           ui::assetTexture("top5_LeftCurve"), nullptr, nullptr, true);
        _missedSkin = missed.cloneSkin();
    }
    for (std::size_t k = 0; k < top.size(); ++k) {
        auto bar = std::make_shared<S_ResultBar>(top[k], *correctAnswers, barW, barH, nullptr, nullptr, _foundSkin,
                                                 _missedSkin);
        // Bars ignore taps until enableReveals switches the missed ones on, so nothing can be
        // revealed during the count-up.
        bar->enabled = false;
        bar->setPosition(-barW - 10 * u, barsTop + k * (barH + 3 * u));
        addChild(bar);
        _bars.push_back(bar);
    }
    _totalBar = std::make_shared<TotalBar>(barH);
    // The row is placed below five bar slots even when the question has fewer top answers, so the
    // total and the button keep their place.
    const float rowY = barsTop + 5 * (barH + 3 * u) + 2 * u;
    _totalX = W / 2 - 5 * u;
    _totalBar->setPosition(-10 * u, rowY + (btnH - barH) / 2);
    addChild(_totalBar);

    const float btnW = 0.4f * W;
    _nextBtn = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                               ui::assetTexture("curvedButton1_mid"), btnW, btnH,
                                               _next ? "next" : "completed");
    _nextY = rowY;
    // Placed at its final spot but transparent; countUp moves it below the stage before making it
    // visible.
    _nextBtn->setPosition(_barX + barW - btnW, _nextY);
    _nextBtn->setAlpha(0);
    _nextBtn->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) {
        // The first tap removes the listener, so a second tap during the exit cannot hand over a
        // question again.
        _nextBtn->removeEventListeners(zt::Event::TRIGGERED);
        if (_next) {
            // The next question must be handed over before the exit starts, as the game screen
            // takes it from this static.
            SinglePlayer_GameScreen::questionDO = _next;
            leaveTo("SinglePlayer_GameScreen");
        } else {
            leaveTo("SinglePlayer_QuestionSelect");
        }
    });
    addChild(_nextBtn);
}

// Sums the bars that are correct at the time of the call, so answers revealed later count as well.
int SinglePlayer_ResultScreen::foundPoints() const {
    AnswerList found;
    for (const auto& b : _bars)
        if (b->correct) found.push_back(b->answerDO);
    return PlayScore::points(found);
}

// The steps are timed to follow each other: the fifth bar starts at 0.7 + 0.4 = 1.1 s and arrives
// at 1.5 s, when the total bar starts; that arrives at 1.9 s, just before countUp at T = 2.0 s.
// Changing one of these times means checking the others.
void SinglePlayer_ResultScreen::onReady() {
    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    j.tween(_userBar, 0.4, {{zt::TweenProp::Y, _userBarY}}, zt::Transitions::EASE_OUT);
    j.tween(_title, 0.4, {{zt::TweenProp::Y, _titleY}}, zt::Transitions::EASE_OUT_BACK, {}, 0.1);
    for (std::size_t k = 0; k < _bars.size(); ++k)
        j.tween(_bars[k], 0.4, {{zt::TweenProp::X, _barX}}, zt::Transitions::EASE_OUT_BACK, {}, 0.7 + 0.1 * k);
    j.tween(_totalBar, 0.4, {{zt::TweenProp::X, _totalX}}, zt::Transitions::EASE_OUT_BACK, {}, 1.5);
    j.delayedCall([this] { countUp(); }, T, self);
}

void SinglePlayer_ResultScreen::countUp() {
    const float H = static_cast<float>(G::stageHeight);
    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    // Moved below the stage first and made opaque second, so the button never flashes at its
    // resting place.
    _nextBtn->setY(H);
    _nextBtn->setAlpha(1);
    j.tween(_nextBtn, 0.4, {{zt::TweenProp::Y, _nextY}}, zt::Transitions::EASE_OUT);
    // k counts found bars only, so missed ones leave no pause. With bars 0, 2 and 4 found, the
    // steps run at 0, 0.5 and 1.0 s and k ends at 3. The stars then start at 1.5, 1.6 and 1.7 s,
    // the coin at 2.4 s, and the level update at 2.5 s, after the last star has arrived at 2.3 s.
    int running = 0, k = 0;
    for (auto& bar : _bars) {
        if (!bar->correct) continue;
        running = PlayScore::add(running, bar->answerDO->score);
        // The raw pointer stays valid because _bars keeps the bar until purge, and the pending
        // calls are dropped with the screen. The running total is captured by value, so each step
        // shows its own sum.
        S_ResultBar* b = bar.get();
        j.delayedCall(
            [this, b, running] {
                _totalBar->changeScore(running);
                b->markAsCorrect();
                SoundManager::playSFX("Correct_Answer_Correct_Answer");
            },
            0.5 * k, self);
        ++k;
    }
    for (auto& bar : _bars)
        if (bar->correct) flyStar(*bar, 0.5 * k);
    if (k > 0) j.delayedCall([this] { _userBar->updateLevel(); }, 0.5 * k + 1, self);
    // The coin flies only when the found answers are worth points. Otherwise coins still held back
    // are released at once, and the reveals open without waiting.
    if (foundPoints() > 0) {
        j.delayedCall([this] { flyCoin(); }, 0.8 * k, self);
    } else {
        if (_earned.coins > 0) TopBar::holdBackCoins(0);
        enableReveals();
    }
}

void SinglePlayer_ResultScreen::flyStar(const S_ResultBar& bar, double delay) {
    const float u = static_cast<float>(G::scaleFactor);
    auto star = ui::makeImage(ui::assetTexture("star"));
    // A star without height would divide by zero, so it counts as square.
    const float aspect = star->height() > 0 ? star->width() / star->height() : 1;
    star->setHeight(bar.height());
    star->setWidth(bar.height() * aspect);
    // The pivot is in unscaled units, hence the division by the scale: a 100 wide image shown at
    // scale 0.5 has width 50, and 50 / 0.5 / 2 gives 50, its middle. This has to happen before
    // setScale(0) below, which would make the divisor zero.
    star->setPivot(star->width() / star->scaleX() / 2, star->height() / star->scaleY() / 2);
    star->setPosition(_barX + bar.width() - 8 * u - star->width() / 2, bar.y() + bar.height() / 2);
    const float sx = star->scaleX(), sy = star->scaleY();
    star->setScale(0);
    addChild(star);
    // Counts the found bars above this one and delays the star by 0.1 s for each, so that stars
    // started together leave one after the other. A single reveal below two found bars thus waits
    // 0.2 s.
    int index = 0;
    for (const auto& b : _bars) {
        if (b.get() == &bar) break;
        if (b->correct) ++index;
    }
    auto& j = zt::Juggler::main();
    const double start = delay + 0.1 * index;
    const float tx = _userBar->x() + _userBar->width() / 2, ty = _userBar->y() + _userBar->height() * 0.75f;
    j.tween(star, 0.2, {{zt::TweenProp::SCALE_X, sx}, {zt::TweenProp::SCALE_Y, sy}}, zt::Transitions::EASE_OUT, {},
            start);
    // The screen holds the star as a child, so the callback needs only the raw pointer to remove
    // and dispose of it after the flight. The flight begins at start + 0.2, when the growing has
    // ended.
    zt::Image* raw = star.get();
    j.tween(star, 0.4, {{zt::TweenProp::X, tx}, {zt::TweenProp::Y, ty}}, zt::Transitions::EASE_IN_OUT,
            [this, raw] { removeChild(raw, true); }, start + 0.2);
}

void SinglePlayer_ResultScreen::flyCoin() {
    const float u = static_cast<float>(G::scaleFactor);
    auto* bar = TopBar::instance();
    auto* counter = bar ? dynamic_cast<zt::DisplayObjectContainer*>(bar->getChildByName(TopBar::COINS_BTN)) : nullptr;
    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    // Without a counter there is nothing to fly to, but the two effects of a landing must still
    // happen: the balance is shown in full and the reveals open.
    if (!counter) {
        TopBar::holdBackCoins(0);
        enableReveals();
        return;
    }
    _coin = ui::makeImage(ui::assetTexture("coin"));
    const float h = _totalBar->height(), aspect = _coin->height() > 0 ? _coin->width() / _coin->height() : 1;
    _coin->setHeight(h);
    _coin->setWidth(h * aspect);
    _coin->setPivot(_coin->width() / _coin->scaleX() / 2, _coin->height() / _coin->scaleY() / 2);
    // The coin will be a child of the counter, so its start beside the total bar is converted from
    // this screen's coordinates through the stage's into the counter's.
    const zt::Point from = counter->globalToLocal(
        localToGlobal({_totalX - 25 * u - _coin->width() / 2, _totalBar->y() + h / 2}));
    _coin->setPosition(from.x, from.y);
    const float sx = _coin->scaleX(), sy = _coin->scaleY();
    _coin->setScale(0);
    // The target is the counter's own middle: taken before the coin joins
    // it, as the coin far away would stretch its bounds towards the screen.
    const zt::Rect cb = counter->getBounds(counter);
    // From here the coin belongs to the top bar's tree and not to this screen's, which is why
    // purge has to remove it separately.
    counter->addChild(_coin);
    j.tween(_coin, 0.2, {{zt::TweenProp::SCALE_X, sx}, {zt::TweenProp::SCALE_Y, sy}}, zt::Transitions::EASE_OUT);
    j.delayedCall(
        [this, cb] {
            SoundManager::playSFX("moneyWin");
            if (_coin)
                zt::Juggler::main().tween(_coin, 0.5,
                                          {{zt::TweenProp::X, cb.x + cb.width / 2}, {zt::TweenProp::Y, cb.y + cb.height / 2}},
                                          zt::Transitions::EASE_OUT);
        },
        0.2, self);
    // 0.7 s is the 0.2 s of growing plus the 0.5 s of flight, so the balance changes as the coin
    // arrives.
    j.delayedCall(
        [this] {
            if (_coin) _coin->removeFromParent(true);
            _coin.reset();
            TopBar::holdBackCoins(0);  // the counter shows the new balance
            enableReveals();
        },
        0.7, self);
}

void SinglePlayer_ResultScreen::enableReveals() {
    // A second run would add another listener to each bar, and one tap would then reach onReveal
    // twice.
    if (_revealsEnabled) return;
    _revealsEnabled = true;
    for (auto& bar : _bars) {
        bar->enabled = !bar->correct;
        bar->addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) { onReveal(e.dataAs<AnswerPtr>()); });
    }
    if (_next) return;
    // The category overlay waits for a running level-up animation to report its end. The listener
    // removes itself, so a later level-up caused by a reveal does not come back here.
    if (_userBar->isLevelingUp) {
        _levelListener = listenTo(*_userBar, "complete", [this](zt::Event&) {
            _userBar->removeEventListener(_levelListener);
            _levelListener = 0;
            showCategoryComplete();
        });
    } else {
        showCategoryComplete();
    }
}

void SinglePlayer_ResultScreen::showCategoryComplete() {
    if (_overlayShown || _exit.leaving()) return;
    // Set before the category is looked up, so a missing category is traced once and not tried
    // again.
    _overlayShown = true;
    auto theme = ThemeManager::getThemeByID(_result->question().themeID);
    if (!theme) {
        ZT_TRACE("SinglePlayer_ResultScreen.showCategoryComplete", "the played category is not in the content");
        return;
    }
    ThemeCompleteScreen::show("Completed Category!", *theme);
}

void SinglePlayer_ResultScreen::onReveal(const AnswerPtr& answer) {
    if (!_revealsEnabled || _exit.leaving() || !answer) return;
    // Compares pointers, not texts or ranks: the event must carry the very answer object that the
    // bar was built with.
    auto it = std::find_if(_bars.begin(), _bars.end(), [&](const auto& b) { return b->answerDO == answer; });
    if (it == _bars.end() || (*it)->correct) return;
    auto outcome = _result->reveal(answer, G::iOS);
    // The bar is left untouched and enabled, so the player can tap it again after getting coins.
    if (outcome.result == SinglePlayerResult::Reveal::NotEnoughCoins) {
        AnalyticsManager::trackEvent(AnalyticsManager::SPEND_COINS, "RevealAnswer_NotEnoughCoins",
                                     G::REVEAL_ANSWER_MAX_COST);
        BuyCoinsScreen::show("Buy Coins", "You need at least " + std::to_string(G::REVEAL_ANSWER_MAX_COST) +
                                              " coins to reveal this answer.");
        return;
    }
    if (outcome.result != SinglePlayerResult::Reveal::Revealed) return;
    AnalyticsManager::trackEvent(AnalyticsManager::SPEND_COINS,
                                 G::iOS ? "RevealAnswer_SpentCoins__" + std::to_string(answer->rank)
                                        : "RevealAnswer_Free",
                                 outcome.price);
    SoundManager::playSFX("moneySpend");
    // A free reveal leaves the balance as it was, so the counter is refreshed only after a
    // payment.
    if (outcome.price > 0) TopBar::refresh();
    auto& bar = *it;
    // The bar is rebuilt and marked before the total is computed, because foundPoints reads the
    // correct flags. Disabling it afterwards keeps it from being bought twice.
    bar->rebuild(*correctAnswers, nullptr, nullptr, _foundSkin, _missedSkin);
    bar->markAsCorrect();
    bar->enabled = false;
    _totalBar->changeScore(foundPoints());
    flyStar(*bar, 0);
    _userBar->updateLevel();
    // The bonus arrives on top of the reveal's price, so the counter needs its own refresh here,
    // even after a free reveal.
    if (outcome.bonusPaid) {
        TopBar::refresh();
        Top5AnsweredScreen::show("Well Done!", "Reward:", PlayScore::ALL_FIVE_BONUS_COINS, 3);
    }
}

void SinglePlayer_ResultScreen::leaveTo(const std::string& screen) {
    // When the exit does not begin, nothing below may run, or the leaving animation would be
    // started over.
    if (!_exit.begin(screen)) return;
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    auto& j = zt::Juggler::main();
    j.tween(_title, 0.6, {{zt::TweenProp::Y, -_title->height() - 20}}, zt::Transitions::EASE_OUT);
    for (std::size_t k = 0; k < _bars.size(); ++k) {
        // An entry tween still running would pull the bar's x towards _barX while the new tween
        // pushes it out, so it is removed first. The same holds for the total bar, the button and
        // the player bar.
        j.removeTweens(_bars[k].get());
        j.tween(_bars[k], 0.4, {{zt::TweenProp::X, -W}}, zt::Transitions::EASE_OUT, {}, 0.1 * k);
    }
    j.removeTweens(_totalBar.get());
    j.tween(_totalBar, 0.4, {{zt::TweenProp::X, -10.f}}, zt::Transitions::EASE_OUT, {}, 0.5);
    j.removeTweens(_nextBtn.get());
    j.tween(_nextBtn, 0.4, {{zt::TweenProp::Y, H}}, zt::Transitions::EASE_OUT);
    j.removeTweens(_userBar.get());
    j.tween(_userBar, 0.3, {{zt::TweenProp::Y, -_userBar->height()}}, zt::Transitions::EASE_OUT, {}, 0.1);
    _exit.switchAfter(0.7, [] { LevelUpScreen::hide(); });
}

void SinglePlayer_ResultScreen::purge(zt::Event* e) {
    // The platform drops the screen's tweens, delayed calls and its listener
    // on the user bar as it leaves the stage.
    if (_coin) {
        // A coin in flight hangs in the top bar, where removeChildren below does not reach it; it
        // would stay there after the screen is gone.
        _coin->removeFromParent(true);
        _coin.reset();
    }
    _levelListener = 0;
    removeChildren(0, -1, true);
    _bars.clear();
    _totalBar.reset();
    _nextBtn.reset();
    _userBar.reset();
    _title.reset();
    _foundSkin.reset();
    _missedSkin.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
