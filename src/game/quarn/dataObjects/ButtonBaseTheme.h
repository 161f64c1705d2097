/*
 * Holds the texture names fixed at construction next to text style fields that stay open to
 * change. ButtonBase looks the names up in its constructor but reads the style at every build, so
 * a changed style shows at the next rebuild.
 */
#pragma once
// A skin for ButtonBase: the names of its piece textures (only the left-hand
// pieces; the right-hand ones are their mirror images) and its text style.
#include <cstdint>
#include <optional>
#include <string>

namespace zt {
class AssetManager;
}

namespace zt::game::quarn {

class ButtonBaseTheme {
public:
    // The strings are taken by value and moved into place. A skin without highlights leaves out
    // the last two names.
    ButtonBaseTheme(zt::AssetManager* assets, std::string topCorner, std::string bottomCorner,
                    std::string verticalStretcher, std::string horizontalStretcherTop,
                    std::string horizontalStretcherMid, std::string horizontalStretcherBottom,
                    std::optional<std::string> highlightMid = std::nullopt,
                    std::optional<std::string> highlightCurve = std::nullopt)
        : _assets(assets),
          _topCorner(std::move(topCorner)),
          _bottomCorner(std::move(bottomCorner)),
          _verticalStretcher(std::move(verticalStretcher)),
          _horizontalStretcherTop(std::move(horizontalStretcherTop)),
          _horizontalStretcherMid(std::move(horizontalStretcherMid)),
          _horizontalStretcherBottom(std::move(horizontalStretcherBottom)),
          _highlightMid(std::move(highlightMid)),
          _highlightCurve(std::move(highlightCurve)) {}

    zt::AssetManager* assets() const { return _assets; }
    const std::string& topCorner() const { return _topCorner; }
    const std::string& bottomCorner() const { return _bottomCorner; }
    const std::string& verticalStretcher() const { return _verticalStretcher; }
    const std::string& horizontalStretcherTop() const { return _horizontalStretcherTop; }
    const std::string& horizontalStretcherMid() const { return _horizontalStretcherMid; }
    const std::string& horizontalStretcherBottom() const { return _horizontalStretcherBottom; }
    // An empty optional means no lookup takes place, and ButtonBase then adds no image for that
    // highlight.
    const std::optional<std::string>& highlightMid() const { return _highlightMid; }
    const std::optional<std::string>& highlightCurve() const { return _highlightCurve; }

    std::string fontName = "Verdana";
    std::uint32_t textColor = 0xFFFFFF;
    // Kept as a name and converted by zt::hAlignFromName whenever a label is built.
    std::string hAlign = "center";
    bool bold = false;

private:
    // A raw pointer this class never deletes, so the manager has to be alive when textures are
    // fetched. With null, ButtonBase ends up without piece textures.
    zt::AssetManager* _assets;
    std::string _topCorner, _bottomCorner, _verticalStretcher;
    std::string _horizontalStretcherTop, _horizontalStretcherMid, _horizontalStretcherBottom;
    std::optional<std::string> _highlightMid, _highlightCurve;
};

}  // namespace zt::game::quarn
