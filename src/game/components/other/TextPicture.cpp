#include "components/other/TextPicture.h"

#include <algorithm>

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "platform/display/DrawToTexture.h"
#include "platform/util/Text.h"

namespace zt::game::ui {
namespace {

constexpr float kSlack = 0.5f;  // rounding room, in pixels
const char* const kEllipsis = "\u2026";

// The text's bounds at the field's laid-out size in a box that has no
// bottom, so that lines the field would drop still count.
zt::Rect unboundedBounds(const zt::TextField& f, const std::string& text) {
    zt::TextField probe(f.boxWidth(), 1e6f, text, f.fontName(), f.laidOutFontSize(), 0xFFFFFF, f.bold(),
                        f.multiline());
    probe.setHAlign(f.hAlign());
    probe.setVAlign(zt::VAlign::TOP);
    probe.setKerning(f.kerning());
    probe.setLeading(f.leading());
    zt::Rect r = probe.textBounds();
    probe.dispose();
    return r;
}

bool fitsBox(const zt::TextField& f, const std::string& text, float oneLine) {
    const zt::Rect r = unboundedBounds(f, text);
    return r.width <= f.boxWidth() + kSlack && r.height <= std::max(f.boxHeight(), oneLine) + kSlack;
}

}  // namespace

float readableSize() { return 10 * static_cast<float>(G::scaleFactor); }

void fitReadable(zt::TextField& field) {
    const float least = readableSize();
    field.setFontSize(std::max(field.fontSize(), least));
    field.setMinFontSize(least);
    field.setAutoScale(true);
    const std::string text = field.text();
    if (text.empty()) return;
    // One line that fits its width needs no more measuring.
    if (text.find_first_of("\r\n") == std::string::npos && !field.multiline() &&
        field.textBounds().width <= field.boxWidth() + kSlack)
        return;
    // A box lower than one line still shows that one line.
    const float oneLine = unboundedBounds(field, "X").height;
    if (fitsBox(field, text, oneLine)) return;
    // The longest beginning that fits with the ellipsis after it.
    const std::u32string cps = zt::text::decodeUtf8(text);
    auto cut = [&](std::size_t n) {
        std::u32string head = cps.substr(0, n);
        while (!head.empty() && zt::text::isBreakSpace(head.back())) head.pop_back();
        return zt::text::encodeUtf8(head) + kEllipsis;
    };
    std::size_t lo = 0, hi = cps.size() - 1;
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fitsBox(field, cut(mid), oneLine))
            lo = mid;
        else
            hi = mid - 1;
    }
    field.setText(cut(lo));
}

std::shared_ptr<zt::Image> textPicture(float boxWidth, float boxHeight, const std::string& text,
                                       const std::string& font, float size, std::uint32_t color, bool bold,
                                       zt::HAlign align) {
    zt::TextField field(boxWidth, boxHeight, text, font, size, color, bold, false);
    field.setHAlign(align);
    field.setVAlign(zt::VAlign::CENTER);
    fitReadable(field);
    zt::Rect bounds = field.textBounds();
    if (text.empty() || bounds.width <= 0 || bounds.height <= 0)
        return makeImage(zt::Texture::fromColor(1, 1, 0x000000, 0, textureScale()));
    auto image = std::make_shared<TextImage>(zt::drawToTexture(field, textureScale(), bounds), field.laidOutFontSize());
    field.dispose();
    return image;
}

}  // namespace zt::game::ui
