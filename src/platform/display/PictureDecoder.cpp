/*
 * Turns PNG or JPEG bytes into RGBA32 surfaces, refusing bad input before the image library sees
 * it. decodeFile reads a size-capped file into memory, and both decode overloads end in one path
 * that calls probe first: signature, header, size limits, then for PNG a walk over the chunks.
 * Only after that does SDL_image decode, and its result must match the probed size before it is
 * converted. A refusal in probe travels up as a reason in `why`, which decode traces before
 * returning nullptr.
 */
#include "platform/display/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/util/Log.h"

namespace zt {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads four bytes, highest first, so 00 00 01 00 is 256. The bytes are widened before shifting
// because a top byte of 0x80 or more would not fit a signed int. Callers check that the bytes
// exist.
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t be16(const std::uint8_t* p) { return std::uint16_t((p[0] << 8) | p[1]); }

// The 29 bytes asked for are the signature (8), the chunk's length and type (8) and its data (13),
// which puts the width at offset 16 and the height at 20, both within the checked range.
std::optional<PictureDecoder::Info> probePng(std::span<const std::uint8_t> b, std::string& why) {
    // The signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (b.size() < 8 + 8 + 13) {
        why = "PNG header cut short";
        return std::nullopt;
    }
    if (be32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) {
        why = "PNG without its header chunk";
        return std::nullopt;
    }
    std::uint32_t w = be32(&b[16]), h = be32(&b[20]);
    // The upper bound also keeps the casts to int below from turning a side negative.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        why = "PNG with a broken size";
        return std::nullopt;
    }
    return PictureDecoder::Info{PictureDecoder::Format::PNG, int(w), int(h)};
}

// Every chunk must lie whole inside the bytes, up to the end chunk: the
// decoder is never asked to read past them (fed nothing, it would inflate a
// chunk that claims more data than there is for ever).
bool pngChunksWhole(std::span<const std::uint8_t> b, std::string& why) {
    std::size_t at = 8;
    bool pixels = false;
    for (;;) {
        // A chunk takes at least 12 bytes: length, type and checksum, 4 each. The subtraction
        // cannot wrap, because probePng has already required 29 bytes and the check below keeps
        // `at` within the size.
        if (b.size() - at < 12) {
            why = "PNG cut short";
            return false;
        }
        const std::uint32_t len = be32(&b[at]);
        // Compared with what is left rather than by adding to `at`, so a huge length cannot
        // overflow the sum. With 50 bytes left, a length of up to 38 passes.
        if (len > 0x7FFFFFFFu || len > b.size() - at - 12) {
            why = "PNG cut short";
            return false;
        }
        if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) pixels = true;
        // The walk ends here, so bytes after the end chunk are not looked at.
        if (std::memcmp(&b[at + 4], "IEND", 4) == 0) break;
        at += 12 + len;
    }
    if (!pixels) {
        why = "PNG without pixel data";
        return false;
    }
    return true;
}

bool isFrameMarker(std::uint8_t m) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Steps from segment to segment until a frame header gives the size. Running out of bytes, or
// meeting the end or a scan first, breaks out to the message at the bottom.
std::optional<PictureDecoder::Info> probeJpeg(std::span<const std::uint8_t> b, std::string& why) {
    std::size_t i = 2;  // past FF D8
    while (i < b.size()) {
        if (b[i] != 0xFF) {
            why = "JPEG with a broken segment";
            return std::nullopt;
        }
        while (i < b.size() && b[i] == 0xFF) ++i;  // fill bytes
        if (i >= b.size()) break;
        std::uint8_t m = b[i++];
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;  // no length
        if (m == 0xD9 || m == 0xDA) break;                     // end, or a scan before any frame
        if (i + 2 > b.size()) break;
        // The length counts its own two bytes, and `i` still points at them, so adding it lands on
        // the next marker: a first segment with its length at 4 and a value of 16 leads to 20. A
        // value below 2 could not be valid.
        std::size_t len = be16(&b[i]);
        if (len < 2) {
            why = "JPEG with a broken segment";
            return std::nullopt;
        }
        if (isFrameMarker(m)) {
            // Seven bytes are read from here: length (2), sample precision (1), height (2) and
            // width (2). Height comes before width.
            if (len < 8 || i + 7 > b.size()) break;
            int h = be16(&b[i + 3]), w = be16(&b[i + 5]);
            if (w == 0 || h == 0) {
                why = "JPEG with no size in its header";
                return std::nullopt;
            }
            // Scans: markers are never stuffed, so every FF DA is one.
            int scans = 0;
            for (std::size_t k = i; k + 1 < b.size(); ++k)
                if (b[k] == 0xFF && b[k + 1] == 0xDA) ++scans;
            if (scans > PictureDecoder::kMaxJpegScans) {
                why = "JPEG of " + std::to_string(scans) + " scans";
                return std::nullopt;
            }
            return PictureDecoder::Info{PictureDecoder::Format::JPEG, w, h};
        }
        i += len;
    }
    why = "JPEG without a frame header";
    return std::nullopt;
}

}  // namespace

std::optional<PictureDecoder::Info> PictureDecoder::probe(std::span<const std::uint8_t> bytes, const Limits& limits,
                                                          std::string& why) {
    std::optional<Info> info;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) {
        info = probePng(bytes, why);
    } else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        info = probeJpeg(bytes, why);
    } else {
        why = bytes.empty() ? "no bytes" : "neither PNG nor JPEG";
        return std::nullopt;
    }
    if (!info) return std::nullopt;
    // Widened before multiplying, since the product of two int sides may not fit an int.
    const std::size_t pixels = std::size_t(info->width) * std::size_t(info->height);
    if (info->width > limits.maxSide || info->height > limits.maxSide || pixels > limits.maxPixels) {
        why = "picture of " + std::to_string(info->width) + " x " + std::to_string(info->height) + " is over the limit";
        return std::nullopt;
    }
    // Left until last, so a picture over the limits is refused without walking its chunks.
    if (info->format == Format::PNG && !pngChunksWhole(bytes, why)) return std::nullopt;
    return info;
}

SDL_Surface* PictureDecoder::decode(std::span<const std::uint8_t> bytes, const Limits& limits, const char* where,
                                    const std::string& what) {
    std::string why;
    auto info = probe(bytes, limits, why);
    if (!info) {
        ZT_TRACE(where, what, " refused: ", why);
        return nullptr;
    }
    // The stream reads the caller's bytes in place, so they must stay alive until it is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        ZT_TRACE(where, what, ": ", SDL_GetError());
        return nullptr;
    }
    SDL_Surface* raw = info->format == Format::PNG ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The loaders leave the stream open, so it is closed here whether or not the decode worked.
    SDL_RWclose(rw);
    if (!raw) {
        ZT_TRACE(where, what, " cannot be decoded: ", IMG_GetError());
        return nullptr;
    }
    // The limits were checked against the header's size only, so a surface of another size has not
    // passed them.
    if (raw->w != info->width || raw->h != info->height) {
        ZT_TRACE(where, what, " decoded to another size than its header says; refused");
        SDL_FreeSurface(raw);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the first one goes in either case; on failure the
    // null result is returned after the trace.
    SDL_FreeSurface(raw);
    if (!rgba) ZT_TRACE(where, what, ": cannot convert the pixels: ", SDL_GetError());
    return rgba;
}

SDL_Surface* PictureDecoder::decode(const std::string& bytes, const Limits& limits, const char* where,
                                    const std::string& what) {
    return decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits, where, what);
}

SDL_Surface* PictureDecoder::decodeFile(const std::string& path, const Limits& limits, const char* where) {
    // Opened at the end, so that tellg gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        ZT_TRACE(where, "cannot open ", path);
        return nullptr;
    }
    const std::streamoff size = in.tellg();
    // A failed tellg gives -1, which must be caught before the cast makes it a huge unsigned
    // number. The check also comes before the buffer is allocated.
    if (size < 0 || std::size_t(size) > kMaxFileBytes) {
        ZT_TRACE(where, path, " refused: larger than ", kMaxFileBytes, " bytes");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        ZT_TRACE(where, "cannot read ", path);
        return nullptr;
    }
    return decode(std::span<const std::uint8_t>(bytes), limits, where, path);
}

}  // namespace zt
