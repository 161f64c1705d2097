#pragma once
// The one way pictures become pixels, for packaged files and for bytes from
// outside alike. Only PNG and JPEG are accepted, recognised by their
// signature (never by a name or by what the image library would guess), and
// their size is read from the header and checked against a limit before
// anything is decoded, so a small file that claims a huge picture costs
// nothing. The work of one decode is bounded: at most `maxPixels` pixels,
// and a JPEG of at most kMaxJpegScans scans (a progressive JPEG of
// thousands of tiny scans decodes for minutes).
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zt {

class PictureDecoder {
public:
    PictureDecoder() = delete;

    enum class Format { PNG, JPEG };

    struct Info {
        Format format = Format::PNG;
        int width = 0;
        int height = 0;
    };

    struct Limits {
        int maxSide = 4096;
        std::size_t maxPixels = std::size_t(4096) * 4096;
    };

    static constexpr int kMaxJpegScans = 100;
    // Files larger than this are not read at all.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    // Format and size from the header; nothing (with the reason in `why`)
    // when the bytes are no PNG or JPEG, the header is broken, or the picture
    // is over the limits.
    static std::optional<Info> probe(std::span<const std::uint8_t> bytes, const Limits& limits, std::string& why);

    // probe(), then the decode into an RGBA32 surface (the caller frees it).
    // nullptr with a trace line naming `where` and `what` when refused.
    static SDL_Surface* decode(std::span<const std::uint8_t> bytes, const Limits& limits, const char* where,
                               const std::string& what);
    static SDL_Surface* decode(const std::string& bytes, const Limits& limits, const char* where,
                               const std::string& what);
    // Reads a file (at most kMaxFileBytes) and decodes it.
    static SDL_Surface* decodeFile(const std::string& path, const Limits& limits, const char* where);
};

}  // namespace zt
