#pragma once
// The pill-shaped blue box of the message box and the social-link prompt: a
// plain blue rectangle with a strip along its top and bottom edges, rounded
// caps at its four corners and side fills joining the caps, under a title
// and a message. Built into a showing's container, above its veil.
#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "quarn/components/ButtonBase.h"
#include "quarn/text/TextField.h"

namespace zt {
class DisplayObjectContainer;
}

namespace zt::game {

class ErrorScreenBox {
public:
    static constexpr std::uint32_t BOX_COLOUR = 0x00AFD4;

    // Where the title and the message go, relative to the layout rectangle
    // R and the box.
    struct Style {
        float rWidth = 0.5f, rHeight = 0.4f;  // R as parts of the stage
        float titleWidth = 1.0f;              // the title field as a part of R's width
        float messageTop = 0.05f;             // the message's top below the box's top, part of its height
    };

    // A nine-slice button of the box with its label across the whole
    // button: the skin's own label keeps a margin that leaves a button
    // this low (0.175 of the box) with unreadably small text.
    static std::shared_ptr<quarn::ButtonBase> makeButton(float w, float h,
                                                          const std::shared_ptr<quarn::ButtonBaseTheme>& skin,
                                                          const std::string& label);

    ErrorScreenBox(zt::DisplayObjectContainer& parts, const Style& style, const std::string& title,
                   const std::string& message);

    zt::Rect layout;  // R
    zt::Rect box;     // the blue rectangle
    std::shared_ptr<zt::Quad> layoutRect, boxQuad;
    std::shared_ptr<zt::Image> topStrip, bottomStrip, topCapL, topCapR, bottomCapL, bottomCapR, sideL, sideR;
    std::shared_ptr<quarn::TextField> titleField, messageField;
};

}  // namespace zt::game
