#pragma once
// The introduction's content: the header with its close button, a framed
// panel with seven pages (a picture and one line each), the page dots and
// "Next". Next cross-fades to the following page; on the last page it closes.
#include <memory>
#include <vector>

#include "components/overlays/SlideDownHeader.h"
#include "components/btns/CurvedButton1.h"
#include "components/panels/Panel1.h"
#include "components/popups/PositionTracker.h"
#include "platform/display/Sprite.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class IntroPopup : public quarn::StateGpu {
public:
    static constexpr int PAGE_COUNT = 7;
    static constexpr double FADE_SECONDS = 0.45;
    static const char* pageText(int page);  // page from 1

    IntroPopup();
    void purge(zt::Event* e) override;

    // The page shown now, from 1.
    int currentPage() const { return PAGE_COUNT - static_cast<int>(_stack.size()) + 1; }
    bool nextEnabled() const { return _nextEnabled; }
    CurvedButton1* nextButton() const { return _next.get(); }
    PositionTracker* tracker() const { return _tracker.get(); }
    Panel1* panel() const { return _panel.get(); }
    const SlideDownHeader& header() const { return _header; }
    zt::Sprite* page(int n) const { return _pages[n - 1].get(); }

private:
    void onNext();

    SlideDownHeader _header;
    std::shared_ptr<Panel1> _panel;
    std::vector<std::shared_ptr<zt::Sprite>> _pages;
    // The pages still to come; the back is the page shown.
    std::vector<zt::Sprite*> _stack;
    std::shared_ptr<PositionTracker> _tracker;
    std::shared_ptr<CurvedButton1> _next;
    zt::ListenerId _nextListener = 0;
    bool _nextEnabled = true;
};

}  // namespace zt::game
