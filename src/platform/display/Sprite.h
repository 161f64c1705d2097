#pragma once
// A plain container, the usual base of widgets built from other objects.
#include "platform/display/DisplayObjectContainer.h"

namespace zt {

class Sprite : public DisplayObjectContainer {};

}  // namespace zt
