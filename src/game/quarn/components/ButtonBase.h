#pragma once
// A tappable box of any size drawn nine-slice style from a skin's small
// textures: only the left-hand pieces are stored, the right-hand ones are
// their mirror images. An optional label and an optional centred icon.
// Setting the size or the text rebuilds every piece (nothing is scaled).
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpuClickable.h"
#include "quarn/dataObjects/ButtonBaseTheme.h"
#include "quarn/text/TextField.h"

namespace zt::game::quarn {

class ButtonBase : public StateGpuClickable {
public:
    ButtonBase(float w, float h, float scaleFactor, std::shared_ptr<ButtonBaseTheme> theme,
               zt::Texture::Ptr iconTex = nullptr, std::optional<std::string> mainText = std::nullopt,
               float fontSize = 0, bool multiline = true, float curvePos = 0.35f);

    // The button's own size (not its scaled bounds).
    float buttonWidth() const { return _w; }
    float buttonHeight() const { return _h; }
    void setButtonWidth(float w);
    void setButtonHeight(float h);
    zt::Point size() const { return {_w, _h}; }
    void setSize(zt::Point s);
    const std::optional<std::string>& text() const { return _text; }
    void setText(std::optional<std::string> text);
    float curvePos() const { return _curvePos; }
    void setCurvePos(float v);

    void purge(zt::Event* e) override;

    // The pieces, for layout checks.
    zt::Image* topLeft() const { return _tl.get(); }
    zt::Image* topRight() const { return _tr.get(); }
    zt::Image* midLeft() const { return _midL.get(); }
    zt::Image* midRight() const { return _midR.get(); }
    zt::Image* topStretchLeft() const { return _topL.get(); }
    zt::Image* topStretchRight() const { return _topR.get(); }
    zt::Image* leftStretcher() const { return _vL.get(); }
    TextField* label() const { return _label.get(); }
    zt::Image* icon() const { return _icon.get(); }

    static constexpr const char* CORNERS_TOO_BIG =
        "Corner Textures are too big, shrink them to allow at least 2 pixels for the _vStretcherTex";

protected:
    // Fetches the eight textures by name from the skin's asset manager.
    virtual void buildTextures();
    void build();

private:
    void removePieces();
    std::shared_ptr<zt::Image> piece(const zt::Texture::Ptr& tex, bool mirrored);

    float _w, _h, _scaleFactor;
    float _lastBuiltW = 0, _lastBuiltH = 0;
    std::shared_ptr<ButtonBaseTheme> _theme;
    zt::Texture::Ptr _iconTex;
    std::optional<std::string> _text;
    float _fontSize;
    bool _multiline;
    float _curvePos;

    zt::Texture::Ptr _topCornerTex, _bottomCornerTex, _vStretcherTex, _hTopTex, _hMidTex, _hBottomTex,
        _highlightMidTex, _highlightCurveTex;

    std::shared_ptr<zt::Image> _tl, _tr, _bl, _br, _vL, _vR, _topL, _topR, _midL, _midR, _botL, _botR, _hlMid,
        _hlCurve, _icon;
    std::shared_ptr<TextField> _label;
};

}  // namespace zt::game::quarn
