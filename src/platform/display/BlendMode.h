#pragma once
// How an object's pixels combine with what lies beneath. AUTO takes the
// parent's mode. SCREEN is computed on pixels by the effects code; drawn
// directly it falls back to NORMAL.
namespace zt {

enum class BlendMode { AUTO, NORMAL, ADD, MULTIPLY, SCREEN, NONE };

}  // namespace zt
