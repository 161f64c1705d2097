/*
 * Builds a scrollable two-column grid of answer tiles and passes a tapped tile's record to the
 * owner's handler. Records are shuffled first and tiles are made in that order, so _answers and
 * _tiles share their index. A tap arrives as a TRIGGERED event and has to get past the live flag,
 * the scroll gate and a check that the record belongs to this grid. The grid starts out not live,
 * so the owner must set the handler and call setLive before a pick gets through.
 */
#include "components/other/AnswerTileGrid.h"

#include <algorithm>

#include "G.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/btns/AnswerButton.h"
#include "components/btns/AnswerButtonMultiplayer.h"
#include "components/btns/PreRender.h"
#include "platform/display/Quad.h"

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
    // There is no wrong look in this mode; the multiplayer tile is built from normal and picked
    // alone.
    return {AnswerButtonMultiplayer::skinMaker(w, h, ui::assetTexture(defaultCap)), nullptr,
            AnswerButton::skinMaker(w, h, ui::assetTexture("answerBtn_Green"))};
}

// The strips are cut at the top and bottom edges in stage coordinates: with stageY 200, height 600
// and unit 2 they are 30 high and start at 200 and 770.
AnswerTileGrid::AnswerTileGrid(AnswerList answers, float width, float height, float stageX, float stageY,
                               Skins skins, Options options, const AnswerGrid::RandomIndex& random)
    : ScrollBoxFaded(width, height,
                     BackgroundUnderlay::getSlice(zt::Rect{stageX, stageY, width, STRIP_HEIGHT * unit()}),
                     BackgroundUnderlay::getSlice(
                         zt::Rect{stageX, stageY + height - STRIP_HEIGHT * unit(), width, STRIP_HEIGHT * unit()})),
      _answers(std::move(answers)),
      _restX(stageX),
      _restY(stageY) {
    const float u = unit();
    const float pad = options.padding * u;
    AnswerGrid::shuffle(_answers, random);
    for (std::size_t i = 0; i < _answers.size(); ++i) {
        const auto cell = AnswerGrid::cell(i, width, u);
        std::shared_ptr<AnswerButtonBase> tile;
        if (options.kind == TileKind::SinglePlayer)
            tile = std::make_shared<AnswerButton>(_answers[i], width / 2, 50 * u, skins.normal, skins.wrong,
                                                  skins.picked);
        else
            tile = std::make_shared<AnswerButtonMultiplayer>(_answers[i], width / 2, 50 * u, skins.normal,
                                                             skins.picked);
        tile->setPosition(cell.x, pad + cell.y);
        tile->setLabel(_answers[i]->answer);
        addItem(tile);
        _tiles.push_back(tile);
    }
    if (pad > 0) {
        // The empty room below the last row belongs to the scrollable content.
        const std::size_t rows = (_answers.size() + 1) / 2;
        // Five answers fill (5 + 1) / 2 = 3 rows, so the last row ends two row steps plus one tile
        // height below pad; with no answers the spacer follows pad directly.
        const float bottom = pad + (rows > 0 ? (rows - 1) * AnswerGrid::rowStep(u) + AnswerGrid::tileHeight(u) : 0);
        auto spacer = std::make_shared<zt::Quad>(1, pad, 0x000000);
        spacer->setAlpha(0);
        spacer->setTouchable(false);
        spacer->setPosition(0, bottom);
        addItem(spacer);
    }
    addScrollListener(zt::ScrollContainer::SCROLL_START, [this](zt::Event&) { _gate.scrollStarted(); });
    addScrollListener(zt::ScrollContainer::SCROLL_COMPLETE, [this](zt::Event&) { _gate.scrollEnded(); });
    // Registered with this as owner, which lets purge remove it.
    addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) { onTriggered(e); }, this);
    setTouchable(false);
    setPosition(stageX, stageY);
}

AnswerButtonBase* AnswerTileGrid::tileFor(const AnswerPtr& answer) const {
    // Compares record pointers, so another record with the same text does not match.
    auto it = std::find_if(_tiles.begin(), _tiles.end(), [&](const auto& t) { return t->answer() == answer; });
    return it == _tiles.end() ? nullptr : it->get();
}

void AnswerTileGrid::changeSkin(const AnswerPtr& answer) {
    auto* tile = tileFor(answer);
    // A null tile fails both casts, so an answer that is not in the grid changes nothing.
    if (auto* single = dynamic_cast<AnswerButton*>(tile)) single->changeSkin();
    else if (auto* multi = dynamic_cast<AnswerButtonMultiplayer*>(tile)) multi->changeSkin();
}

void AnswerTileGrid::setLive(bool live) {
    // After endPicks a request for true is turned into false, and the grid then stops taking
    // touches, scrolling included.
    if (_gate.closedForGood()) live = false;
    _live = live;
    setTouchable(live);
}

void AnswerTileGrid::endPicks() {
    _gate.closeForGood();
    _live = false;
    // Touchability is left as it was, unlike in setLive(false), so a list that could be scrolled
    // still can.
    for (auto& t : _tiles) t->enabled = false;
}

void AnswerTileGrid::onTriggered(zt::Event& e) {
    if (!picksOpen() || !_onPick) return;
    const auto answer = e.dataAs<AnswerPtr>();
    if (!answer || !tileFor(answer)) return;
    auto handler = _onPick;  // the handler may replace this grid
    handler(answer);
}

void AnswerTileGrid::purge(zt::Event* e) {
    // The handler goes first, so a pick arriving during teardown finds none to call.
    _onPick = nullptr;
    removeEventListenersOf(this);
    _tiles.clear();
    ScrollBoxFaded::purge(e);
}

}  // namespace zt::game
