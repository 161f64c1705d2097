#include "components/btns/OnlineOfflineToggle.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/bars/BarSkin.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"

namespace zt::game {

OnlineOfflineToggle::OnlineOfflineToggle(float maxWidth, float maxHeight, bool left) : _left(left) {
    const float u = static_cast<float>(G::scaleFactor);
    const float w = std::round(maxWidth), h = std::round(maxHeight), mid = std::round(w / 2);
    const auto litCap = ui::assetTexture("p1Name_left");
    const auto litMid = ui::assetTexture("p1Name_mid");
    const auto dimCap = ui::assetTexture("themeBtn_RightCurveLOCKED");
    const auto dimMid = ui::pixelColumn(dimCap, 0);
    const float litW = std::round(BarSkin::widthAt(litCap, h)), dimW = std::round(BarSkin::widthAt(dimCap, h));

    // Stretchers first, each reaching one pixel under the caps and across the
    // middle so no seam shows where the pieces meet.
    const auto& leftCap = left ? litCap : dimCap;
    const auto& rightCap = left ? dimCap : litCap;
    const float leftW = left ? litW : dimW, rightW = left ? dimW : litW;
    BarSkin::piece(*this, left ? litMid : dimMid, false, leftW - 1, 0, std::max(0.f, mid - leftW + 2), h);
    BarSkin::piece(*this, left ? dimMid : litMid, !left, mid, 0, std::max(0.f, w - rightW - mid + 1), h);
    // The lit cap at the left stands as it is and is mirrored at the right;
    // the dim cap (a right end) the other way round.
    BarSkin::piece(*this, leftCap, !left, 0, 0, leftW, h);
    BarSkin::piece(*this, rightCap, !left, w - rightW, 0, rightW, h);

    auto label = [&](const char* text, float x) {
        auto f = std::make_shared<quarn::TextField>(mid, 0.65f * h, text, "BitmapFont1", h, 0xFFFFFF, false, false);
        f->setAutoScale(true);
        f->setHAlign(zt::HAlign::CENTER);
        f->setVAlign(zt::VAlign::CENTER);
        f->setPosition(x, (h - 0.65f * h) / 2 + 3 * u);
        addChild(f);
        return f;
    };
    // The labels take touches too (they pass them on to the pill), so a
    // script finds the pill by either word.
    _online = label("Online", 0);
    _offline = label("Offline", mid);
}

void OnlineOfflineToggle::onReady() {
    PressableRow::onReady();
    startListening();
}

void OnlineOfflineToggle::released() { dispatchEventWith(zt::Event::TRIGGERED, false); }

void OnlineOfflineToggle::purge(zt::Event* e) {
    removeChildren(0, -1, true);
    PressableRow::purge(e);
}

}  // namespace zt::game
