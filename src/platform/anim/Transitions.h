/*
 * Declares the curves, the names they are known by and the lookup between the two. A curve is a
 * plain function pointer without state, so it can be stored, compared and called at no extra cost.
 * Code that knows its curve at compile time passes the function itself; code that has only a
 * string goes through the lookup.
 */
#pragma once
// Easing curves: progress 0..1 in, eased progress out (may overshoot for
// back and elastic).
#include <string>
#include <vector>

namespace zt {

using Transition = float (*)(float);

class Transitions {
public:
    // These strings are the lookup keys and must match exactly, upper and lower case included. A
    // new curve needs an entry in the map in Transitions.cpp as well, or its name falls back to
    // linear.
    static constexpr const char* LINEAR = "linear";
    static constexpr const char* EASE_IN = "easeIn";
    static constexpr const char* EASE_OUT = "easeOut";
    static constexpr const char* EASE_IN_OUT = "easeInOut";
    static constexpr const char* EASE_OUT_IN = "easeOutIn";
    static constexpr const char* EASE_IN_BACK = "easeInBack";
    static constexpr const char* EASE_OUT_BACK = "easeOutBack";
    static constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
    static constexpr const char* EASE_OUT_IN_BACK = "easeOutInBack";
    static constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
    static constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
    static constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";
    static constexpr const char* EASE_OUT_IN_ELASTIC = "easeOutInElastic";
    static constexpr const char* EASE_IN_BOUNCE = "easeInBounce";
    static constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
    static constexpr const char* EASE_IN_OUT_BOUNCE = "easeInOutBounce";
    static constexpr const char* EASE_OUT_IN_BOUNCE = "easeOutInBounce";
    static constexpr const char* EASE_IN_QUAD = "easeInQuad";
    static constexpr const char* EASE_OUT_QUAD = "easeOutQuad";
    static constexpr const char* EASE_IN_OUT_QUAD = "easeInOutQuad";
    // Second names for easeIn, easeOut and easeInOut, which are cubic already; there are no
    // functions of their own.
    static constexpr const char* EASE_IN_CUBIC = "easeInCubic";
    static constexpr const char* EASE_OUT_CUBIC = "easeOutCubic";
    static constexpr const char* EASE_IN_OUT_CUBIC = "easeInOutCubic";

    // The curve of a name; an unknown name gives linear with a trace line.
    static Transition get(const std::string& name);
    // Tells a known name from one that would fall back to linear, without writing a trace line.
    static bool has(const std::string& name);
    static std::vector<std::string> names();

    static float linear(float p);
    static float easeIn(float p);  // cubic
    static float easeOut(float p);
    static float easeInOut(float p);
    // Fast at both ends and slow in the middle, the reverse of easeInOut.
    static float easeOutIn(float p);
    static float easeInBack(float p);
    static float easeOutBack(float p);
    static float easeInOutBack(float p);
    static float easeOutInBack(float p);
    static float easeInElastic(float p);
    static float easeOutElastic(float p);
    static float easeInOutElastic(float p);
    static float easeOutInElastic(float p);
    static float easeInBounce(float p);
    static float easeOutBounce(float p);
    static float easeInOutBounce(float p);
    static float easeOutInBounce(float p);
    static float easeInQuad(float p);
    static float easeOutQuad(float p);
    static float easeInOutQuad(float p);
};

}  // namespace zt
