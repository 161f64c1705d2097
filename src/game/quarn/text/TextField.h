#pragma once
// The game's text element: the display framework's text field, whose
// multi-line flag switches both multi-line layout and word wrap.
#include "platform/display/TextField.h"

namespace zt::game::quarn {

class TextField : public zt::TextField {
public:
    TextField(float width, float height, std::string text, std::string fontName = "Verdana", float fontSize = 12,
              std::uint32_t color = 0, bool bold = false, bool multiline = true)
        : zt::TextField(width, height, std::move(text), std::move(fontName), fontSize, color, bold, multiline) {}
};

}  // namespace zt::game::quarn
