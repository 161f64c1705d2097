#pragma once
// What the two online lists share (the matches and the friends to start one
// with): the profile loader, a scroll list of rows edged by two fade strips,
// the rule that rows exist only in and near the window and are drawn only in
// it, that a drag never picks, the "Invite Friends" button, the one-way exit
// to another screen and the purge. `Row` is the list's row type (an
// OnlineRowBase).
#include <memory>
#include <string>
#include <vector>

#include "components/btns/CurvedButton1.h"
#include "components/other/FadeStrips.h"
#include "components/other/RowWindow.h"
#include "components/other/TapGate.h"
#include "gpuStates/ScreenExit.h"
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

    // One entry per listed row, in list order; null while a row is not built.
    const std::vector<std::shared_ptr<Row>>& rows() const { return _window.rows(); }
    zt::ScrollContainer* list() const { return _list.get(); }
    CurvedButton1* inviteButton() const { return _invite.get(); }

    void purge(zt::Event* e) override;

protected:
    // The list at (x, top), `width` by `height` (at least one unit), with its
    // strips over the stage's width; a scroll redraws the window and a drag
    // closes the gate until it ends.
    void buildList(float x, float top, float width, float height);
    // The list's rows: their tops in the list, each `rowHeight` high, and the
    // maker of row `i` (drawn when it is made in view).
    void layOutRows(std::vector<float> tops, float rowHeight, typename RowWindow<Row>::Build build);
    // Builds the rows that came into view, draws those in view, frees the
    // others and shows the strips.
    void updateWindow();
    // The entry a row shows (rows().size() for none).
    std::size_t indexOf(const zt::DisplayObject* row) const { return _window.indexOf(row); }
    // The "Invite Friends" button (kept as _invite): the social network's
    // request dialog, or a word on why it cannot invite (no social network
    // here, not signed in, the dialog failed).
    void makeInviteButton(float width, float height);
    // Switches to `screen` once, if this build has it; no row takes a tap
    // from then on.
    void leaveTo(const std::string& screen);

    std::shared_ptr<zt::ScrollContainer> _list;
    RowWindow<Row> _window;
    FadeStrips _strips;
    std::shared_ptr<CurvedButton1> _invite;
    OnlineProfileLoader _loader;
    TapGate _gate;
    ScreenExit _exit{*this};

private:
    void inviteFriends();
    void stopFollowingInvite();

    std::vector<zt::ListenerId> _inviteListeners;
};

class OnlineGameSelectButton;
class OnlineFriendSelectButton;
extern template class OnlineListScreen<OnlineGameSelectButton>;
extern template class OnlineListScreen<OnlineFriendSelectButton>;

}  // namespace zt::game
