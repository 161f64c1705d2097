#pragma once
// A text drawn once into a picture cropped to the text's own bounds, so that
// no live text field stays on the stage (rank numbers, answers, points).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/TextLayout.h"

namespace zt::game::ui {

// The picture of a text, knowing the type size it was laid out at (layout
// checks read it: no text a player reads is drawn too small).
class TextImage : public zt::Image {
public:
    TextImage(zt::Texture::Ptr tex, float laidOutSize) : zt::Image(std::move(tex)), _size(laidOutSize) {}
    float laidOutFontSize() const { return _size; }

private:
    float _size;
};

// The smallest type a player must read: 10 pixels at 480x320, in proportion
// on other screens.
float readableSize();

// Shrink-to-fit that stops at readableSize(): the field's type steps down
// until its text fits the box, never below that; a text that still does not
// fit is cut and ends with an ellipsis. Call it once the text is set.
void fitReadable(zt::TextField& field);

// The text laid out in a box (shrunk to fit, never under readableSize(), cut
// with an ellipsis where it still does not fit; one line) and drawn at the
// game's texture scale. An empty text gives a 1 x 1 transparent picture.
std::shared_ptr<zt::Image> textPicture(float boxWidth, float boxHeight, const std::string& text,
                                       const std::string& font, float size, std::uint32_t color = 0xFFFFFF,
                                       bool bold = false, zt::HAlign align = zt::HAlign::CENTER);

}  // namespace zt::game::ui
