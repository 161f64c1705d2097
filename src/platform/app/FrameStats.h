#pragma once
// Frame statistics (--stats FILE): one line per frame, for the frame-time
// benchmark. The file is tab-separated and starts with a header line:
//
//   frame  screen  cpu_ms  draw_calls  textures
//
// - frame: 1, 2, ... counted from the first frame of the run;
// - screen: what the game says is showing (its screen class, then "+" and
//   the overlay in front while one is up), "-" when it says nothing;
// - cpu_ms: the main thread's CPU time for the frame: the touches handled
//   since the last frame, advancing and drawing (CPU time, so that virtual
//   time and other work on the machine distort it as little as possible);
// - draw_calls: the batches the renderer sent during the frame;
// - textures: the root textures made since the last frame.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace zt {

class FrameStats {
public:
    // Opens (empties) the file and writes the header. False, with a trace
    // line, when it cannot: the game runs on without statistics.
    bool open(const std::filesystem::path& file);
    bool isOpen() const { return _out.is_open(); }
    // One frame's line (nothing while closed).
    void write(std::uint64_t frame, std::string_view screen, double cpuMs, int drawCalls, std::uint64_t textures);
    // Flushes and closes; harmless when closed.
    void close();

    // The calling thread's CPU time so far, in nanoseconds.
    static std::uint64_t threadCpuNs();

private:
    std::ofstream _out;
};

}  // namespace zt
