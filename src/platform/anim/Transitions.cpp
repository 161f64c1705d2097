/*
 * Computes easing curves as pure functions of progress and finds them by name. A name lookup reads
 * one fixed map and hands back a plain function pointer, so a caller resolves a name once and then
 * calls the curve directly. In most families an "in" curve and an "out" curve hold the formula,
 * and the two-part curves are put together from them.
 */
#include "platform/anim/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>

#include "platform/util/Log.h"

namespace zt {
namespace {
constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// Plays start squeezed into the first half and end into the second, each scaled to half the
// height. The halves meet at 0.5 because the curves passed in run from 0 to 1. For
// easeInOut(0.75), easeOut(0.5) is 0.875, giving 0.4375 + 0.5 = 0.9375.
float combined(Transition start, Transition end, float p) {
    return p < 0.5f ? 0.5f * start(p * 2) : 0.5f * end((p - 0.5f) * 2) + 0.5f;
}

const std::map<std::string, Transition>& table() {
    // Built on the first call and constant afterwards. The cubic names share the functions of the
    // plain easeIn, easeOut and easeInOut.
    static const std::map<std::string, Transition> t = {
        {Transitions::LINEAR, &Transitions::linear},
        {Transitions::EASE_IN, &Transitions::easeIn},
        {Transitions::EASE_OUT, &Transitions::easeOut},
        {Transitions::EASE_IN_OUT, &Transitions::easeInOut},
        {Transitions::EASE_OUT_IN, &Transitions::easeOutIn},
        {Transitions::EASE_IN_BACK, &Transitions::easeInBack},
        {Transitions::EASE_OUT_BACK, &Transitions::easeOutBack},
        {Transitions::EASE_IN_OUT_BACK, &Transitions::easeInOutBack},
        {Transitions::EASE_OUT_IN_BACK, &Transitions::easeOutInBack},
        {Transitions::EASE_IN_ELASTIC, &Transitions::easeInElastic},
        {Transitions::EASE_OUT_ELASTIC, &Transitions::easeOutElastic},
        {Transitions::EASE_IN_OUT_ELASTIC, &Transitions::easeInOutElastic},
        {Transitions::EASE_OUT_IN_ELASTIC, &Transitions::easeOutInElastic},
        {Transitions::EASE_IN_BOUNCE, &Transitions::easeInBounce},
        {Transitions::EASE_OUT_BOUNCE, &Transitions::easeOutBounce},
        {Transitions::EASE_IN_OUT_BOUNCE, &Transitions::easeInOutBounce},
        {Transitions::EASE_OUT_IN_BOUNCE, &Transitions::easeOutInBounce},
        {Transitions::EASE_IN_QUAD, &Transitions::easeInQuad},
        {Transitions::EASE_OUT_QUAD, &Transitions::easeOutQuad},
        {Transitions::EASE_IN_OUT_QUAD, &Transitions::easeInOutQuad},
        {Transitions::EASE_IN_CUBIC, &Transitions::easeIn},
        {Transitions::EASE_OUT_CUBIC, &Transitions::easeOut},
        {Transitions::EASE_IN_OUT_CUBIC, &Transitions::easeInOut},
    };
    return t;
}
}  // namespace

Transition Transitions::get(const std::string& name) {
    auto it = table().find(name);
    if (it != table().end()) return it->second;
    ZT_TRACE("Transitions.get", "unknown transition '", name, "'; using linear");
    return &linear;
}

bool Transitions::has(const std::string& name) { return table().count(name) != 0; }

std::vector<std::string> Transitions::names() {
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted, both names of a shared curve
    // included.
    for (auto& [n, f] : table()) out.push_back(n);
    return out;
}

float Transitions::linear(float p) { return p; }
float Transitions::easeIn(float p) { return p * p * p; }
float Transitions::easeOut(float p) {
    float inv = p - 1;
    return inv * inv * inv + 1;
}
float Transitions::easeInOut(float p) { return combined(&easeIn, &easeOut, p); }
float Transitions::easeOutIn(float p) { return combined(&easeOut, &easeIn, p); }
// The bracket is negative while p is below about 0.63, which pulls the value under 0 first:
// easeInBack(0.5) is about -0.088.
float Transitions::easeInBack(float p) { return p * p * ((kBack + 1) * p - kBack); }
float Transitions::easeOutBack(float p) {
    float inv = p - 1;
    return inv * inv * ((kBack + 1) * inv + kBack) + 1;
}
float Transitions::easeInOutBack(float p) { return combined(&easeInBack, &easeOutBack, p); }
float Transitions::easeOutInBack(float p) { return combined(&easeOutBack, &easeInBack, p); }
float Transitions::easeInElastic(float p) {
    // Returns the ends exactly; the formula alone would give about -0.0005 at p = 0.
    if (p <= 0 || p >= 1) return p;
    // A shift of a quarter period puts the sine at an extreme at p = 1, so the swing grows into
    // the end value.
    constexpr float period = 0.3f, s = period / 4;
    float inv = p - 1;
    return -std::pow(2.f, 10 * inv) * std::sin((inv - s) * (2 * kPi) / period);
}
float Transitions::easeOutElastic(float p) {
    if (p <= 0 || p >= 1) return p;
    constexpr float period = 0.3f, s = period / 4;
    return std::pow(2.f, -10 * p) * std::sin((p - s) * (2 * kPi) / period) + 1;
}
float Transitions::easeInOutElastic(float p) { return combined(&easeInElastic, &easeOutElastic, p); }
float Transitions::easeOutInElastic(float p) { return combined(&easeOutElastic, &easeInElastic, p); }
float Transitions::easeInBounce(float p) { return 1 - easeOutBounce(1 - p); }
float Transitions::easeOutBounce(float p) {
    // Four parabolas of the same steepness s, which is q squared, so the first reaches 1 at p =
    // 1/q. Each later branch moves p to the middle of its arc and adds the arc's lowest value. For
    // p = 0.5 the shifted p is about -0.045, giving 0.0156 + 0.75 = 0.7656.
    constexpr float s = 7.5625f, q = 2.75f;
    if (p < 1 / q) return s * p * p;
    if (p < 2 / q) {
        p -= 1.5f / q;
        return s * p * p + 0.75f;
    }
    if (p < 2.5f / q) {
        p -= 2.25f / q;
        return s * p * p + 0.9375f;
    }
    p -= 2.625f / q;
    return s * p * p + 0.984375f;
}
float Transitions::easeInOutBounce(float p) { return combined(&easeInBounce, &easeOutBounce, p); }
float Transitions::easeOutInBounce(float p) { return combined(&easeOutBounce, &easeInBounce, p); }
float Transitions::easeInQuad(float p) { return p * p; }
float Transitions::easeOutQuad(float p) { return -p * (p - 2); }
// Both formulas give 0.5 at p = 0.5, so the curve has no jump there.
float Transitions::easeInOutQuad(float p) { return p < 0.5f ? 2 * p * p : -1 + (4 - 2 * p) * p; }

}  // namespace zt
