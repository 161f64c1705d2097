#pragma once
// The disc-shaped badge that stands for one player on every two-player
// screen: the player's name ("????" for an empty one) over a score line on
// the player's orb picture. A mode uses it as a stand-alone widget: build it
// with "p1_Orb" for the first (left or upper) player, online always the
// player of this device, and "p2_Orb" for the other; slide it in and out
// yourself (it has no entry of its own); write `score` (a reveal adds with
// read-add-write, a winner screen writes a total) or `setScoreText`; call
// `showWinner` to celebrate. Every score write fires a short star burst; the
// bursts live until the orb leaves the stage.
#include <memory>
#include <string>
#include <vector>

#include "dataObjects/MultiplayerDO.h"
#include "platform/display/Glow.h"
#include "platform/display/Image.h"
#include "platform/display/ParticleSystem.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class PlayerOrb : public quarn::StateGpu {
public:
    // The tallest an orb gets, in units.
    static constexpr float MAX_HEIGHT_UNITS = 163;
    static constexpr const char* NO_NAME = "????";
    static constexpr double SCORE_BURST_SECONDS = 0.25;
    static constexpr double WINNER_BURST_SECONDS = 0.5;

    // Only the player's name is read, once. The skin belongs to the asset manager.
    PlayerOrb(float maxWidth, float maxHeight, zt::Texture::Ptr skinTex, const MultiplayerDO& player);

    // How a player's name shows on every two-player screen: as typed, or
    // "????" when it is empty.
    static std::string shownName(const std::string& name) { return name.empty() ? NO_NAME : name; }

    // The score line as a whole number; a text that is no number reads 0.
    int score() const;
    // Shows the number and fires the score burst (also for the same number).
    void setScore(int value);
    // Shows any text in the score line ("waiting") and fires the score burst.
    void setScoreText(const std::string& text);
    // Fires the winner burst behind the whole orb; the score line stays.
    void showWinner();

    const std::string& nameText() const { return _name->text(); }
    const std::string& scoreText() const { return _scoreText; }
    quarn::TextField* nameLine() const { return _name.get(); }
    quarn::TextField* scoreLine() const { return _score.get(); }
    zt::Image* picture() const { return _picture.get(); }
    // The bursts fired so far and still held (until purge).
    const std::vector<std::shared_ptr<zt::ParticleSystem>>& bursts() const { return _bursts; }

    void purge(zt::Event* e) override;

private:
    std::shared_ptr<zt::Image> _picture;
    std::shared_ptr<quarn::TextField> _name, _score;
    std::string _scoreText = "0";
    std::shared_ptr<zt::Glow> _nameGlow;
    std::vector<std::shared_ptr<zt::ParticleSystem>> _bursts;
};

}  // namespace zt::game
