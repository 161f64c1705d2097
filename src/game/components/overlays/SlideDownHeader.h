#pragma once
// The header strip every slide-down popup starts with: the top bar's
// background across the stage, the close button at its right and an
// optional title centred between two close-button widths.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class SlideDownHeader {
public:
    enum class TitleAlign { BelowStrip, Centred };

    // Reference height of the strip (times the layout scale).
    static constexpr float MAX_HEIGHT = 55;

    SlideDownHeader() = default;
    // Adds the strip, the close button (its tap runs `onClose`) and, when
    // `title` is not empty, the title to `popup`.
    void build(zt::DisplayObjectContainer& popup, const std::string& title, std::function<void()> onClose,
               TitleAlign align = TitleAlign::BelowStrip);
    // Detaches the close handler (the popup's removal).
    void release();

    float stripHeight() const;
    zt::Image* strip() const { return _strip.get(); }
    zt::DisplayObject* closeButton() const { return _close.get(); }
    quarn::TextField* title() const { return _title.get(); }

    // The close button of the top bar's factory; a plain icon button until
    // the top bar offers its own.
    static std::shared_ptr<zt::DisplayObject> makeCloseButton();

private:
    std::shared_ptr<zt::Image> _strip;
    std::shared_ptr<zt::DisplayObject> _close;
    std::shared_ptr<quarn::TextField> _title;
    std::shared_ptr<zt::DisplayObject> _titleGlow;
    zt::ListenerId _closeListener = 0;
};

}  // namespace zt::game
