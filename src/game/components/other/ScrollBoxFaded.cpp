/*
 * Wraps a scroll container that moves only vertically and lays a fade strip over each end of it. A
 * scroll event from the container leads to updateStrips, which passes the position to the rules in
 * ListWindow to choose which strips show. Listening begins in onReady and ends in purge, which
 * also takes the strips away. Either strip may be null, so the methods here test it before use.
 */
#include "components/other/ScrollBoxFaded.h"

#include "components/btns/PreRender.h"
#include "components/other/ListWindow.h"
#include "platform/display/Seams.h"

namespace zt::game {
// Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
std::shared_ptr<zt::Image> ScrollBoxFaded::fadeStrip(const zt::Texture::Ptr& tex, float w, bool opaqueTop) {
    if (!tex) return nullptr;
    auto image = ui::makeImage(tex);
    image->setWidth(w);
    image->setTouchable(false);
    image->setVertexAlpha(0, opaqueTop ? 1.f : 0.f);
    image->setVertexAlpha(1, opaqueTop ? 1.f : 0.f);
    image->setVertexAlpha(2, opaqueTop ? 0.f : 1.f);
    image->setVertexAlpha(3, opaqueTop ? 0.f : 1.f);
    return image;
}

ScrollBoxFaded::ScrollBoxFaded(float w, float h, zt::Texture::Ptr topFaderTex, zt::Texture::Ptr bottomFaderTex) {
    _scroller = std::make_shared<zt::ScrollContainer>(w, h);
    _scroller->setHorizontalPolicy(zt::ScrollContainer::Policy::OFF);
    addChild(_scroller);
    // The strips reach a pixel past the list's ends: the list's clip and a
    // strip's edge round to pixels differently, which left a line of the
    // rows showing beyond the strip.
    _top = fadeStrip(topFaderTex, w, true);
    if (_top) {
        zt::seams::spanY(*_top, -1, _top->height());
        addChild(_top);
    }
    _bottom = fadeStrip(bottomFaderTex, w, false);
    if (_bottom) {
        // With h = 300 and a strip 40 high, it runs from 260 to 301, while a top strip of that
        // height runs from -1 to 40.
        zt::seams::spanY(*_bottom, h - _bottom->height(), h + 1);
        addChild(_bottom);
    }
}

zt::ListenerId ScrollBoxFaded::addScrollListener(const std::string& type, zt::Listener fn) {
    // Passing `this` as the owner lets purge drop these listeners together, even when the caller
    // never removes its own.
    return _scroller->addEventListener(type, std::move(fn), this);
}

void ScrollBoxFaded::onReady() {
    _scrollListener = _scroller->addEventListener(zt::ScrollContainer::SCROLL, [this](zt::Event&) { updateStrips(); });
}

void ScrollBoxFaded::updateStrips() {
    const float pos = verticalScrollPosition();
    if (_top) _top->setVisible(ListWindow::topStripVisible(pos));
    if (_bottom) _bottom->setVisible(ListWindow::bottomStripVisible(pos, maxVerticalScrollPosition()));
}

void ScrollBoxFaded::purge(zt::Event* e) {
    // This listener was added without an owner, so removeEventListenersOf(this) is not relied on
    // for it; it goes by its id.
    if (_scrollListener) _scroller->removeEventListener(_scrollListener);
    _scrollListener = 0;
    _scroller->removeEventListenersOf(this);
    if (_top) removeChild(_top.get(), true);
    if (_bottom) removeChild(_bottom.get(), true);
    _top.reset();
    _bottom.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
