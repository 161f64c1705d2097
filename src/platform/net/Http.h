#pragma once
// The shared transfer engine behind every HttpLoader: one libcurl multi
// handle, driven once a frame on the main thread by pump(). Completions and
// failures are delivered from inside pump(), never from another thread.
#include <cstddef>
#include <cstdint>

namespace zt {

class Http {
public:
    Http() = delete;

    // Replies above this size are I/O errors.
    static constexpr std::size_t kMaxReplyBytes = 32u * 1024u * 1024u;
    // The transport gives up on a request after this long.
    static constexpr long kTimeoutSeconds = 60;

    // Moves every transfer on, then delivers what has finished (and what the
    // service queue holds). Called once a frame by the loop.
    static void pump();
    // Waits until a transfer has something to do or maxMs has passed, then
    // pumps. For command-line tools and integration tests, not the frame loop.
    static void waitAndPump(int maxMs);
    // Transfers under way (started and not yet delivered or closed).
    static std::size_t activeCount();
    // The end of a run: closes every transfer under way (no event follows
    // for any) and stops the engine. A later load starts it again.
    static void shutdown();
};

}  // namespace zt
