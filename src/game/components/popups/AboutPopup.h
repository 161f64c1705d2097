#pragma once
// The panel of the about overlay: the game's title, the two-line notice of
// whose mark the name is with the licensor's logos, and the maker's notice
// with the support address and the maker's logo. Built whole in its
// constructor, anew for every showing.
#include <memory>
#include <string>

#include "components/overlays/SlideDownHeader.h"
#include "components/panels/Panel1.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class AboutPopup : public quarn::StateGpu {
public:
    AboutPopup();

    // The two notices' texts (two lines each).
    static std::string licensorNotice();
    static std::string makerNotice();

    zt::Image* strip() const { return _header.strip(); }
    zt::DisplayObject* closeButton() const { return _header.closeButton(); }
    Panel1* panel() const { return _panel.get(); }
    zt::Sprite* holder() const { return _holder.get(); }
    zt::Quad* sizer() const { return _sizer.get(); }
    quarn::TextField* title() const { return _title.get(); }
    quarn::TextField* licensorText() const { return _licensor.get(); }
    zt::Image* licensorLogos() const { return _licensorLogos.get(); }
    quarn::TextField* makerText() const { return _maker.get(); }
    zt::Image* makerLogo() const { return _makerLogo.get(); }

    void purge(zt::Event* e) override;

private:
    SlideDownHeader _header;
    std::shared_ptr<Panel1> _panel;
    std::shared_ptr<zt::Sprite> _holder;
    std::shared_ptr<zt::Quad> _sizer;
    std::shared_ptr<quarn::TextField> _title, _licensor, _maker;
    std::shared_ptr<zt::Image> _licensorLogos, _makerLogo;
};

}  // namespace zt::game
