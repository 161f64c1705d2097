#pragma once
// Deferred release of display objects. While a dispatch runs (an event, a
// juggler step, a delayed call), objects removed from the tree are kept here
// and destroyed only when the outermost dispatch has returned, so a button
// may close its own popup and a screen may switch itself away from inside
// its own handler.
#include <memory>
#include <vector>

namespace zt {

class DisplayObject;

class ReleaseQueue {
public:
    // Keeps the object alive until the next drain.
    static void releaseLater(std::shared_ptr<DisplayObject> object);
    // Destroys everything queued (also what destructors queue meanwhile).
    static void drain();
    static std::size_t size();
    // Whether a dispatch runs right now.
    static bool dispatching();

    // Marks a dispatch; the outermost scope drains the queue when it ends.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

}  // namespace zt
