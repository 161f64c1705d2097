#pragma once
// What the two online lists share (the matches and the friends to start one
// with): the profile loader, a scroll list of rows edged by two fade strips,
// the rule that only the rows in view are drawn and that a drag never picks,
// the "Invite Friends" button, the one-way exit to another screen and the
// purge. `Row` is the list's row type (an OnlineRowBase).
#include <memory>
#include <string>
#include <vector>

#include "components/btns/CurvedButton1.h"
#include "components/other/TapGate.h"
#include "gpuStates/multiplayer/online/OnlineProfileLoader.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/Image.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

template <typename Row>
class OnlineListScreen : public quarn::StateGpu {
public:
    // The fade strips over the list's top and bottom edges, in units.
    static constexpr float FADE_UNITS = 15;

    const std::vector<std::shared_ptr<Row>>& rows() const { return _rows; }
    zt::ScrollContainer* list() const { return _list.get(); }

    void purge(zt::Event* e) override;

protected:
    // The list at (x, top), `width` by `height` (at least one unit), with its
    // strips over the stage's width; a scroll redraws the window and a drag
    // closes the gate until it ends.
    void buildList(float x, float top, float width, float height);
    // Adds a row to the list and to the rows.
    void addRow(std::shared_ptr<Row> row);
    // Draws the rows in view, frees the others and shows the strips.
    void updateWindow();
    // The "Invite Friends" button: the social network's request dialog.
    static std::shared_ptr<CurvedButton1> makeInviteButton(float width, float height);
    // Switches to `screen` once, if this build has it; no row takes a tap
    // from then on.
    void leaveTo(const std::string& screen);

    std::vector<std::shared_ptr<Row>> _rows;
    std::shared_ptr<zt::ScrollContainer> _list;
    std::shared_ptr<zt::Image> _topStrip, _bottomStrip;
    OnlineProfileLoader _loader;
    TapGate _gate;
    bool _leaving = false;
};

class OnlineGameSelectButton;
class OnlineFriendSelectButton;
extern template class OnlineListScreen<OnlineGameSelectButton>;
extern template class OnlineListScreen<OnlineFriendSelectButton>;

}  // namespace zt::game
