/*
 * Hands the manager's players to the shared carousel; the caller supplies just the size limits.
 */
#include "gpuStates/multiplayer/passAndPlay/PaP_ResultCarousel.h"

#include "managers/PassAndPlayManager.h"

namespace zt::game {

PaP_ResultCarousel::PaP_ResultCarousel(float maxWidth, float maxHeight)
    : ResultCarousel(maxWidth, maxHeight, PassAndPlayManager::players()) {}

}  // namespace zt::game
