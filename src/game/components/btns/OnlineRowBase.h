#pragma once
// What the rows of the two online lists share: a grey body ("themeBtn_
// LeftCurveLOCKED", its last column stretched to the pill), the friend's
// framed picture at 75 % of the row's height, the friend's name at the upper
// left and a pill over the last 120 units with its word. The pieces exist
// only while the row is drawn (the lists draw the rows in view); the row
// keeps its height either way. The row is found by the friend's name, its
// pill by the pill's word.
#include <memory>
#include <string>

#include "components/other/PressableRow.h"
#include "components/other/FB_ImageLoader.h"
#include "dataObjects/FB_PlayerDO.h"
#include "platform/display/Image.h"

namespace zt::game {

class OnlineRowBase : public PressableRow {
public:
    static constexpr float PILL_UNITS = 120;
    // The name a row shows for a person: first and last name joined by a
    // blank; a random opponent (no names) is "Random Opponent".
    static std::string displayName(const FB_PlayerDO& person);

    const FB_PlayerDO& friendFBObj() const { return _friend; }
    // True builds the missing pieces; false frees them.
    void setDrawn(bool drawn);
    bool drawn() const { return _drawn; }
    float rowHeight() const { return _h; }
    const std::string& pillWord() const { return _pillWord; }
    zt::DisplayObject* pill() const { return _pill.get(); }
    FB_ImageLoader* picture() const { return _picture.get(); }
    zt::DisplayObject* nameLine() const { return _nameLine.get(); }

    void purge(zt::Event* e) override;

protected:
    OnlineRowBase(FB_PlayerDO person, float w, float h);
    void onReady() override;
    // Rebuilds the pill with a word on a skin ("p1Name_left" and so on).
    void setPill(const std::string& word, const std::string& skin);
    // The pieces a row adds to the common ones (text at the right, ...);
    // answers where the name's line is free up to (nameRight when all of it).
    virtual float drawExtras(float nameRight) { return nameRight; }
    void redraw();

    float _w, _h;

private:
    void draw();
    void clear();

    FB_PlayerDO _friend;
    std::string _pillWord, _pillSkin;
    std::shared_ptr<zt::DisplayObjectContainer> _pill;
    std::shared_ptr<FB_ImageLoader> _picture;
    std::shared_ptr<zt::DisplayObject> _nameLine;
    bool _drawn = false;
};

}  // namespace zt::game
