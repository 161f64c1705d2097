#pragma once
// The light blue panel without pattern (the free-coins panel).
#include "components/panels/PanelBase.h"

namespace zt::game {

class Panel2 : public PanelBase {
public:
    Panel2(float w, float h) : PanelBase(w, h, Style{"popupCorner2", 0.2f, 0x72B0E4, 0.5f, ""}) {}
};

}  // namespace zt::game
