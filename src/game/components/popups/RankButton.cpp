/*
 * Assembles one list row from textures that are looked up once and kept, while the images made
 * from them come and go with the row's visibility. The constructor and setRowVisible(true) both go
 * through build(), which creates just the pieces that are null or empty; freePieces() resets them
 * so that the next build() makes them again. The label and the friends' data survive hiding.
 */
#include "components/popups/RankButton.h"

#include <cmath>
#include <string>

#include "G.h"
#include "Themes.h"
#include "components/other/AssetTexture.h"
#include "embedded/EmbeddedPictures.h"
#include "platform/display/Seams.h"

namespace zt::game {

RankButton::RankButton(const LevelDO& levelDO, float maxWidth, float maxHeight, std::vector<FB_PlayerDO> fbFriends,
                       bool isMyLevel)
    : _level(levelDO), _w(maxWidth), _h(maxHeight), _friends(std::move(fbFriends)), _isMyLevel(isMyLevel) {
    setTouchable(false);
    _iconTex = EmbeddedPictures::texture("rankIcon_" + std::to_string(_level.level));
    if (!_iconTex) _iconTex = ui::assetTexture("avatarDefault");
    const char* look = _isMyLevel ? "rankBtn2_" : "rankBtn1_";
    _rightTex = ui::assetTexture(std::string(look) + "rightCurve");
    _stretchTex = ui::assetTexture(std::string(look) + "stretcher");
    build();
}

void RankButton::setRowVisible(bool shown) {
    // Repeated calls with the same state cost nothing, so a caller may run this for every row on
    // each scroll step.
    if (shown == visible()) return;
    setVisible(shown);
    if (shown) build();
    else freePieces();
}

void RankButton::build() {
    const float sf = static_cast<float>(G::scaleFactor);
    if (!_icon) {
        _icon = std::make_shared<zt::Image>(_iconTex);
        _icon->setSmoothing(zt::TextureSmoothing::TRILINEAR);
        if (_icon->height() > 0) _icon->setScale(_h / _icon->height());
    }
    if (!_rightEnd) {
        _rightEnd = std::make_shared<zt::Image>(_rightTex);
        if (_rightEnd->height() > 0) _rightEnd->setScale(_h / _rightEnd->height());
        // Placed after scaling, because the scaled width decides where the curve must start to end
        // exactly at _w.
        _rightEnd->setX(_w - _rightEnd->width());
    }
    if (!_stretcher) {
        _stretcher = std::make_shared<zt::Image>(_stretchTex);
        _stretcher->setSmoothing(zt::TextureSmoothing::NONE);
        _stretcher->setHeight(_h);
        const float endX = _rightEnd->x(), endW = _rightEnd->width();
        // The band starts under the middle of the icon, which is drawn over it, and meets the
        // curve at endX. The icon and the right end must therefore exist before this step.
        zt::seams::joinX({zt::seams::stretched(_stretcher.get()), _rightEnd.get()},
                         {_icon->width() / 2, endX, endX + endW});
    }
    // Back to front: stretcher, right end, icon, label, pictures.
    removeChildren();
    // The surviving label is still a child when a row is shown again, so the children are cleared
    // and added afresh to restore the drawing order.
    addChild(_stretcher);
    addChild(_rightEnd);
    addChild(_icon);
    if (!_label) {
        _label = std::make_shared<quarn::TextField>(10, std::max(1.f, _h - 8 * sf),
                                                    std::to_string(_level.level) + ". " + _level.name, "BitmapFont1",
                                                    22 * sf, 0xFFFFFF, true, false);
        _label->setHAlign(zt::HAlign::LEFT);
        _label->setAutoSize(zt::TextAutoSize::HORIZONTAL);
        _label->setTouchable(false);
        _label->setPosition(_icon->width() + 5 * sf, 8 * sf);
    }
    addChild(_label);

    if (!_friends.empty() && _pictures.empty()) {
        const float s = 0.7f * _h;
        const float labelRight = _label->x() + _label->width();
        // Space left for pictures after a 25-unit right margin and a 10-unit gap to the label.
        // With sf 1, _w 400, _h 50 and the label ending at 200, s is 35 and room 165, so k =
        // floor(165 / 40) = 4. Friends beyond k get no picture.
        const float room = _w - 25 * sf - labelRight - 10 * sf;
        const int k = room > 0 ? static_cast<int>(std::floor(room / (s + 5 * sf))) : 0;
        for (int i = 0; i < k && i < static_cast<int>(_friends.size()); ++i) {
            auto pic = std::make_shared<FB_ImageLoader>(s, Themes::fbBorderTheme, _friends[i].picture_url);
            // Counts leftwards from the right margin: in the same example the first picture is at
            // x 340 and the second at 300.
            pic->setPosition(_w - 25 * sf - (i + 1) * s - i * 5 * sf, (_h - s) / 2);
            pic->addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { flatten(); });
            addChild(pic);
            _pictures.push_back(pic);
        }
    }
}

void RankButton::freePieces() {
    // Undoes the flatten() that a loaded picture triggers, before the pieces under it are taken
    // away.
    unflatten();
    for (auto* piece : {static_cast<zt::DisplayObject*>(_icon.get()), static_cast<zt::DisplayObject*>(_rightEnd.get()),
                        static_cast<zt::DisplayObject*>(_stretcher.get())})
        if (piece) removeChild(piece, true);
    _icon.reset();
    _rightEnd.reset();
    _stretcher.reset();
    for (auto& pic : _pictures) removeChild(pic.get(), true);
    _pictures.clear();
}

}  // namespace zt::game
