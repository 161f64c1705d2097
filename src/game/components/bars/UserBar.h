#pragma once
// The player's strip under the top bar: rank icon, rank name over the
// experience bar (with a star at its end) and "gained/needed", then the score
// icon and the total score. On the result screen it also runs the level-up
// sequence: `updateLevel` animates the bar up to the stored experience and,
// for every rank passed, shows the level-up celebration and waits for it;
// at the end it sends "complete" (not bubbling, no data).
//
// A player who leaves before or during a level-up would lose the bonuses of
// the ranks not yet celebrated; so the bar that celebrates them (one built
// to animate a gain, or one whose level-up sequence ran) settles, when it
// leaves the stage, the ranks the stored experience reached (see
// LevelManager). Any other bar settles nothing: the ranks overlay's bar,
// opened over a result screen whose own bar is still to celebrate, leaves
// those bonuses to that bar's celebrations, which so pay what they show.
// Every rank's bonus is paid exactly once: by its celebration, by this, or
// by the next start.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "components/other/AvatarHolder.h"
#include "components/progressBars/RankProgressBar.h"
#include "dataObjects/LevelDO.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Geometry.h"
#include "platform/display/Glow.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class UserBar : public quarn::StateGpu {
public:
    // What a tap on the rank icon does (the ranks overlay sets it when it
    // is built); unset, the tap only writes a trace line.
    static inline std::function<void()> openRanksOverlay;

    // The height of one line of its texts and of the rank bar, in units.
    static constexpr float LINE = 15;
    static constexpr float LOW = 9;

    // `shownXP`: the experience the bar starts from, when it is to animate a
    // gain already stored (the total before a play); the stored total when
    // none is given.
    explicit UserBar(bool avatarClickable = true, std::optional<std::int32_t> shownXP = std::nullopt);

    // Runs the level-up sequence for the experience stored now.
    void updateLevel();
    bool isLevelingUp = false;

    // The rank-score text of an amount in the current level ("3/4", "7/MAX RANK").
    std::string rankScoreText(int amount) const;

    const LevelDO& currentLevel() const { return _currentLevel; }
    quarn::TextField* rankName() const { return _rankName.get(); }
    quarn::TextField* rankScore() const { return _rankScore.get(); }
    quarn::TextField* totalScore() const { return _totalScoreTF.get(); }
    RankProgressBar* bar() const { return _bar.get(); }
    AvatarHolder* rankIcon() const { return _rankIcon.get(); }
    AvatarHolder* scoreIcon() const { return _scoreIcon.get(); }
    zt::Image* star() const { return _star.get(); }
    bool waitsForCelebration() const { return _celebrationListener != 0; }

    void purge(zt::Event* e) override;

private:
    bool isTopRank() const { return _currentLevel.maxXP == 0; }
    int range() const { return _currentLevel.maxXP + 1 - _currentLevel.minXP; }
    void buildRankIcon();
    void step(int amount);
    void textStep(int amount);
    void barStep(int amount);
    void onBarComplete();
    void onCelebrationComplete();
    void finish();
    void startLeaderboard();

    float _h, _p;
    bool _clickable;
    // This bar celebrates ranks: it settles the ones left when it leaves.
    bool _celebrates;
    LevelDO _currentLevel;
    int _n = 0, _r = 0;
    std::shared_ptr<zt::Image> _bg;
    zt::Rect _main, _left, _right, _iconArea, _rankTextArea, _rankScoreArea;
    std::shared_ptr<zt::Sprite> _levelUpGroup;
    std::shared_ptr<AvatarHolder> _rankIcon;
    std::shared_ptr<zt::Glow> _rankIconGlow;
    std::shared_ptr<quarn::TextField> _rankName;
    std::shared_ptr<zt::Glow> _rankNameGlow;
    std::shared_ptr<RankProgressBar> _bar;
    std::shared_ptr<zt::Image> _star;
    std::shared_ptr<zt::Glow> _starGlow;
    std::shared_ptr<quarn::TextField> _rankScore;
    std::shared_ptr<AvatarHolder> _scoreIcon;
    std::shared_ptr<zt::Glow> _scoreIconGlow;
    std::shared_ptr<quarn::TextField> _totalScoreTF;
    int _xpLeft = 0;
    zt::ListenerId _barListener = 0;
    zt::ListenerId _celebrationListener = 0;
    zt::AnimationId _leaderboardCall = 0;
};

}  // namespace zt::game
