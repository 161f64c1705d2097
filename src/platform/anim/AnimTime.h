#pragma once
// Frame steps of 1/60 s do not add up exactly (30 of them fall a hair short
// of 0.5 s). Times closer than this count as equal, so an animation of
// N frames ends on frame N.
namespace zt::anim {

constexpr double kTimeEpsilon = 1e-9;

}  // namespace zt::anim
