/*
 * Places a picture and its mirror image along the bottom of a content area, sized by height or
 * width, whichever limit is reached first, then joined at the middle.
 */
#include "components/panels/PanelOrnament.h"

#include <algorithm>

#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "platform/display/Seams.h"

namespace zt::game::ui {

float addStarsOrnament(zt::DisplayObjectContainer& parent, const zt::Rect& content, float heightShare) {
    // The two halves meet in the middle on whole pixels, overlapping by one.
    std::shared_ptr<zt::Image> halves[2];
    for (bool mirrored : {false, true}) {
        auto ornament = makeImage(assetTexture("stars"), mirrored);
        const float aspect = ornament->height() > 0 ? ornament->width() / ornament->height() : 1;
        // For a 400 x 200 content and a share of 0.3, an aspect of 2 gives height 60; an aspect of
        // 4 is held to 50, where each half is 200 wide.
        const float oh = std::min(heightShare * content.height, content.width / 2 / std::max(aspect, 0.01f));
        ornament->setHeight(oh);
        ornament->setWidth(oh * aspect);
        ornament->setY(content.y + content.height - oh);
        ornament->setTouchable(false);
        parent.addChild(ornament);
        halves[mirrored ? 1 : 0] = ornament;
    }
    const float middle = content.x + content.width / 2, ow = halves[0]->width();
    zt::seams::joinX({halves[0].get(), halves[1].get()}, {middle - ow, middle, middle + ow});
    return halves[0]->y();
}

}  // namespace zt::game::ui
