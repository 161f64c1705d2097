#pragma once
// The total bar of the result screen: a red "Total" tab joined to a yellow
// capsule holding a number. The whole bar lies left of its origin, so a
// screen puts the origin where the bar's right end is to be.
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class TotalBar : public quarn::StateGpu {
public:
    explicit TotalBar(float height);

    // Shows n in place of the number shown.
    void changeScore(int n);
    int score() const { return _score; }
    zt::Image* number() const { return _number.get(); }
    zt::Image* title() const { return _title.get(); }
    // The middle of the yellow capsule (the number's centre), in bar space.
    float capsuleMiddle() const { return _capsuleMiddle; }

    void purge(zt::Event* e) override;

private:
    float _h;
    float _capsuleMiddle = 0;
    float _numberBoxWidth = 0;
    int _score = 0;
    std::shared_ptr<zt::Sprite> _skin;
    std::shared_ptr<zt::Image> _title;
    std::shared_ptr<zt::Image> _number;
    std::shared_ptr<zt::DisplayObject> _numberGlow;
};

}  // namespace zt::game
