#include "platform/app/TapTextFinder.h"

#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/ScrollHost.h"
#include "platform/display/Stage.h"
#include "platform/util/Text.h"

namespace zt {
namespace {

// Candidates in drawing order: later ones are drawn above earlier ones. For
// a tap they must take touches; to be seen they must not be transparent.
enum class Need { Touch, Sight };
void collect(DisplayObject& obj, std::string_view label, std::vector<DisplayObject*>& out, Need need = Need::Touch) {
    if (!obj.visible()) return;
    if (need == Need::Touch && !obj.touchable()) return;
    if (need == Need::Sight && !(obj.alpha() > 0)) return;
    if (!obj.label().empty() && text::equalsIgnoreCase(obj.label(), label)) out.push_back(&obj);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&obj))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto child = c->getChildAt(i)) collect(*child, label, out, need);
}

Point centreOf(DisplayObject& obj, DisplayObject& root) {
    Rect b = obj.getBounds(&root);
    return Point{b.x + b.width / 2, b.y + b.height / 2};
}

// True when the point (in root coordinates) is inside the stage and inside the
// clip rectangle of every ancestor of `obj` up to the root.
bool shownAt(DisplayObject& obj, DisplayObject& root, Point p) {
    if (auto* stage = dynamic_cast<Stage*>(&root)) {
        if (p.x < 0 || p.y < 0 || p.x >= stage->stageWidth() || p.y >= stage->stageHeight()) return false;
    }
    for (DisplayObject* a = obj.parent(); a; a = a->parent()) {
        auto* c = dynamic_cast<DisplayObjectContainer*>(a);
        if (c && c->clipRect()) {
            Point local = a->globalToLocal(root.localToGlobal(p));
            const Rect& r = *c->clipRect();
            if (local.x < r.x || local.y < r.y || local.x > r.x + r.width || local.y > r.y + r.height) return false;
        }
        if (a == &root) break;
    }
    return true;
}

bool scrollIntoView(DisplayObject& obj, DisplayObject& root) {
    bool any = false;
    for (DisplayObject* a = obj.parent(); a && a != &root; a = a->parent()) {
        if (auto* host = dynamic_cast<ScrollHost*>(a)) {
            host->scrollIntoView(obj);
            any = true;
        }
    }
    return any;
}

}  // namespace

bool TapTextFinder::shown(DisplayObject& root, std::string_view label) {
    std::vector<DisplayObject*> found;
    collect(root, label, found, Need::Sight);
    for (auto* obj : found)
        if (shownAt(*obj, root, centreOf(*obj, root))) return true;
    return false;
}

std::optional<Point> TapTextFinder::find(DisplayObject& root, std::string_view label) {
    std::vector<DisplayObject*> found;
    collect(root, label, found);
    // First the topmost one already in view; only then one that a scroll
    // container can bring into view.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        Point p = centreOf(**it, root);
        if (shownAt(**it, root, p)) return p;
    }
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (!scrollIntoView(**it, root)) continue;
        Point p = centreOf(**it, root);
        if (shownAt(**it, root, p)) return p;
    }
    return std::nullopt;
}

}  // namespace zt
