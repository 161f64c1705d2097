#pragma once
// A text drawn once into a picture cropped to the text's own bounds, so that
// no live text field stays on the stage (rank numbers, answers, points).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/TextLayout.h"

namespace zt::game::ui {

// The text laid out in a box (shrunk to fit, one line) and drawn at the
// game's texture scale. An empty text gives a 1 x 1 transparent picture.
std::shared_ptr<zt::Image> textPicture(float boxWidth, float boxHeight, const std::string& text,
                                       const std::string& font, float size, std::uint32_t color = 0xFFFFFF,
                                       bool bold = false, zt::HAlign align = zt::HAlign::CENTER);

}  // namespace zt::game::ui
