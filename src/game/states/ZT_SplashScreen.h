#pragma once
// The splash on the native display list, shown while the managers start and
// before the GPU stage is in use: the stage-lights picture with its top and
// bottom rows stretched to the screen's edges, the product logo, the
// licensor's logo in its band and the legal notice fitted to its box.
#include <memory>

#include "platform/display/Image.h"
#include "quarn/core/State.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class ZT_SplashScreen : public quarn::State {
public:
    ZT_SplashScreen();
    void purge(zt::Event* e) override;

    // The two lines of the legal notice.
    static constexpr const char* NOTICE =
        "Zentorra \xC2\xA9 2026 Pivlo. All rights reserved.\nQuiz format licensed from Kestovar.";
    // The notice never shrinks below this size, so the fitting always ends.
    static constexpr float MIN_NOTICE_SIZE = 6;

    zt::Image* background() const { return _bg.get(); }
    zt::Image* topStrip() const { return _top.get(); }
    zt::Image* bottomStrip() const { return _bottom.get(); }
    zt::Image* productLogo() const { return _ztLogo.get(); }
    zt::Image* licensorLogo() const { return _kestovarLogo.get(); }
    zt::DisplayObject* logoBand() const { return _band.get(); }
    quarn::TextField* notice() const { return _notice.get(); }

    // Shrinks a field's font a point at a time until its text fits the box
    // (whole pixels), stopping at `minSize`.
    static void fitText(zt::TextField& field, float minSize);

private:
    std::shared_ptr<zt::Image> _bg, _top, _bottom, _ztLogo, _kestovarLogo;
    std::shared_ptr<zt::DisplayObject> _band;
    std::shared_ptr<quarn::TextField> _notice;
};

}  // namespace zt::game
