#pragma once
// The answer grid of every question screen: the answer tiles of one question
// in two columns inside a scroll list edged by two fade strips.
//
// How a mode uses it: build the answer records with the mode's own rules
// (AnswerGrid for the single-player board, SurveyOptions for a survey
// question), make the skins once per screen (Skins::singlePlayer or
// Skins::multiplayer) and hand both to a new grid with the stage position it
// comes to rest at (its fade strips are cut from the background there). The
// grid shuffles the records uniformly and lays one tile per record. Give it
// onPick, then setLive(true) when picks may count; setLive(false) between
// questions (or endPicks() once a game is over). A new question gets a new
// grid on the same skins: the screen owns the skins, tiles only share them.
//
// Only the tiles in and near the grid's window exist (a question may come
// with hundreds of options): rows of tiles are built within NEAR_ROWS rows
// of the window as it scrolls and released beyond that; a tile built
// again keeps the look and the inert state its answer had.
//
// A pick counts only while the grid is live and no scroll movement runs: a
// drag never picks, a touch that ends after the grid stopped being live picks
// nothing, and a scroll coming to rest after that re-arms no tile.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/btns/AnswerButtonBase.h"
#include "components/other/RowWindow.h"
#include "components/other/ScrollBoxFaded.h"
#include "components/other/TapGate.h"
#include "components/other/AnswerGrid.h"
#include "platform/display/Texture.h"

namespace zt::game {

class AnswerTileGrid : public ScrollBoxFaded {
public:
    // Single-player tiles (AnswerButton: green for a top answer, red
    // otherwise) or the one-look pick of the other modes (AnswerButtonMultiplayer).
    enum class TileKind { SinglePlayer, Multiplayer };

    struct Skins {
        zt::Texture::Ptr normal;
        zt::Texture::Ptr wrong;   // single-player only
        zt::Texture::Ptr picked;  // correct (single-player) or selected
        // Blue, red and green tiles for a grid `gridWidth` wide.
        static Skins singlePlayer(float gridWidth);
        // `defaultCap` ("answerBtn_Blue" or "answerBtn_Orange") and green.
        static Skins multiplayer(float gridWidth, const std::string& defaultCap = "answerBtn_Blue");
    };

    struct Options {
        TileKind kind = TileKind::SinglePlayer;
        // Empty room, in units, above the first row and below the last.
        float padding = 0;
    };

    using PickHandler = std::function<void(const AnswerPtr&)>;

    // Rows built on either side of the window: a question of the usual size
    // (five top answers and up to nine others) is built whole.
    static constexpr std::size_t NEAR_ROWS = 8;

    // `stageX`/`stageY`: where the grid rests on the stage (it is placed
    // there); the fade strips copy the background behind its edges there.
    AnswerTileGrid(AnswerList answers, float width, float height, float stageX, float stageY, Skins skins,
                   Options options, const AnswerGrid::RandomIndex& random = AnswerGrid::defaultRandom());

    // The records in their shuffled order, one per tile.
    const AnswerList& answers() const { return _answers; }
    // One entry per record, in the same order; null where the tile is not
    // built now (out of the window).
    const std::vector<std::shared_ptr<AnswerButtonBase>>& tiles() const { return _window.rows(); }
    // `answer`'s tile, or nullptr when it is not built now.
    AnswerButtonBase* tileFor(const AnswerPtr& answer) const;
    // Shows the picked look on `answer`'s tile (the result look on a single-player tile).
    void changeSkin(const AnswerPtr& answer);
    // `answer`'s tile takes no more touches.
    void disable(const AnswerPtr& answer);

    void setOnPick(PickHandler handler) { _onPick = std::move(handler); }
    // Live: the grid takes touches and picks count. Not live: it takes no
    // touches and no pick counts, also from a touch begun before.
    void setLive(bool live);
    bool live() const { return _live; }
    // Picks never count again and every tile turns inert; the list still scrolls.
    void endPicks();
    // Whether a pick would count now.
    bool picksOpen() const { return _live && _gate.open(); }

    // The scroll hint: jump to the end at once, and scroll back to the top.
    void jumpToEnd() { scrollToPosition(0, maxVerticalScrollPosition()); }
    void scrollToTop(float duration) { scrollToPosition(0, 0, duration); }

    float restX() const { return _restX; }
    float restY() const { return _restY; }

    void purge(zt::Event* e) override;

private:
    void onTriggered(zt::Event& e);
    std::shared_ptr<AnswerButtonBase> buildTile(std::size_t i);
    std::size_t indexOf(const AnswerPtr& answer) const;

    AnswerList _answers;
    // What each record's tile shows, kept while the tile is not built.
    std::vector<char> _changed, _disabled;
    RowWindow<AnswerButtonBase> _window;  // one entry per record, two to a row
    TileKind _kind;
    Skins _skins;
    float _width, _padding;
    bool _picksEnded = false;
    PickHandler _onPick;
    TapGate _gate;
    bool _live = false;
    float _restX, _restY;
};

}  // namespace zt::game
