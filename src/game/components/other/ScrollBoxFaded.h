#pragma once
// A scroll list whose content fades out at its top and bottom edges while
// more of it lies beyond them: two strips of the background behind the edges,
// laid over the list, opaque at the outer edge and clear at the inner one.
#include <memory>
#include <string>

#include "components/other/FadeStrips.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class ScrollBoxFaded : public quarn::StateGpu {
public:
    // The box takes the strip textures and releases them when it leaves.
    ScrollBoxFaded(float w, float h, zt::Texture::Ptr topFaderTex = nullptr, zt::Texture::Ptr bottomFaderTex = nullptr);

    // A listener for the inner container's own notices (ScrollContainer::SCROLL,
    // SCROLL_START, SCROLL_COMPLETE).
    zt::ListenerId addScrollListener(const std::string& type, zt::Listener fn);
    void addItem(std::shared_ptr<zt::DisplayObject> child) { _scroller->addItem(std::move(child)); }
    void scrollToPosition(float horizontal, float vertical, float animationDuration = 0) {
        _scroller->scrollToPosition(horizontal, vertical, animationDuration);
    }

    float horizontalScrollPosition() const { return _scroller->horizontalScrollPosition(); }
    float verticalScrollPosition() const { return _scroller->verticalScrollPosition(); }
    float minVerticalScrollPosition() const { return _scroller->minVerticalScrollPosition(); }
    float minHorizontalScrollPosition() const { return _scroller->minHorizontalScrollPosition(); }
    float maxVerticalScrollPosition() const { return _scroller->maxVerticalScrollPosition(); }
    float maxHorizontalScrollPosition() const { return _scroller->maxHorizontalScrollPosition(); }

    zt::ScrollContainer& scroller() { return *_scroller; }
    // The strips (none when the box was made without that texture).
    const std::shared_ptr<zt::Image>& topStrip() const { return _strips.top(); }
    const std::shared_ptr<zt::Image>& bottomStrip() const { return _strips.bottom(); }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    std::shared_ptr<zt::ScrollContainer> _scroller;
    FadeStrips _strips;
    zt::ListenerId _scrollListener = 0;
};

}  // namespace zt::game
