#include "components/panels/PanelOrnament.h"

#include <algorithm>

#include "components/btns/PreRender.h"

namespace zt::game::ui {

void addStarsOrnament(zt::DisplayObjectContainer& parent, const zt::Rect& content, float heightShare) {
    for (bool mirrored : {false, true}) {
        auto ornament = makeImage(assetTexture("stars"), mirrored);
        const float aspect = ornament->height() > 0 ? ornament->width() / ornament->height() : 1;
        const float oh = std::min(heightShare * content.height, content.width / 2 / std::max(aspect, 0.01f));
        ornament->setHeight(oh);
        ornament->setWidth(oh * aspect);
        ornament->setPosition(content.x + content.width / 2 - (mirrored ? 0 : ornament->width()),
                              content.y + content.height - oh);
        ornament->setTouchable(false);
        parent.addChild(ornament);
    }
}

}  // namespace zt::game::ui
