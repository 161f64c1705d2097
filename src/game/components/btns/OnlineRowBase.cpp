#include "components/btns/OnlineRowBase.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "Themes.h"
#include "components/bars/BarSkin.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/other/TextPicture.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace zt::game {

std::string OnlineRowBase::displayName(const FB_PlayerDO& person) {
    if (person.first_name.empty() && person.last_name.empty()) return "Random Opponent";
    if (person.last_name.empty()) return person.first_name;
    if (person.first_name.empty()) return person.last_name;
    return person.first_name + " " + person.last_name;
}

OnlineRowBase::OnlineRowBase(FB_PlayerDO person, float w, float h)
    : _w(std::round(w)), _h(std::round(h)), _friend(std::move(person)) {
    // An invisible stand-in keeps the row's height while it is not drawn.
    auto spacer = std::make_shared<zt::Quad>(_w, _h, 0x000000);
    spacer->setAlpha(0);
    addChild(spacer);
    setLabel(displayName(_friend));
}

void OnlineRowBase::onReady() { startListening(); }

// An undrawn row stays visible with only its stand-in, so that a scripted
// tap-text can still find it by name and scroll it into view.
void OnlineRowBase::setDrawn(bool drawn) {
    if (drawn) {
        if (!_drawn) draw();
    } else {
        clear();
    }
}

void OnlineRowBase::setPill(const std::string& word, const std::string& skin) {
    _pillWord = word;
    _pillSkin = skin;
    redraw();
}

void OnlineRowBase::redraw() {
    if (!_drawn) return;
    clear();
    draw();
}

void OnlineRowBase::draw() {
    const float u = static_cast<float>(G::scaleFactor);
    _drawn = true;
    const float pillW = std::round(PILL_UNITS * u);

    // The body: the left cap at 95 % of the row's height, its last column
    // stretched under the pill.
    auto cap = ui::assetTexture("themeBtn_LeftCurveLOCKED");
    const float capH = std::round(0.95f * _h), capY = std::round((_h - capH) / 2);
    const float capW = std::round(BarSkin::widthAt(cap, capH));
    BarSkin::piece(*this, ui::pixelColumn(cap, std::max(0, BarSkin::pixelWidth(cap) - 1)), false, capW - 1, capY,
                   std::max(0.f, _w - pillW / 2 - capW + 1), capH);
    BarSkin::piece(*this, cap, false, 0, capY, capW, capH);

    // The pill: the skin as its left end, a mirrored copy as its right end.
    _pill = std::make_shared<zt::Sprite>();
    auto pillCap = ui::assetTexture(_pillSkin.empty() ? "themeBtn_LeftCurveLOCKED" : _pillSkin);
    const float endW = std::min(pillW / 2, std::round(BarSkin::widthAt(pillCap, _h)));
    BarSkin::piece(*_pill, ui::pixelColumn(pillCap, std::max(0, BarSkin::pixelWidth(pillCap) - 1)), false, endW - 1,
                   0, std::max(0.f, pillW - 2 * endW + 2), _h);
    BarSkin::piece(*_pill, pillCap, false, 0, 0, endW, _h);
    BarSkin::piece(*_pill, pillCap, true, pillW - endW, 0, endW, _h);
    auto word = ui::textPicture(pillW - 20 * u, 0.45f * _h, _pillWord, "BitmapFont1", 0.45f * _h);
    word->setPosition(std::round((pillW - word->width()) / 2), std::round((_h - word->height()) / 2));
    _pill->addChild(word);
    _pill->setLabel(_pillWord);
    _pill->setX(_w - pillW);
    addChild(_pill);

    // The picture overlaps the end of the cap.
    const float picSize = std::round(0.75f * _h);
    _picture = std::make_shared<FB_ImageLoader>(picSize, Themes::fbBorderTheme, _friend.picture_url);
    _picture->setPosition(std::round(0.1f * _h), std::round((_h - picSize) / 2));
    _picture->setTouchable(false);
    addChild(_picture);

    const float nameX = _picture->x() + picSize + 10 * u;
    const float nameRight = _w - pillW - 10 * u;
    // The name stops before whatever the row shows at the right of its line.
    const float nameEnd = std::min(nameRight, drawExtras(nameRight));
    auto name = ui::textPicture(std::max(1.f, nameEnd - nameX), 0.4f * _h, displayName(_friend), "BitmapFont1",
                                0.4f * _h, 0xFFFFFF, false, zt::HAlign::LEFT);
    name->setPosition(nameX, std::round(0.1f * _h));
    name->setTouchable(false);
    addChild(name);
    _nameLine = name;
}

void OnlineRowBase::clear() {
    _drawn = false;
    _pill.reset();
    _picture.reset();
    _nameLine.reset();
    if (numChildren() > 1) removeChildren(1, -1, true);
}

void OnlineRowBase::purge(zt::Event* e) {
    clear();
    PressableRow::purge(e);
}

}  // namespace zt::game
