#pragma once
// A player's name field on the pass-and-play name entry: a capsule that
// shows the name and opens the keyboard on a tap. Each time it gains the
// focus the name is emptied, so a name is always typed from scratch; what is
// typed shows at once (at most 8 characters, counted as characters, never
// bytes); the keyboard's enter key ends the typing. The field is found by a
// script by the name it shows.
#include <memory>
#include <string>

#include "components/other/PressableRow.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class NameEntryButton : public PressableRow {
public:
    static constexpr std::size_t MAX_CHARS = 8;

    // The skin belongs to the screen that made it (see skinMaker).
    NameEntryButton(const std::string& text, float maxWidth, float maxHeight, zt::Texture::Ptr defaultSkinTex);

    // A capsule w x h from a cap (less its last column, scaled to h, or to
    // half of w when two would not fit) and a middle (less its first and last
    // columns) drawn in two halves, the second mirrored; a new texture owned
    // by the caller.
    static zt::Texture::Ptr skinMaker(float w, float h, const zt::Texture::Ptr& curveTex,
                                      const zt::Texture::Ptr& midTex);

    // What was typed, or the first text while the field never had the focus.
    const std::string& text() const { return _label->text(); }
    zt::TextInput& input() { return *_input; }
    quarn::TextField* labelField() const { return _label.get(); }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;
    std::any triggerData() const override { return {}; }
    void released() override;

private:
    void show(const std::string& name);

    std::shared_ptr<zt::Image> _skin;
    std::shared_ptr<quarn::TextField> _label;
    std::shared_ptr<zt::TextInput> _input;
};

}  // namespace zt::game
