/*
 * Shows a question's answers as a scrolling two-column grid whose tiles are built on demand by a
 * window object, so an answer may have no tile at a given moment. What must outlast a tile, a
 * changed skin or a disabled state, is kept in vectors indexed like the shuffled answers and
 * applied again in buildTile(). A tap arrives as a TRIGGERED event and reaches the pick handler
 * only while picks are open. The grid starts untouchable: setLive(true) opens it, and endPicks()
 * closes it for good.
 */
#include "components/other/AnswerTileGrid.h"

#include <algorithm>

#include "G.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/btns/AnswerButton.h"
#include "components/btns/AnswerButtonMultiplayer.h"
#include "components/other/AssetTexture.h"

namespace zt::game {
namespace {
float unit() { return static_cast<float>(G::scaleFactor); }
constexpr float STRIP_HEIGHT = 15;
}  // namespace

AnswerTileGrid::Skins AnswerTileGrid::Skins::singlePlayer(float gridWidth) {
    const float u = unit();
    const float w = AnswerGrid::tileWidth(gridWidth, u), h = AnswerGrid::tileHeight(u);
    return {AnswerButton::skinMaker(w, h, ui::assetTexture("answerBtn_Blue")),
            AnswerButton::skinMaker(w, h, ui::assetTexture("answerBtn_Red")),
            AnswerButton::skinMaker(w, h, ui::assetTexture("answerBtn_Green"))};
}

AnswerTileGrid::Skins AnswerTileGrid::Skins::multiplayer(float gridWidth, const std::string& defaultCap) {
    const float u = unit();
    const float w = AnswerGrid::tileWidth(gridWidth, u), h = AnswerGrid::tileHeight(u);
    // The second maker stays null because the multiplayer tiles built here take only the normal
    // and the picked skin.
    return {AnswerButtonMultiplayer::skinMaker(w, h, ui::assetTexture(defaultCap)), nullptr,
            AnswerButton::skinMaker(w, h, ui::assetTexture("answerBtn_Green"))};
}

// The two strips are cut from the background at the grid's own top and bottom edges, so stageX and
// stageY must be its resting place on the stage or the strips will not match what lies behind. At
// stageY 100, height 400 and a scale factor of 1, the lower strip starts at 485.
AnswerTileGrid::AnswerTileGrid(AnswerList answers, float width, float height, float stageX, float stageY,
                               Skins skins, Options options, const AnswerGrid::RandomIndex& random)
    : ScrollBoxFaded(width, height,
                     BackgroundUnderlay::getSlice(zt::Rect{stageX, stageY, width, STRIP_HEIGHT * unit()}),
                     BackgroundUnderlay::getSlice(
                         zt::Rect{stageX, stageY + height - STRIP_HEIGHT * unit(), width, STRIP_HEIGHT * unit()})),
      _answers(std::move(answers)),
      _kind(options.kind),
      _skins(std::move(skins)),
      _width(width),
      _padding(options.padding * unit()),
      _restX(stageX),
      _restY(stageY) {
    const float u = unit();
    // Shuffled before anything is indexed: _changed, _disabled, the tops and the tiles all use
    // positions in this final order.
    AnswerGrid::shuffle(_answers, random);
    _changed.assign(_answers.size(), 0);
    _disabled.assign(_answers.size(), 0);
    std::vector<float> tops(_answers.size());
    // Both tiles of a row get the same top: without padding at a scale factor of 1, tiles 0 and 1
    // are at 0, tiles 2 and 3 at 65.
    for (std::size_t i = 0; i < tops.size(); ++i) tops[i] = _padding + AnswerGrid::cell(i, _width, u).y;
    _window.layOut(&scroller(), std::move(tops), AnswerGrid::tileHeight(u),
                   [this](std::size_t i, bool) { return buildTile(i); }, {},
                   {.reach = NEAR_ROWS * AnswerGrid::rowStep(u), .below = _padding});
    // Builds the first tiles, since no scroll event has come yet to do it.
    _window.update();
    addScrollListener(zt::ScrollContainer::SCROLL, [this](zt::Event&) { _window.update(); });
    addScrollListener(zt::ScrollContainer::SCROLL_START, [this](zt::Event&) { _gate.scrollStarted(); });
    addScrollListener(zt::ScrollContainer::SCROLL_COMPLETE, [this](zt::Event&) { _gate.scrollEnded(); });
    // Registered with this grid as the owner, which is how purge() finds and removes it.
    addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) { onTriggered(e); }, this);
    setTouchable(false);
    setPosition(stageX, stageY);
}

std::shared_ptr<AnswerButtonBase> AnswerTileGrid::buildTile(std::size_t i) {
    const float u = unit();
    std::shared_ptr<AnswerButtonBase> tile;
    if (_kind == TileKind::SinglePlayer)
        tile = std::make_shared<AnswerButton>(_answers[i], _width / 2, 50 * u, _skins.normal, _skins.wrong,
                                              _skins.picked);
    else
        tile = std::make_shared<AnswerButtonMultiplayer>(_answers[i], _width / 2, 50 * u, _skins.normal,
                                                         _skins.picked);
    // Only x is set here; the y values went to the window as the list of tops.
    tile->setX(AnswerGrid::cell(i, _width, u).x);
    tile->setLabel(_answers[i]->answer);
    // A tile built again must look as it did before, so its skin change is repeated from the
    // stored flag.
    if (_changed[i]) {
        if (auto* single = dynamic_cast<AnswerButton*>(tile.get())) single->changeSkin();
        else if (auto* multi = dynamic_cast<AnswerButtonMultiplayer*>(tile.get())) multi->changeSkin();
    }
    // _picksEnded is needed as well, because endPicks() can disable only the tiles that exist when
    // it is called.
    if (_disabled[i] || _picksEnded) tile->enabled = false;
    return tile;
}

std::size_t AnswerTileGrid::indexOf(const AnswerPtr& answer) const {
    // Compares pointers, not texts, so callers must pass the grid's own record. An unknown one
    // gives _answers.size(), which the callers catch with their range check.
    return static_cast<std::size_t>(std::find(_answers.begin(), _answers.end(), answer) - _answers.begin());
}

AnswerButtonBase* AnswerTileGrid::tileFor(const AnswerPtr& answer) const {
    const std::size_t i = indexOf(answer);
    // Null means either that the answer is not in this grid or that its tile is not built at the
    // moment.
    return i < tiles().size() ? tiles()[i].get() : nullptr;
}

void AnswerTileGrid::changeSkin(const AnswerPtr& answer) {
    const std::size_t i = indexOf(answer);
    if (i >= tiles().size()) return;
    // Recorded even when the tile is not built: both casts below then give null and do nothing,
    // and buildTile() applies the change later.
    _changed[i] = 1;
    auto* tile = tiles()[i].get();
    if (auto* single = dynamic_cast<AnswerButton*>(tile)) single->changeSkin();
    else if (auto* multi = dynamic_cast<AnswerButtonMultiplayer*>(tile)) multi->changeSkin();
}

void AnswerTileGrid::disable(const AnswerPtr& answer) {
    const std::size_t i = indexOf(answer);
    if (i >= tiles().size()) return;
    _disabled[i] = 1;
    if (tiles()[i]) tiles()[i]->enabled = false;
}

void AnswerTileGrid::setLive(bool live) {
    // After endPicks() the gate stays closed, so a late setLive(true) counts as false.
    if (_gate.closedForGood()) live = false;
    _live = live;
    setTouchable(live);
}

void AnswerTileGrid::endPicks() {
    _gate.closeForGood();
    _live = false;
    // Set for tiles built from now on; the loop below handles those already there.
    _picksEnded = true;
    for (const auto& t : tiles())
        if (t) t->enabled = false;
}

void AnswerTileGrid::onTriggered(zt::Event& e) {
    if (!picksOpen() || !_onPick) return;
    const auto answer = e.dataAs<AnswerPtr>();
    // A trigger counts only if its answer belongs to this grid and has a tile at present.
    if (!answer || !tileFor(answer)) return;
    auto handler = _onPick;  // the handler may replace this grid
    handler(answer);
}

void AnswerTileGrid::purge(zt::Event* e) {
    // Cleared first, so a trigger that arrives during the teardown finds no handler to call.
    _onPick = nullptr;
    removeEventListenersOf(this);
    _window.drop();
    _skins = {};
    ScrollBoxFaded::purge(e);
}

}  // namespace zt::game
