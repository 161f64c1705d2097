/*
 * Creates all pages up front, stacked in the same place, and lets one button walk through them.
 * The constructor lays out header, panel, pages, tracker and button from the stage size; from then
 * on onNext() drives the popup. The length of _stack is the state the rest follows: currentPage()
 * is computed from it, and the tracker's dot from currentPage(). purge() detaches the button's
 * listener and releases the header before the base class cleans up.
 */
#include "components/popups/IntroPopup.h"

#include <algorithm>
#include <string>

#include "G.h"
#include "components/other/AssetTexture.h"
#include "components/overlays/IntroScreen.h"
#include "managers/AnalyticsManager.h"
#include "platform/anim/Juggler.h"
#include "quarn/text/TextField.h"

namespace zt::game {

const char* IntroPopup::pageText(int page) {
    static const char* texts[PAGE_COUNT] = {
        "We asked 100 people...",
        "Can you guess the top 5 answers given?",
        "Guess correctly and level up through the ranks earning coins",
        "Beat your friends by levelling up first",
        "Our survey said ... contribute to our global survey",
        "Invite friends to play against you in our all new multiplayer round",
        "Let's play Zentorra. Good luck!",
    };
    // Pages count from 1 and the array from 0, so page 7 reads texts[6]; 0 or 8 gives an empty
    // string instead of reading outside the array.
    return page >= 1 && page <= PAGE_COUNT ? texts[page - 1] : "";
}

IntroPopup::IntroPopup() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Intro_Opened");
    const float sf = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);

    _header.build(*this, "", [] { IntroScreen::hide(); });
    const float strip = _header.stripHeight();

    // The panel keeps a 15-unit margin above the stage's bottom edge.
    const float panelTop = strip + 25 * sf;
    _panel = std::make_shared<Panel1>(0.9f * W, std::max(1.f, H - panelTop - 15 * sf));
    _panel->setPosition(0.05f * W, panelTop);
    addChild(_panel);

    const zt::Rect cb = _panel->contentBounds();
    const float cx = _panel->x() + 11 * sf, cw = _panel->panelWidth() - 22 * sf;
    const float cy = _panel->y() + cb.y, ch = cb.height;
    // The content height is split 50/30/20 between picture, text and controls; a change to one
    // share must be balanced in the others.
    const float picH = 0.5f * ch, textTop = cy + picH, textH = 0.3f * ch, ctrlTop = textTop + textH,
                ctrlH = 0.2f * ch;

    for (int n = 1; n <= PAGE_COUNT; ++n) {
        auto page = std::make_shared<zt::Sprite>();
        auto img = std::make_shared<zt::Image>(ui::assetTexture("intro" + std::to_string(n)));
        img->setSmoothing(zt::TextureSmoothing::TRILINEAR);
        const float tw = img->width(), th = img->height();
        if (tw > 0 && th > 0) {
            // Fits the picture to 94% of the width, then to the height if it is still too tall.
            // With cw 500, picH 200 and a 940x600 texture, s is first 0.5, which gives a height of
            // 300, so it becomes 200/600. The size check above avoids a division by zero.
            float s = 0.94f * cw / tw;
            if (th * s > picH) s = picH / th;
            img->setScale(s);
        }
        img->setPosition(cx + (cw - img->width()) / 2, cy);
        page->addChild(img);
        auto text = std::make_shared<quarn::TextField>(0.94f * cw, 0.9f * textH, pageText(n), "BitmapFont1", 30 * sf,
                                                       0xFFFFFF, false, true);
        text->setHAlign(zt::HAlign::CENTER);
        text->setVAlign(zt::VAlign::CENTER);
        // Wrapped lines that would not fit the box shrink rather than being cut.
        text->setAutoScale(true);
        text->setPosition(cx + 0.03f * cw, textTop + 0.1f * textH);
        text->setTouchable(false);
        page->addChild(text);
        page->setVisible(n == 1);
        addChild(page);
        _pages.push_back(page);
    }
    // Pushed in reverse so that page 1 ends up at the back, where onNext() pops. The pointers do
    // not own the sprites; _pages keeps them alive.
    for (int n = PAGE_COUNT; n >= 1; --n) _stack.push_back(_pages[n - 1].get());

    _tracker = std::make_shared<PositionTracker>(PAGE_COUNT, 10 * sf);
    const float half = 0.5f * cw - 40 * sf;
    if (_tracker->width() > 0) {
        float s = half / _tracker->width();
        if (_tracker->height() * s > ctrlH) s = ctrlH / _tracker->height();
        _tracker->setScale(s);
    }
    _tracker->setPosition(cx + 20 * sf, ctrlTop + (ctrlH - _tracker->height()) / 2);
    addChild(_tracker);

    // "Next" is 50 units high, less when the control row is lower than that.
    const float nextH = std::min(50 * sf, ctrlH);
    _next = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"), ui::assetTexture("curvedButton1_mid"),
                                            half, nextH, "Next");
    _next->setPosition(cx + cw - 20 * sf - half, ctrlTop + (ctrlH - nextH) / 2);
    addChild(_next);
    _nextListener = _next->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { onNext(); });
}

void IntroPopup::onNext() {
    if (!_nextEnabled) return;
    // Blocks further taps until the fade-out's callback sets it again, so two fades never overlap.
    // On the last page it stays false, because the screen is being hidden.
    _nextEnabled = false;
    if (_stack.size() <= 1) {
        IntroScreen::hide();
        return;
    }
    zt::Sprite* shown = _stack.back();
    _stack.pop_back();
    zt::Sprite* following = _stack.back();
    // Must come after the pop: with 7 pages the first tap leaves 6 on the stack, currentPage() is
    // 7 - 6 + 1 = 2, and the tracker, which counts from 0, gets 1.
    _tracker->change(currentPage() - 1);
    auto& j = zt::Juggler::main();
    auto shownPtr = std::static_pointer_cast<zt::Sprite>(shown->shared_from_this());
    auto followingPtr = std::static_pointer_cast<zt::Sprite>(following->shared_from_this());
    j.tween(shownPtr, FADE_SECONDS, {{zt::TweenProp::ALPHA, 0.f}}, &zt::Transitions::linear, [this, shown] {
        shown->setVisible(false);
        _nextEnabled = true;
    });
    // Alpha goes to 0 before the page is made visible, so it does not appear at full strength
    // ahead of its fade-in.
    following->setAlpha(0);
    following->setVisible(true);
    j.tween(followingPtr, FADE_SECONDS, {{zt::TweenProp::ALPHA, 1.f}});
}

void IntroPopup::purge(zt::Event* e) {
    if (_next && _nextListener) _next->removeEventListener(_nextListener);
    _nextListener = 0;
    _header.release();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
