#pragma once
// The capsule action button of every screen and popup: a label, an optional
// left icon and count badge, pre-rendered once, with a faint sheen that
// sweeps across it every two to four seconds for as long as it lives.
#include <memory>
#include <string>

#include "components/btns/PreRender.h"
#include "platform/display/Button.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class CurvedButton1 : public zt::Button {
public:
    CurvedButton1(const zt::Texture::Ptr& curveTex, const zt::Texture::Ptr& midTex, float w, float h,
                  const std::string& text = "", const zt::Texture::Ptr& leftIconTex = nullptr, int badgeCount = 0);
    ~CurvedButton1() override;

    // Replaces the count badge; 0 removes it.
    void setBadgeCount(int count);
    int badgeCount() const { return _badgeCount; }

    zt::Image* sheen() const { return _sheen.get(); }
    zt::Image* badge() const { return _badge.get(); }
    quarn::TextField* badgeText() const { return _badgeText.get(); }

    // The pieces of a build, for layout checks.
    struct Layout {
        ui::Capsule capsule;
        zt::Rect label;         // the label box
        zt::Rect icon;          // empty without icon
    };
    static Layout layout(float w, float h, const zt::Texture::Ptr& curveTex, const zt::Texture::Ptr& midTex,
                         bool withIcon);

private:
    CurvedButton1(const ui::UpDown& pictures, int badgeCount);
    static ui::UpDown draw(const zt::Texture::Ptr& curveTex, const zt::Texture::Ptr& midTex, float w, float h,
                           const std::string& text, const zt::Texture::Ptr& leftIconTex);
    void startSheen();
    void sweep();

    std::shared_ptr<zt::Image> _sheen, _badge;
    std::shared_ptr<quarn::TextField> _badgeText;
    int _badgeCount = 0;
};

}  // namespace zt::game
