#pragma once
// A button made of an up texture, an optional text label and an optional
// down texture. A press that began on it and ends on it (or within
// MAX_DRAG_DIST points of its bounds, without having gone farther out)
// dispatches "triggered" (bubbling). While pressed it shows the down texture,
// or shrinks to `scaleWhenDown` about its centre when there is none. The press
// is the shared one (Press.h): every way a press can end restores the button.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Press.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace zt {

class TouchEvent;

class Button : public DisplayObjectContainer {
public:
    static constexpr float MAX_DRAG_DIST = 50;

    // Makes the label's display object; the app installs one that makes a
    // text field. Without one the label text is kept (label()) but not drawn.
    using LabelFactory = std::function<std::shared_ptr<DisplayObject>(const std::string& text, float width,
                                                                      float height)>;
    static void setLabelFactory(LabelFactory factory);

    explicit Button(Texture::Ptr upState, const std::string& text = "", Texture::Ptr downState = nullptr);
    ~Button() override;

    const std::string& text() const { return _text; }
    void setText(const std::string& text);
    bool enabled() const { return _enabled; }
    void setEnabled(bool e);
    bool isDown() const { return _press.pressed(); }

    const Texture::Ptr& upState() const { return _upState; }
    const Texture::Ptr& downState() const { return _downState; }
    void setUpState(Texture::Ptr t);
    void setDownState(Texture::Ptr t);
    float scaleWhenDown() const { return _scaleWhenDown; }
    void setScaleWhenDown(float s) { _scaleWhenDown = s; }
    float alphaWhenDisabled() const { return _alphaWhenDisabled; }
    void setAlphaWhenDisabled(float a);

    // The picture and the label (nullptr without a label / factory).
    Image* background() const { return _background.get(); }
    DisplayObject* labelObject() const { return _labelObject.get(); }

private:
    void showDown(bool down);
    void rebuildLabel();

    Texture::Ptr _upState;
    Texture::Ptr _downState;
    std::string _text;
    std::shared_ptr<Sprite> _contents;
    std::shared_ptr<Image> _background;
    std::shared_ptr<DisplayObject> _labelObject;
    float _scaleWhenDown;
    float _alphaWhenDisabled = 0.5f;
    bool _enabled = true;
    bool _down = false;
    Shrink _shrink;
    Press _press{*this, 1, MAX_DRAG_DIST};
};

}  // namespace zt
