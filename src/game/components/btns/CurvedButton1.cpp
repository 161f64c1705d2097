/*
 * Builds a capsule button whose faces are rendered once and then only shown as pictures. layout
 * measures the label and icon boxes, draw fills them and pre-renders the group, and the private
 * constructor hands the resulting faces to the base button. The badge and the sheen stay live
 * children on top of those faces. The sheen runs on the main juggler: sweep waits, moves it across
 * and calls itself again, until the destructor cancels whatever is pending.
 */
#include "components/btns/CurvedButton1.h"
#include "components/other/AssetTexture.h"

#include <random>

#include "G.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Sprite.h"

namespace zt::game {

namespace {
// One generator, seeded on first use and shared by the buttons, so buttons built together draw
// different waits.
std::mt19937& random() {
    static std::mt19937 r{std::random_device{}()};
    return r;
}
}  // namespace

CurvedButton1::Layout CurvedButton1::layout(float w, float h, const zt::Texture::Ptr& curveTex,
                                            const zt::Texture::Ptr& midTex, bool withIcon) {
    const float sf = static_cast<float>(G::scaleFactor);
    zt::Sprite scratch;
    Layout l;
    // The capsule is cut into a scratch sprite purely to measure it; draw cuts its own into the
    // group it renders.
    l.capsule = ui::capsuleCut(scratch, w, h, curveTex, midTex);
    const auto& c = l.capsule;
    const float span = c.rightCap->x() - (c.leftCap->x() + c.capWidth);
    // The label reaches into the round caps. With capWidth 40 and the caps' x at 0 and 160, span
    // is 120, lw is 156 and lx is 22.
    float lw = std::floor(span + 0.9f * c.capWidth);
    const float lh = std::floor(0.7f * h);
    float lx = c.capWidth - 0.45f * c.capWidth;
    if (withIcon) {
        const float side = 0.9f * c.capHeight;
        l.icon = zt::Rect{0.05f * c.capHeight, 0.05f * c.capHeight, side, side};
        // An icon takes one cap height off each side, so the label stays centred on the whole
        // button. With capHeight 60, width 400 and lw 300, the label shrinks to 180 and starts at
        // 110, while the icon covers 3 to 57.
        lw = std::floor(lw - 2 * c.capHeight);
        lx = std::floor(c.width / 2) - std::floor(lw / 2);
    }
    l.label = zt::Rect{lx, 0.15f * h + 2 * sf, lw, lh};
    return l;
}

ui::UpDown CurvedButton1::draw(const zt::Texture::Ptr& curveTex, const zt::Texture::Ptr& midTex, float w, float h,
                               const std::string& text, const zt::Texture::Ptr& leftIconTex) {
    auto group = std::make_shared<zt::Sprite>();
    const Layout l = layout(w, h, curveTex, midTex, leftIconTex != nullptr);
    ui::capsuleCut(*group, w, h, curveTex, midTex);
    auto label = std::make_shared<quarn::TextField>(l.label.width, l.label.height, text, "BitmapFont1", h, 0xFFFFFF,
                                                    false, true);
    label->setAutoScale(true);
    label->setHAlign(zt::HAlign::CENTER);
    label->setVAlign(zt::VAlign::CENTER);
    label->setPosition(l.label.x, l.label.y);
    group->addChild(label);
    if (leftIconTex) {
        auto icon = ui::makeImage(leftIconTex);
        icon->setSmoothing(zt::TextureSmoothing::TRILINEAR);
        icon->setPosition(l.icon.x, l.icon.y);
        icon->setWidth(l.icon.width);
        icon->setHeight(l.icon.height);
        group->addChild(icon);
    }
    return ui::preRender(group);
}

CurvedButton1::CurvedButton1(const zt::Texture::Ptr& curveTex, const zt::Texture::Ptr& midTex, float w, float h,
                             const std::string& text, const zt::Texture::Ptr& leftIconTex, int badgeCount)
    : CurvedButton1(draw(curveTex ? curveTex : ui::assetTexture("curvedButton1_left"),
                         midTex ? midTex : ui::assetTexture("curvedButton1_mid"), w, h, text, leftIconTex),
                    badgeCount) {
    // The base button gets an empty text because the label is already part of the pictures; the
    // text is set here separately.
    setLabel(text);
}

CurvedButton1::CurvedButton1(const ui::UpDown& pictures, int badgeCount)
    : zt::Button(pictures.up, "", pictures.down) {
    ui::finishDownFaceOnPress(*this);
    setBadgeCount(badgeCount);
    startSheen();
}

CurvedButton1::~CurvedButton1() {
    // The pending callbacks capture this, so they have to leave the juggler before the button is
    // gone.
    if (_sheen) zt::Juggler::main().removeByTarget(_sheen.get());
}

void CurvedButton1::setBadgeCount(int count) {
    // The old badge goes first whatever the count, so repeated calls never stack badges.
    if (_badge) removeChild(_badge.get(), true);
    if (_badgeText) removeChild(_badgeText.get(), true);
    _badge.reset();
    _badgeText.reset();
    _badgeCount = count;
    if (count == 0) return;
    const float sf = static_cast<float>(G::scaleFactor);
    const float upW = upState()->width(), upH = upState()->height();
    // Sized from the up picture and set in its top right corner: a 200 x 100 face gives a badge 55
    // wide at x 145.
    const float side = 0.55f * upH;
    _badge = ui::makeImage(ui::assetTexture("badge"));
    _badge->setWidth(side);
    _badge->setHeight(side);
    _badge->setPosition(upW - side, 0);
    _badge->setTouchable(false);
    addChild(_badge);
    _badgeText = std::make_shared<quarn::TextField>(0.85f * side, side - 2 * sf, std::to_string(count),
                                                    G::MyriadProBold, side, 0xFFFFFF, false, false);
    _badgeText->setAutoScale(true);
    _badgeText->setHAlign(zt::HAlign::CENTER);
    _badgeText->setVAlign(zt::VAlign::CENTER);
    _badgeText->setPosition(_badge->x() + 0.075f * side, _badge->y());
    _badgeText->setTouchable(false);
    addChild(_badgeText);
}

void CurvedButton1::startSheen() {
    _sheen = ui::makeImage(ui::assetTexture("btnSheen"));
    const float h = _sheen->texture()->height();
    if (h > 0) _sheen->setScale(0.9f * upState()->height() / h);
    _sheen->setAlpha(0);
    _sheen->setTouchable(false);
    addChild(_sheen);
    sweep();
}

void CurvedButton1::sweep() {
    _sheen->setX(0);
    _sheen->setAlpha(0);
    // The wait is drawn afresh for each pass: a random 0.25 gives 2.5 seconds, followed by the
    // 0.45 second sweep.
    const double wait = 2 + 2 * std::uniform_real_distribution<double>(0, 1)(random());
    zt::Image* sheen = _sheen.get();
    const float endX = upState()->width() - _sheen->width();
    // Tied to the sheen: freeing the button cancels the wait and the sweep.
    zt::Juggler::main().delayedCall(
        [this, sheen, endX] {
            // The sheen jumps to 0.4 and fades to nothing while it moves, so the reset to x 0 in
            // the next sweep is not seen.
            sheen->setAlpha(0.4f);
            zt::Juggler::main().tween(_sheen, 0.45, {{zt::TweenProp::ALPHA, 0.f}, {zt::TweenProp::X, endX}},
                                      &zt::Transitions::linear, [this] { sweep(); });
        },
        wait, _sheen);
}

}  // namespace zt::game
