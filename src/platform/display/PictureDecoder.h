#pragma once
// The one way pictures become pixels, for packaged files and for bytes from
// outside alike. Only PNG and JPEG are accepted, recognised by their
// signature (never by a name or by what the image library would guess), and
// their size is read from the header and checked against a limit before
// anything is decoded, so a small file that claims a huge picture costs
// nothing. The work of one decode is bounded: a file of at most `maxBytes`,
// at most `maxPixels` pixels, and a JPEG of at most kMaxJpegScans scans (a
// progressive JPEG of thousands of tiny scans decodes for minutes). A PNG
// is read through libpng's incremental reader, fed only the chunks that make
// its pixels (text chunks are never inflated) and no more pixel data once
// every row the header declares has come out: compressed data that runs on
// past the picture costs nothing.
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

    static constexpr int kMaxJpegScans = 100;
    // Files larger than this are not read at all.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    struct Limits {
        int maxSide = 4096;
        std::size_t maxPixels = std::size_t(4096) * 4096;
        std::size_t maxBytes = kMaxFileBytes;
    };

    // What one PNG decode handed to libpng.
    struct Work {
        std::size_t pixelBytesFed = 0;  // compressed pixel data (IDAT contents)
        std::size_t chunksSkipped = 0;  // chunks that do not make pixels (text and the like)
        std::size_t rows = 0;           // pixel rows that came out (of every pass)
    };

    // Format and size from the header; nothing (with the reason in `why`)
    // when the bytes are no PNG or JPEG, the header is broken, or the picture
    // is over the limits.
    static std::optional<Info> probe(std::span<const std::uint8_t> bytes, const Limits& limits, std::string& why);

    // probe(), then the decode into an RGBA32 surface (the caller frees it).
    // nullptr with a trace line naming `where` and `what` when refused.
    // `work`, when given, tells what a PNG decode did.
    static SDL_Surface* decode(std::span<const std::uint8_t> bytes, const Limits& limits, const char* where,
                               const std::string& what, Work* work = nullptr);
    static SDL_Surface* decode(const std::string& bytes, const Limits& limits, const char* where,
                               const std::string& what);
    // Reads a file (at most kMaxFileBytes) and decodes it.
    static SDL_Surface* decodeFile(const std::string& path, const Limits& limits, const char* where);
};

}  // namespace zt
