#pragma once
// A framed remote profile picture: the picture fitted into a box inset in a
// nine-slice frame, with a turning star while it loads. Sends "complete"
// (not bubbling) once, when the picture has loaded. An empty address loads
// nothing and the star stands still; a picture that cannot be had leaves the
// frame empty with the star turning.
#include <memory>
#include <string>

#include "platform/controls/RemoteImage.h"
#include "platform/display/Image.h"
#include "quarn/components/ButtonBase.h"
#include "quarn/core/StateGpu.h"
#include "quarn/dataObjects/ButtonBaseTheme.h"

namespace zt::game {

class FB_ImageLoader : public quarn::StateGpu {
public:
    static constexpr float STAR_DEGREES_PER_FRAME = 3;

    FB_ImageLoader(float size, std::shared_ptr<quarn::ButtonBaseTheme> borderTheme, std::string source);
    void purge(zt::Event* e) override;

    const std::string& source() const { return _source; }
    bool loaded() const { return _loaded; }
    zt::Image* star() const { return _star.get(); }
    zt::RemoteImage* picture() const { return _picture.get(); }

protected:
    void onReady() override;

private:
    void onLoaded();

    float _size;
    std::string _source;
    bool _loaded = false;
    std::shared_ptr<zt::RemoteImage> _picture;
    std::shared_ptr<quarn::ButtonBase> _frame;
    std::shared_ptr<zt::Image> _star;
    zt::ListenerId _frameListener = 0, _completeListener = 0;
};

}  // namespace zt::game
