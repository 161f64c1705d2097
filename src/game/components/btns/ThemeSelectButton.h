#pragma once
// A row of the category list: the category's title, its progress bar and
// the count of stars gained out of the stars possible. Its pieces exist only
// while it is drawn (the list draws the rows in its visible window); its
// height stays the same either way.
#include <memory>

#include "components/other/PressableRow.h"
#include "dataObjects/ThemeDO.h"
#include "platform/display/Texture.h"

namespace zt::game {

class ThemeSelectButton : public PressableRow {
public:
    ThemeSelectButton(ThemeDO themeDO, float w, float h, zt::Texture::Ptr curveTex, zt::Texture::Ptr stretcherTex,
                      zt::Texture::Ptr iconTex, zt::Texture::Ptr progBarTex, bool btnDraw);

    // True draws the missing pieces (reading the star figures anew); false
    // hides the row and frees them.
    void setDrawn(bool drawn);
    bool drawn() const { return _drawn; }
    float rowHeight() const { return _h; }
    const ThemeDO& themeDO() const { return _themeDO; }
    // The count text shown ("7/25"); empty while undrawn.
    const std::string& countText() const { return _countText; }

    void purge(zt::Event* e) override;

protected:
    std::any triggerData() const override { return _themeDO; }
    void onReady() override;

private:
    void draw();
    void clear();

    ThemeDO _themeDO;
    float _w, _h;
    zt::Texture::Ptr _curve, _stretcher, _icon, _progBar;
    std::string _countText;
    bool _drawn = false;
};

}  // namespace zt::game
