#pragma once
// One row of the ranks list: the rank's icon, a stretched band ending in a
// curve (the player's own rank in the second look), "N. Name", and the
// pictures of the friends who hold that rank, the first at the right. A
// hidden row frees its pictures; shown again it builds them anew.
#include <memory>
#include <vector>

#include "components/other/FB_ImageLoader.h"
#include "dataObjects/FB_PlayerDO.h"
#include "dataObjects/LevelDO.h"
#include "platform/display/Image.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class RankButton : public quarn::StateGpu {
public:
    RankButton(const LevelDO& levelDO, float maxWidth, float maxHeight, std::vector<FB_PlayerDO> fbFriends,
               bool isMyLevel);

    // Showing builds the missing pieces; hiding frees the pictures and keeps
    // the label and the icon texture.
    void setRowVisible(bool shown);
    bool rowVisible() const { return visible(); }

    const LevelDO& level() const { return _level; }
    bool isMyLevel() const { return _isMyLevel; }
    quarn::TextField* label() const { return _label.get(); }
    zt::Image* iconImage() const { return _icon.get(); }
    zt::Image* rightEnd() const { return _rightEnd.get(); }
    const std::vector<std::shared_ptr<FB_ImageLoader>>& pictures() const { return _pictures; }

private:
    void build();
    void freePieces();

    LevelDO _level;
    float _w, _h;
    std::vector<FB_PlayerDO> _friends;
    bool _isMyLevel;
    zt::Texture::Ptr _iconTex, _rightTex, _stretchTex;
    std::shared_ptr<zt::Image> _icon, _rightEnd, _stretcher;
    std::shared_ptr<quarn::TextField> _label;
    std::vector<std::shared_ptr<FB_ImageLoader>> _pictures;
};

}  // namespace zt::game
