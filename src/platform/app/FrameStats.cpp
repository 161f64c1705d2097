/*
 * Writes frame measurements as tab-separated lines under a header, and reads the calling thread's
 * CPU time for them. Opening replaces the file's old content; while no file is open, writing does
 * nothing.
 */
#include "platform/app/FrameStats.h"

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/util/Log.h"

namespace zt {

bool FrameStats::open(const std::filesystem::path& file) {
    close();
    _out.open(file, std::ios::out | std::ios::trunc);
    if (_out.is_open()) _out << "frame\tscreen\tcpu_ms\tdraw_calls\ttextures\n";
    if (!_out.is_open() || !_out) {
        const int err = errno;
        ZT_TRACE("FrameStats.open", "cannot write the frame statistics to ", file.string(), " (",
                 err ? std::strerror(err) : "write failed", "); the game runs on without them");
        _out.close();
        return false;
    }
    return true;
}

void FrameStats::write(std::uint64_t frame, std::string_view screen, double cpuMs, int drawCalls,
                       std::uint64_t textures) {
    if (!_out.is_open()) return;
    // A label is one field: no tab or line break may split it.
    std::string label(screen.empty() ? std::string_view("-") : screen);
    for (char& c : label)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", cpuMs);
    _out << frame << '\t' << label << '\t' << ms << '\t' << drawCalls << '\t' << textures << '\n';
}

void FrameStats::close() {
    if (_out.is_open()) _out.close();
}

std::uint64_t FrameStats::threadCpuNs() {
    // This counts the calling thread's CPU time only, so sleeping adds nothing; compare two
    // readings from the same thread. 2 s and 5 ns give 2000000005, and a failed read gives 0.
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(t.tv_nsec);
}

}  // namespace zt
