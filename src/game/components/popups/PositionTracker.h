#pragma once
// The page dots of the introduction: `len` dots and a marker that slides to
// the current one.
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class PositionTracker : public quarn::StateGpu {
public:
    static constexpr double MOVE_SECONDS = 0.2;

    PositionTracker(int len, float spacing);
    // Slides the marker to dot i (from 0); an index out of range is clamped.
    void change(int i = 0);
    int position() const { return _position; }
    int length() const { return _len; }
    // The x of dot i's centre.
    float dotX(int i) const;
    zt::Image* marker() const { return _marker.get(); }

private:
    int _len;
    float _spacing;
    float _dotW = 0;
    int _position = 0;
    std::vector<std::shared_ptr<zt::Image>> _dots;
    std::shared_ptr<zt::Image> _marker;
};

}  // namespace zt::game
