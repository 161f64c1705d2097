#pragma once
// The page dots of the result reveals: one dot per question, drawn from
// "whiteDot". The row pops in on its first frame on the stage, `turnOn(n)`
// lights the dot of question n (1-based) and dims the one lit before, and
// `animOut` shrinks the dots away. A mode uses it as a stand-alone widget and
// centres the row itself (`rowWidth`).
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class CarouselIndicator : public quarn::StateGpu {
public:
    static constexpr float OFF_ALPHA = 0.4f;

    CarouselIndicator(int numDots, float dotSize);

    void turnOn(int n);
    void animOut();

    float rowWidth() const;
    const std::vector<std::shared_ptr<zt::Image>>& dots() const { return _dots; }
    // The scale at which a dot shows at its full size.
    float dotScale() const { return _dotScale; }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    float _dotSize;
    float _dotScale = 1;
    std::vector<std::shared_ptr<zt::Image>> _dots;
    int _lit = 0;
};

}  // namespace zt::game
