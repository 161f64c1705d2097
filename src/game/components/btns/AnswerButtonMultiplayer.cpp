/*
 * Passes the shared tile parts to the base and keeps a reference to the one skin shown after a
 * pick.
 */
#include "components/btns/AnswerButtonMultiplayer.h"

namespace zt::game {

AnswerButtonMultiplayer::AnswerButtonMultiplayer(AnswerPtr answerDO, float maxWidth, float maxHeight,
                                                 zt::Texture::Ptr defaultSkinTex, zt::Texture::Ptr selectedSkinTex)
    : AnswerButtonBase(std::move(answerDO), maxWidth, maxHeight, std::move(defaultSkinTex)),
      _selectedSkin(std::move(selectedSkinTex)) {}

}  // namespace zt::game
