/*
 * Builds one row of the list as a stack of children: a background skin at the bottom, then the
 * number, the shortened question, the stars and either a lock or a score. The skin is composed
 * from three textures into a single texture, unless the caller hands in a finished one, such as
 * another row's getSkin(). The lock flag picks the default textures, dims the text and decides
 * what the right end shows. The skin must stay the first child, because purge tells it from the
 * other pieces by its index.
 */
#include "components/btns/QuestionSelectButton.h"

#include "G.h"
#include "components/bars/BarSkin.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/other/StarHolder.h"
#include "components/other/TextPicture.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/Seams.h"
#include "platform/display/Sprite.h"
#include "platform/util/Text.h"

namespace zt::game {
namespace {
// Lays the pieces out from both ends. With w 600, h 80, u 1 and both caps 40 wide, the disc covers
// 0 to 80, capLeft is 560 and mirroredLeft 475, so the score box covers 475 to 600.
zt::Texture::Ptr drawSkin(float w, float h, const zt::Texture::Ptr& leftCurve, const zt::Texture::Ptr& middle,
                          const zt::Texture::Ptr& rightCurve) {
    const float u = static_cast<float>(G::scaleFactor);
    zt::Sprite group;
    auto leftCap = ui::cropped(leftCurve, 0, 1);
    auto mid = ui::cropped(middle, 1, 1);
    auto rightCap = ui::cropped(rightCurve, 1, 0);
    // Column 1 is the first one left in rightCap after its crop, so the stretched part continues
    // the cap's inner edge; a texture one pixel wide falls back to column 0.
    auto stretch = ui::pixelColumn(rightCurve, std::min(1, BarSkin::pixelWidth(rightCurve) - 1));
    const float lw = BarSkin::widthAt(leftCap, h), rw = BarSkin::widthAt(rightCap, h);
    const float capLeft = w - rw;
    const float mirroredLeft = capLeft - 45 * u - rw;
    auto place = [&group](const zt::Texture::Ptr& t, bool mirrored, float x, float y, float pw, float ph) {
        return BarSkin::piece(group, t, mirrored, x, y, pw, ph);
    };
    auto middleImage = place(mid, false, lw, 2 * u, std::max(0.f, mirroredLeft + rw - lw), h - 4 * u);
    middleImage->setSmoothing(zt::TextureSmoothing::NONE);
    // The number disc (the left cap and its mirror image) and the score box
    // at the right end lie over the middle; each join overlaps by a pixel.
    auto discLeft = place(leftCap, false, 0, 0, lw, h);
    auto discRight = place(leftCap, true, lw, 0, lw, h);
    auto boxMiddle = place(stretch, false, mirroredLeft + rw, 0, 45 * u, h);
    auto boxLeft = place(rightCap, true, mirroredLeft, 0, rw, h);
    auto boxRight = place(rightCap, false, capLeft, 0, rw, h);
    zt::seams::joinX({discLeft.get(), discRight.get()}, {0, lw, 2 * lw});
    zt::seams::joinX({boxLeft.get(), zt::seams::stretched(boxMiddle.get()), boxRight.get()},
                     {mirroredLeft, mirroredLeft + rw, capLeft, w});
    return zt::drawToTexture(group, ui::textureScale(), zt::Rect{0, 0, w, h});
}
}  // namespace

std::string QuestionSelectButton::teaser(const std::string& text) {
    auto units = zt::text::utf8ToUtf16(text);
    // With 39 letters and then an emoji, the cut leaves half the emoji as unit 40; the check below
    // drops it and 39 letters remain.
    if (units.size() > 40) units.resize(40);
    // A cut through a surrogate pair drops its first half.
    if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    return zt::text::utf16ToUtf8(units) + "...";
}

QuestionSelectButton::QuestionSelectButton(int number, QuestionDO question, float w, float h,
                                           zt::Texture::Ptr leftCurve, zt::Texture::Ptr middle,
                                           zt::Texture::Ptr rightCurve, zt::Texture::Ptr starTexture,
                                           zt::Texture::Ptr skin, bool skinOnly)
    : _question(std::move(question)) {
    const float u = static_cast<float>(G::scaleFactor);
    const bool locked = _question.locked != 0;
    setLabel(_question.question);
    if (skin) {
        _skin = std::move(skin);
    } else {
        const std::string suffix = locked ? "LOCKED" : "";
        // Only textures the caller left null are looked up.
        if (!leftCurve) leftCurve = ui::assetTexture("themeBtn_LeftCurve" + suffix);
        if (!middle) middle = ui::assetTexture("themeBtn_Mid" + suffix);
        if (!rightCurve) rightCurve = ui::assetTexture("themeBtn_RightCurve" + suffix);
        _skin = drawSkin(w, h, leftCurve, middle, rightCurve);
    }
    auto skinImage = ui::makeImage(_skin);
    skinImage->setWidth(w);
    skinImage->setHeight(h);
    addChild(skinImage);
    // Such a row has no other children, is not flattened and keeps rightText() empty even when
    // unlocked.
    if (skinOnly) return;

    auto num = ui::textPicture(h, h, std::to_string(number), "BitmapFont1", 0.5f * h);
    num->setPosition(h / 2 - num->width() / 2, h / 2 - num->height() / 2);
    addChild(num);

    // Leaves h for the disc and h + 45 units for the score box: 395 in a 600 by 80 row at u 1.
    const float textW = std::max(1.f, w - 2 * h - 45 * u);
    auto text = ui::textPicture(textW, 0.35f * h, teaser(_question.question), G::MyriadProBold, 30 * u, 0xFFFFFF,
                                false, zt::HAlign::LEFT);
    text->setPosition(h, 0.15f * h + (0.35f * h - text->height()) / 2);
    if (locked) text->setAlpha(0.5f);
    addChild(text);

    if (!starTexture) starTexture = ui::assetTexture("star");
    auto stars = std::make_shared<StarHolder>(_question.stars, textW, 0.35f * h, starTexture);
    stars->setPosition(h, h - 0.15f * h - 0.35f * h);
    addChild(stars);

    if (locked) {
        auto lock = ui::makeImage(ui::assetTexture("lockedIcon"));
        // Read before the resizing below, which would change the ratio.
        const float aspect = lock->height() > 0 ? lock->width() / lock->height() : 1;
        lock->setHeight(h / 2);
        lock->setWidth(h / 2 * aspect);
        lock->setPosition(w - h / 2 - 22.5f * u - lock->width() / 2, h / 2 - lock->height() / 2);
        addChild(lock);
    } else {
        // A score of 0 counts as played and shows "0"; only a negative one shows "Play".
        _rightText = _question.score >= 0 ? std::to_string(_question.score) : "Play";
        auto right = ui::textPicture(h + 40 * u, 0.7f * h, _rightText, "BitmapFont1", 0.4f * h);
        right->setPosition(w - h / 2 - 20 * u - right->width() / 2, h / 2 - right->height() / 2);
        addChild(right);
    }
    flatten();
}

void QuestionSelectButton::purge(zt::Event* e) {
    if (numChildren() > 1) removeChildren(1, -1, true);
    PressableRow::purge(e);
}

}  // namespace zt::game
