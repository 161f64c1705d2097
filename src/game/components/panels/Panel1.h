#pragma once
// The dark blue panel with the background pattern.
#include "components/panels/PanelBase.h"

namespace zt::game {

class Panel1 : public PanelBase {
public:
    Panel1(float w, float h) : PanelBase(w, h, Style{"popupCorner", 0.28f, 0x3A4290, 0, "popupBG"}) {}
};

}  // namespace zt::game
