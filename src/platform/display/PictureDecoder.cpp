/*
 * Turns PNG or JPEG bytes into a newly allocated RGBA32 surface, or returns nullptr after a trace
 * line with the reason. The file and string entry points both end in the span `decode`, which
 * calls `probe` first: file size, signature, header dimensions, limits, then for a PNG the chunk
 * layout. A PNG then goes chunk by chunk to libpng, whose callbacks share one PngRead; a JPEG goes
 * to SDL_image and is converted. The order matters: the PNG feeding loop takes its chunk lengths
 * on trust from the walk made in `probe`.
 */
#include "platform/display/PictureDecoder.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/util/Log.h"

namespace zt {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads a big-endian number; the caller must have checked that four bytes are there. Widening
// before the shift keeps a top byte of 0x80 or more out of the sign bit of an int.
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t be16(const std::uint8_t* p) { return std::uint16_t((p[0] << 8) | p[1]); }

// Expects the signature to have been matched already. The 29 bytes asked for are 8 of signature, 4
// of length, 4 of type and 13 of contents, which puts the width at offset 16 and the height at 20.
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
    // The upper bound keeps both casts to int below from turning negative.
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
        // 12 bytes is the smallest chunk: length, type and checksum with no contents. The
        // subtraction cannot wrap, because probePng has already required 29 bytes and the check
        // below keeps `at` within the data.
        if (b.size() - at < 12) {
            why = "PNG cut short";
            return false;
        }
        const std::uint32_t len = be32(&b[at]);
        // Compared by subtraction so that a huge length cannot overflow a sum. With 100 bytes and
        // `at` at 33, a length of 55 just fits and 56 is refused.
        if (len > 0x7FFFFFFFu || len > b.size() - at - 12) {
            why = "PNG cut short";
            return false;
        }
        if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) pixels = true;
        // The walk succeeds only by reaching this chunk; bytes after it are not looked at.
        if (std::memcmp(&b[at + 4], "IEND", 4) == 0) break;
        at += 12 + len;
    }
    if (!pixels) {
        why = "PNG without pixel data";
        return false;
    }
    return true;
}

// Ancillary chunks (a lower-case first letter) carry no pixels, except the
// transparency chunk: text, colour profiles and the like are never read.
bool makesPixels(const std::uint8_t* type) {
    // Bit 0x20 is what separates lower from upper case in ASCII: 'I' (0x49) lacks it, so IHDR,
    // IDAT and IEND pass, while 't' (0x74) has it and tEXt is dropped.
    return (type[0] & 0x20) == 0 || std::memcmp(type, "tRNS", 4) == 0;
}

// What the incremental reader's callbacks fill in; plain data only, since
// libpng leaves them through longjmp on an error.
struct PngRead {
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;
    bool interlaced = false;
    std::size_t rowsNeeded = 0;
    std::size_t rows = 0;
    char error[128] = {};

    // The surface test matters before the header is processed: both counts are still 0 then, and 0
    // >= 0 alone would end the feeding at once.
    bool done() const { return surface && rows >= rowsNeeded; }
};

// libpng requires that an error handler does not return, so this jumps back to the setjmp in
// decodePngPixels. The message is copied first, cut to 127 characters, since the jump abandons the
// frames it may live in.
void onPngError(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->error, sizeof read->error, "%s", message ? message : "PNG error");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng calls this once, when it has read everything ahead of the pixel data. The conversions
// must be requested before png_read_update_info, and the row size read after it, to describe the
// converted rows.
void onPngInfo(png_structp png, png_infop info) {
    auto* read = static_cast<PngRead*>(png_get_progressive_ptr(png));
    // Every PNG comes out as 8-bit RGBA: palettes and grey expanded,
    // transparency to alpha, 16-bit channels cut to 8, opaque alpha added.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // onPngRow copies width * 4 bytes per full row, so any other row size has to stop here.
    if (int(png_get_image_width(png, info)) != read->width || int(png_get_image_height(png, info)) != read->height ||
        png_get_rowbytes(png, info) != std::size_t(read->width) * 4)
        png_error(png, "PNG in an unexpected pixel layout");
    read->interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    // Interlaced rows come pass by pass; a pass with no column has no row.
    read->rowsNeeded = 0;
    // An interlaced 8 x 8 picture needs 1 + 1 + 1 + 2 + 2 + 4 + 4 = 15 rows rather than 8.
    // Counting a pass that yields no rows would leave done() false for ever and a good file would
    // be refused.
    for (int pass = 0; pass < (read->interlaced ? 7 : 1); ++pass)
        if (!read->interlaced)
            read->rowsNeeded = std::size_t(read->height);
        else if (PNG_PASS_COLS(png_uint_32(read->width), pass) > 0)
            read->rowsNeeded += PNG_PASS_ROWS(png_uint_32(read->height), pass);
    read->surface = SDL_CreateRGBSurfaceWithFormat(0, read->width, read->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!read->surface) png_error(png, "no memory for the pixels");
    SDL_FillRect(read->surface, nullptr, 0);
}

void onPngRow(png_structp png, png_bytep row, png_uint_32 rowInPass, int pass) {
    auto* read = static_cast<PngRead*>(png_get_progressive_ptr(png));
    // One slice can hold data beyond the last needed row, so rows arriving after completion are
    // dropped here.
    if (!row || !read->surface || read->done()) return;
    ++read->rows;
    auto* pixels = static_cast<std::uint8_t*>(read->surface->pixels);
    // Rows are stepped by the surface's pitch, which may be larger than width * 4.
    const int pitch = read->surface->pitch;
    if (!read->interlaced) {
        if (rowInPass < png_uint_32(read->height))
            std::memcpy(pixels + std::size_t(rowInPass) * pitch, row, std::size_t(read->width) * 4);
        return;
    }
    // A pass holds every few pixels of every few rows: put each in its place.
    const png_uint_32 y = PNG_ROW_FROM_PASS_ROW(rowInPass, pass);
    if (y >= png_uint_32(read->height)) return;
    const png_uint_32 cols = PNG_PASS_COLS(png_uint_32(read->width), pass);
    std::uint8_t* line = pixels + std::size_t(y) * pitch;
    for (png_uint_32 i = 0; i < cols; ++i) {
        // In pass index 5, for example, i = 0, 1, 2 land at x = 1, 3, 5.
        const png_uint_32 x = PNG_COL_FROM_PASS_COL(i, pass);
        if (x < png_uint_32(read->width)) std::memcpy(line + std::size_t(x) * 4, row + std::size_t(i) * 4, 4);
    }
}

// Pixel data goes in in slices this large, so that feeding stops soon after
// the last row the header declares.
constexpr std::size_t kPngSlice = 16 * 1024;

// The chunks are known to be whole (pngChunksWhole). nullptr with the reason
// in `why` when libpng refuses the file or the pixel data ends early.
SDL_Surface* decodePngPixels(std::span<const std::uint8_t> b, const PictureDecoder::Info& info,
                             PictureDecoder::Work& work, std::string& why) {
    // Kept on the heap and created before setjmp: the callbacks change its fields after that
    // point, and a longjmp would leave changed non-volatile locals of this function with
    // indeterminate values.
    const auto read = std::make_unique<PngRead>();
    read->width = info.width;
    read->height = info.height;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, read.get(), onPngError, onPngWarning);
    png_infop pngInfo = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures, since pngInfo is also null when the reader itself could not be
    // created.
    if (!pngInfo) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        why = "PNG reader could not start";
        return nullptr;
    }
    // Any libpng error raised while feeding lands here, including those from onPngInfo. The
    // surface may or may not exist by then, and PngRead does not free it by itself.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &pngInfo, nullptr);
        if (read->surface) SDL_FreeSurface(read->surface);
        why = read->error;
        return nullptr;
    }
    png_set_progressive_read_fn(png, read.get(), onPngInfo, onPngRow, nullptr);
    auto feed = [&](std::size_t at, std::size_t n) {
        png_process_data(png, pngInfo, const_cast<png_bytep>(b.data() + at), n);
    };
    feed(0, 8);
    for (std::size_t at = 8; at + 12 <= b.size() && !read->done();) {
        const std::size_t len = be32(&b[at]);
        const std::uint8_t* type = &b[at + 4];
        // The chunk is left out whole, checksum included, so libpng sees a continuous stream
        // without it.
        if (!makesPixels(type)) {
            ++work.chunksSkipped;
        } else if (std::memcmp(type, "IDAT", 4) != 0) {
            feed(at, 12 + len);
        } else {
            // A data chunk goes in as its 8-byte head, its contents in slices, then its 4-byte
            // checksum. Contents of 40000 bytes make slices of 16384, 16384 and 7232, with done()
            // tested before each.
            feed(at, 8);
            for (std::size_t k = 0; k < len && !read->done(); k += kPngSlice) {
                const std::size_t n = std::min(kPngSlice, len - k);
                feed(at + 8 + k, n);
                work.pixelBytesFed += n;
            }
            if (!read->done()) feed(at + 8 + len, 4);
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + len;
    }
    png_destroy_read_struct(&png, &pngInfo, nullptr);
    work.rows = read->rows;
    // The data ended before the last row: a partly filled picture is discarded, not returned.
    if (!read->done()) {
        if (read->surface) SDL_FreeSurface(read->surface);
        why = "PNG pixel data cut short";
        return nullptr;
    }
    // Ownership passes to the caller; PngRead holds a plain pointer and releases nothing when it
    // goes.
    return read->surface;
}

bool isFrameMarker(std::uint8_t m) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Steps from marker to marker until a frame header gives the size. Running out of bytes leaves the
// loop and ends in the "without a frame header" refusal.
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
        // The length counts its own two bytes, so adding it to `i` lands on the next marker and a
        // value below 2 is impossible.
        std::size_t len = be16(&b[i]);
        if (len < 2) {
            why = "JPEG with a broken segment";
            return std::nullopt;
        }
        if (isFrameMarker(m)) {
            if (len < 8 || i + 7 > b.size()) break;
            // After the length (2 bytes) and the sample precision (1), the height comes before the
            // width: 01 E0 02 80 is 480 high and 640 wide.
            int h = be16(&b[i + 3]), w = be16(&b[i + 5]);
            if (w == 0 || h == 0) {
                why = "JPEG with no size in its header";
                return std::nullopt;
            }
            // Scans: markers are never stuffed, so every FF DA is one.
            int scans = 0;
            // Runs over all the bytes left, not just to the next segment, as scans are spread
            // through the file. 100 are accepted, 101 refused.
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
    if (bytes.size() > limits.maxBytes) {
        why = "file of " + std::to_string(bytes.size()) + " bytes is over the limit";
        return std::nullopt;
    }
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
    // Widened before multiplying, as the product of two ints could overflow. Under the default
    // limits 4096 x 4096 passes exactly, while 4097 x 1 fails on its side alone.
    const std::size_t pixels = std::size_t(info->width) * std::size_t(info->height);
    if (info->width > limits.maxSide || info->height > limits.maxSide || pixels > limits.maxPixels) {
        why = "picture of " + std::to_string(info->width) + " x " + std::to_string(info->height) + " is over the limit";
        return std::nullopt;
    }
    // Left until last, so an oversized picture is refused without walking its chunks.
    if (info->format == Format::PNG && !pngChunksWhole(bytes, why)) return std::nullopt;
    return info;
}

SDL_Surface* PictureDecoder::decode(std::span<const std::uint8_t> bytes, const Limits& limits, const char* where,
                                    const std::string& what, Work* work) {
    std::string why;
    auto info = probe(bytes, limits, why);
    if (!info) {
        ZT_TRACE(where, what, " refused: ", why);
        return nullptr;
    }
    if (info->format == Format::PNG) {
        // `work` is written even when the PNG decode fails, but left untouched when probe refuses
        // the bytes or the picture is a JPEG.
        Work done;
        SDL_Surface* rgba = decodePngPixels(bytes, *info, done, why);
        if (work) *work = done;
        if (!rgba) ZT_TRACE(where, what, " cannot be decoded: ", why);
        return rgba;
    }
    // The stream reads straight from `bytes` without a copy, so they must stay alive until it is
    // closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        ZT_TRACE(where, what, ": ", SDL_GetError());
        return nullptr;
    }
    // Calls the JPEG loader by name, so SDL_image does no format guessing. It leaves the stream
    // open, hence the close right after, whether or not it succeeded.
    SDL_Surface* raw = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!raw) {
        ZT_TRACE(where, what, " cannot be decoded: ", IMG_GetError());
        return nullptr;
    }
    // The limits were checked against the header's size, so they hold for the surface only if the
    // two agree.
    if (raw->w != info->width || raw->h != info->height) {
        ZT_TRACE(where, what, " decoded to another size than its header says; refused");
        SDL_FreeSurface(raw);
        return nullptr;
    }
    // Conversion makes a second surface, so `raw` is freed either way; on failure the null result
    // is traced and returned.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) ZT_TRACE(where, what, ": cannot convert the pixels: ", SDL_GetError());
    return rgba;
}

SDL_Surface* PictureDecoder::decode(const std::string& bytes, const Limits& limits, const char* where,
                                    const std::string& what) {
    return decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits, where, what);
}

SDL_Surface* PictureDecoder::decodeFile(const std::string& path, const Limits& limits, const char* where) {
    // Opened at the end so that tellg gives the size, which is checked before any memory is taken
    // for the contents.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        ZT_TRACE(where, "cannot open ", path);
        return nullptr;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || std::size_t(size) > limits.maxBytes) {
        ZT_TRACE(where, path, " refused: larger than ", limits.maxBytes, " bytes");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // Fails if fewer bytes than measured can be read. An empty file gets past this and is refused
    // by probe with "no bytes".
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        ZT_TRACE(where, "cannot read ", path);
        return nullptr;
    }
    return decode(std::span<const std::uint8_t>(bytes), limits, where, path);
}

}  // namespace zt
