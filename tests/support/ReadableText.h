#pragma once
// Finds the texts on show that are drawn smaller than a type size on the
// stage (text fields and text pictures, their scale on the stage counted):
// no text a player must read is drawn under 10 pixels at 480x320.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "components/other/TextPicture.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace zt::test {

struct SmallText {
    std::string text;
    float size;
};

inline void collectSmallText(const zt::DisplayObject& o, float least, std::vector<SmallText>& out) {
    if (!o.visible() || o.alpha() <= 0.01f) return;
    const zt::Matrix m = o.getTransformationMatrix(nullptr);
    const float scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    if (const auto* tf = dynamic_cast<const zt::TextField*>(&o)) {
        if (!tf->text().empty() && tf->laidOutFontSize() * scale < least - 0.01f)
            out.push_back({tf->text(), tf->laidOutFontSize() * scale});
        return;
    }
    if (const auto* pic = dynamic_cast<const zt::game::ui::TextImage*>(&o)) {
        if (pic->laidOutFontSize() * scale < least - 0.01f)
            out.push_back({"(text picture)", pic->laidOutFontSize() * scale});
        return;
    }
    if (const auto* c = dynamic_cast<const zt::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i)
            if (const zt::DisplayObject* child = c->getChildAt(i)) collectSmallText(*child, least, out);
}

// Succeeds when every text under `root` is drawn at `least` pixels or more.
inline ::testing::AssertionResult readable(const zt::DisplayObject& root, float least) {
    std::vector<SmallText> small;
    collectSmallText(root, least, small);
    if (small.empty()) return ::testing::AssertionSuccess();
    std::ostringstream os;
    os << small.size() << " text(s) under " << least << " px:";
    for (const auto& s : small) os << " \"" << s.text << "\" at " << s.size << ";";
    return ::testing::AssertionFailure() << os.str();
}

}  // namespace zt::test
