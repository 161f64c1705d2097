/*
 * Lays a text out in a temporary field, measures it and draws just the measured area into a
 * texture. Alignment and auto scale are set before the measuring, since both affect the bounds.
 */
#include "components/other/TextPicture.h"

#include "components/btns/PreRender.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/TextField.h"

namespace zt::game::ui {

std::shared_ptr<zt::Image> textPicture(float boxWidth, float boxHeight, const std::string& text,
                                       const std::string& font, float size, std::uint32_t color, bool bold,
                                       zt::HAlign align) {
    zt::TextField field(boxWidth, boxHeight, text, font, size, color, bold, false);
    field.setAutoScale(true);
    field.setHAlign(align);
    field.setVAlign(zt::VAlign::CENTER);
    zt::Rect bounds = field.textBounds();
    if (text.empty() || bounds.width <= 0 || bounds.height <= 0)
        return makeImage(zt::Texture::fromColor(1, 1, 0x000000, 0, textureScale()));
    // The laid-out size is read while the field is still alive, as the picture keeps only the
    // number.
    auto image = std::make_shared<TextImage>(zt::drawToTexture(field, textureScale(), bounds), field.laidOutFontSize());
    field.dispose();
    return image;
}

}  // namespace zt::game::ui
