/*
 * Builds PNG and JPEG bytes in several ways and checks what PictureDecoder and RemoteImage make of
 * them. The hand-made files grow from put32 and crc32 through chunk and pngHeader to rgbaPng, so a
 * test can lie about one thing, such as a size or a chunk length, while the rest stays well
 * formed. Other files come whole from libpng or SDL_image and show that real pictures decode to
 * the right pixels. Tests ask probe for a verdict and its reason, or decode for a surface which
 * the test itself frees. Some also pass a Work record, whose counters show how much of the file
 * was read.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/RemoteImage.h"
#include "platform/display/PictureDecoder.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the highest byte first, the order PNG uses for its numbers: the shifts run 24, 16, 8, 0,
// so 13 becomes 00 00 00 0D.
void put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
}

// The checksum PNG asks for, worked out bit by bit without a table. It starts from all ones and is
// inverted at the end; leaving out either step gives a value that PNG readers reject.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // `0u - (c & 1u)` is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG signature and header chunk claiming w x h, then `tail`.
Bytes pngHeader(std::uint32_t w, std::uint32_t h, const Bytes& tail = {}) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The header's data is 13 bytes: four each for width and height and the five single bytes
    // after them.
    put32(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    put32(b, w);
    put32(b, h);
    // Eight bits per channel and colour type 6 (RGBA), then the standard compression and filter
    // methods and no interlacing.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    // The checksum covers the chunk's type and data but not its length. Those start at byte 12 (8
    // of signature, 4 of length) and take 4 + 13 = 17 bytes.
    put32(b, crc32(&b[12], 17));
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

// A JPEG start, a baseline frame header of w x h and `scans` scan markers.
Bytes jpegHeader(std::uint16_t w, std::uint16_t h, int scans = 1) {
    // The frame's length field, 0x000B, counts itself: 2 bytes, then 1 of precision, 4 of size, 1
    // for the number of components and 3 for the single component make 11. A JPEG stores the
    // height before the width.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, std::uint8_t(h >> 8), std::uint8_t(h), std::uint8_t(w >> 8),
               std::uint8_t(w), 1, 1, 0x11, 0};
    // Each scan header is 8 bytes long, its length field included, and two bytes of picture data
    // follow it. Neither of those is 0xFF, so they can't be taken for a marker.
    for (int i = 0; i < scans; ++i) b.insert(b.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0, 0x12, 0x34});
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// Copies the characters alone, without a closing zero; a caller that needs one has to add it.
Bytes textBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// One chunk: length, type, data, checksum.
Bytes chunk(const char* type, const Bytes& data) {
    Bytes b;
    put32(b, std::uint32_t(data.size()));
    // Exactly four characters are taken, so `type` must have at least that many.
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    // Skips the four length bytes, which the checksum leaves out. It has to come last, once type
    // and data are in place.
    put32(b, crc32(&b[4], b.size() - 4));
    return b;
}

// A zlib stream of `head` followed by `zeros` zero bytes.
Bytes deflated(const Bytes& head, std::size_t zeros) {
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    // The output gets its full room at the start, from zlib's own upper bound and a little spare,
    // so the loop below never has to empty or grow it.
    Bytes out(deflateBound(&z, uLong(head.size() + zeros)) + 64);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    z.next_in = const_cast<Bytef*>(head.data());
    z.avail_in = uInt(head.size());
    deflate(&z, Z_NO_FLUSH);
    // One block of 1 MiB is fed again and again, so 64 MiB of zeros takes 64 rounds and never lies
    // in memory as a whole. With `zeros` at 0 the loop doesn't run.
    const Bytes block(1 << 20, 0);
    for (std::size_t left = zeros; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        z.next_in = const_cast<Bytef*>(block.data());
        z.avail_in = uInt(n);
        deflate(&z, Z_NO_FLUSH);
        left -= n;
    }
    // Only this call writes out what zlib still holds back and closes the stream with its
    // checksum.
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// With no data this is 12 bytes: a zero length, the type and the checksum over the type alone.
const Bytes kEnd = chunk("IEND", {});

// A whole PNG of w x h 8-bit RGBA pixels, each row's pixel data led by its
// filter byte (0), with `before` and `after` the pixel chunk.
Bytes rgbaPng(std::uint32_t w, std::uint32_t h, const Bytes& pixelStream, const Bytes& before = {},
              const Bytes& after = {}) {
    // `before` lands between the header and the pixel chunk, `after` between the pixel chunk and
    // the end chunk.
    Bytes b = pngHeader(w, h, before);
    const Bytes idat = chunk("IDAT", pixelStream);
    b.insert(b.end(), idat.begin(), idat.end());
    b.insert(b.end(), after.begin(), after.end());
    b.insert(b.end(), kEnd.begin(), kEnd.end());
    return b;
}

// PNG bytes written by libpng from rows in the file's own pixel format.
Bytes writtenPng(int w, int h, int colorType, int depth, bool interlaced, const std::vector<Bytes>& rows,
                 const std::vector<png_color>& palette = {}, const Bytes& alphas = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here. The structs are then freed and the empty
    // result tells the caller that writing failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            // libpng hands back the pointer given with the write function, here `out`, and each
            // piece is added to its end.
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and alphas must be set before png_write_info, which writes them ahead of the pixels.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (const auto& r : rows) pointers.push_back(const_cast<png_bytep>(r.data()));
    // Takes whole rows even for an interlaced picture, as libpng picks each pass's pixels out of
    // them itself. There must be `h` rows, each long enough for its format.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Reads the four bytes in memory order, so the result is 0xRRGGBBAA on any machine: 10, 20, 30,
// 255 gives 0x0A141EFF. The surface must be RGBA32.
std::uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Real encoded pictures of w x h, from SDL_image's own writers.
Bytes encoded(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 120, 200, 255));
    Bytes out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    // The 0 after `rw` keeps the stream open once the picture is saved, since its position is
    // still needed below.
    if (jpeg)
        IMG_SaveJPG_RW(s, rw, 0, 90);
    else
        IMG_SavePNG_RW(s, rw, 0);
    // The position after writing is the file's length, so the unused rest of the buffer is cut
    // off.
    out.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

TEST(PictureDecoder, PngAndJpegDecodeToTheirSize) {
    for (bool jpeg : {false, true}) {
        Bytes b = encoded(37, 21, jpeg);
        std::string why;
        auto info = PictureDecoder::probe(b, {}, why);
        ASSERT_TRUE(info) << why;
        EXPECT_EQ(info->format, jpeg ? PictureDecoder::Format::JPEG : PictureDecoder::Format::PNG);
        EXPECT_EQ(info->width, 37);
        EXPECT_EQ(info->height, 21);
        SDL_Surface* s = PictureDecoder::decode(b, {}, "test", "picture");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 37);
        // Both formats must come out as RGBA32, though a JPEG carries no alpha.
        EXPECT_EQ(s->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
        SDL_FreeSurface(s);
    }
}

// Each of these is refused from its first bytes: nothing is decoded and no
// memory is taken for its pixels.
TEST(PictureDecoder, HostilePicturesAreRefusedBeforeDecoding) {
    Bytes manyScans = jpegHeader(64, 64, PictureDecoder::kMaxJpegScans + 1);
    Bytes cutHeader = pngHeader(10, 10);
    // 20 bytes keep the signature (8), the chunk's length and type (8) and the width (4), so the
    // file ends just before the height.
    cutHeader.resize(20);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"tiny file claiming a huge picture", pngHeader(100000, 100000), "over the limit"},
        {"wide and flat past the side limit", pngHeader(5000, 1), "over the limit"},
        {"PNG of zero width", pngHeader(0, 10), "broken size"},
        {"PNG cut inside its header", cutHeader, "cut short"},
        {"SVG", textBytes("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"99999\" height=\"99999\"><rect/></svg>"),
         "neither PNG nor JPEG"},
        {"GIF", textBytes("GIF89a\x10\x00\x10\x00"), "neither PNG nor JPEG"},
        {"nothing", {}, "no bytes"},
        {"JPEG claiming a huge picture", jpegHeader(65000, 65000), "over the limit"},
        {"JPEG of thousands of scans", manyScans, "scans"},
        {"JPEG with no frame", Bytes{0xFF, 0xD8, 0xFF, 0xD9}, "without a frame"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(PictureDecoder::probe(c.bytes, {}, why)) << c.name;
        // Looks for the case's own reason, so that a picture refused on other grounds doesn't
        // pass.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(PictureDecoder::decode(c.bytes, {}, "test", c.name), nullptr) << c.name;
    }
}

TEST(PictureDecoder, PicturesFromOutsideHaveATighterLimitThanPackagedOnes) {
    // 4096 x 4096 is a packaged atlas at most, never a friend's picture.
    Bytes big = pngHeader(4096, 4096);
    // An empty pixel chunk and an end chunk, with their checksums written out. probe accepts this
    // under the default limits, so the refusal that follows comes from the tighter ones.
    put32(big, 0);
    big.insert(big.end(), {'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E});
    put32(big, 0);
    big.insert(big.end(), {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    std::string why;
    EXPECT_TRUE(PictureDecoder::probe(big, {}, why));
    EXPECT_FALSE(PictureDecoder::probe(big, RemoteImage::limits(), why));
    EXPECT_EQ(RemoteImage::decode(std::string(big.begin(), big.end())), nullptr);
}

TEST(PictureDecoder, PixelDataThatNeverEndsFailsInsteadOfHanging) {
    // A small picture whose pixel chunk claims far more bytes than the file
    // holds: fed nothing past the end, the decoder would inflate for ever.
    Bytes b = encoded(64, 16, false);
    b.resize(b.size() / 2);
    std::string why;
    EXPECT_FALSE(PictureDecoder::probe(b, {}, why));
    EXPECT_EQ(why, "PNG cut short");
    Bytes claims = pngHeader(64, 16);
    // The length field promises 167,772,216 bytes, but only four follow the chunk's type.
    put32(claims, 0x0A000038);
    claims.insert(claims.end(), {'I', 'D', 'A', 'T', 0x78, 0xDA, 0xED, 0xD0});
    EXPECT_EQ(PictureDecoder::decode(claims, {}, "test", "endless PNG"), nullptr);
    // A header within the limits and a whole chunk of broken pixel data:
    // the decode ends at the first bad byte.
    Bytes idat;
    // The 1000 bytes are a zlib header of two and 998 of filler.
    put32(idat, 1000);
    idat.insert(idat.end(), {'I', 'D', 'A', 'T'});
    idat.insert(idat.end(), {0x78, 0x9C});
    idat.resize(idat.size() + 998, 0xAB);
    // The checksum is right for the broken data, so a wrong checksum can't be what ends the
    // decode.
    put32(idat, crc32(&idat[4], idat.size() - 4));
    put32(idat, 0);
    idat.insert(idat.end(), {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    EXPECT_EQ(PictureDecoder::decode(pngHeader(2000, 2000, idat), {}, "test", "broken PNG"), nullptr);
    Bytes cut = encoded(300, 200, true);
    cut.resize(cut.size() / 3);
    SDL_Surface* s = PictureDecoder::decode(cut, {}, "test", "cut JPEG");
    // libjpeg fills what is missing with grey rather than failing; either
    // way the decode ends and the size is the header's.
    if (s) EXPECT_EQ(s->w, 300);
    // SDL_FreeSurface accepts null, so this also holds when nothing was decoded.
    SDL_FreeSurface(s);
}

// Every pixel format a PNG may use comes out as the same straight RGBA, the
// interlaced ones included: a pattern in each format against what it shows.
TEST(PictureDecoder, EveryPngPixelFormatDecodesToItsRgba) {
    constexpr int W = 13, H = 11;  // odd sizes leave some interlace passes short
    // Gives neighbouring pixels different values, so swapped or shifted ones show up: (1, 1) is
    // 48, and (12, 10) is 554, which wraps to 42.
    auto value = [](int x, int y) { return std::uint8_t((x * 37 + y * 11) & 0xFF); };
    struct Case {
        const char* name;
        int colorType, depth;
        bool interlaced;
    } cases[] = {
        {"RGBA", PNG_COLOR_TYPE_RGBA, 8, false},
        {"RGBA interlaced", PNG_COLOR_TYPE_RGBA, 8, true},
        {"RGB", PNG_COLOR_TYPE_RGB, 8, false},
        {"RGB interlaced", PNG_COLOR_TYPE_RGB, 8, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"16-bit RGBA", PNG_COLOR_TYPE_RGBA, 16, false},
        {"1-bit grey", PNG_COLOR_TYPE_GRAY, 1, false},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false},
        {"4-bit palette interlaced", PNG_COLOR_TYPE_PALETTE, 4, true},
    };
    std::vector<png_color> palette;
    Bytes alphas;
    // Sixteen entries are as many as a 4-bit index can name. The alphas run evenly from 0 to 15 *
    // 17 = 255.
    for (int i = 0; i < 16; ++i) {
        palette.push_back({png_byte(i * 16), png_byte(255 - i * 16), png_byte(i * 7)});
        alphas.push_back(png_byte(i * 17));
    }
    for (const auto& c : cases) {
        std::vector<Bytes> rows;
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < H; ++y) {
            // Room for the widest format, 16-bit RGBA at 8 bytes a pixel, which is 104 bytes;
            // narrower formats fill only the front. It must start as zeros because the 1-bit and
            // 4-bit cases set their bits with |=.
            Bytes row((W * 8 * 8 + 7) / 8, 0);
            for (int x = 0; x < W; ++x) {
                const std::uint8_t v = value(x, y);
                const std::uint8_t r = v, g = std::uint8_t(255 - v), b = std::uint8_t(v / 2), a = std::uint8_t(v | 1);
                // Each case writes the pixel twice: into `row` as the file stores it, and into
                // `expected` as the 0xRRGGBBAA that decoding should give.
                switch (c.colorType) {
                    case PNG_COLOR_TYPE_RGBA:
                        if (c.depth == 16) {
                            for (int k = 0; k < 4; ++k) {
                                const std::uint8_t ch = k == 0 ? r : k == 1 ? g : k == 2 ? b : a;
                                // Both bytes of a 16-bit channel are the same, so it comes back as
                                // exactly `ch` whether the decoder scales it or keeps its high
                                // byte.
                                row[x * 8 + k * 2] = ch;
                                row[x * 8 + k * 2 + 1] = ch;
                            }
                        } else {
                            row[x * 4] = r, row[x * 4 + 1] = g, row[x * 4 + 2] = b, row[x * 4 + 3] = a;
                        }
                        expected.push_back((std::uint32_t(r) << 24) | (g << 16) | (b << 8) | a);
                        break;
                    case PNG_COLOR_TYPE_RGB:
                        row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
                        expected.push_back((std::uint32_t(r) << 24) | (g << 16) | (b << 8) | 0xFF);
                        break;
                    case PNG_COLOR_TYPE_GRAY:
                        if (c.depth == 1) {
                            const bool on = v & 0x10;
                            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20
                            // in byte 1.
                            if (on) row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
                            expected.push_back(on ? 0xFFFFFFFFu : 0x000000FFu);
                        } else {
                            row[x] = v;
                            expected.push_back((std::uint32_t(v) << 24) | (v << 16) | (v << 8) | 0xFF);
                        }
                        break;
                    case PNG_COLOR_TYPE_GRAY_ALPHA:
                        row[x * 2] = v, row[x * 2 + 1] = a;
                        expected.push_back((std::uint32_t(v) << 24) | (v << 16) | (v << 8) | a);
                        break;
                    case PNG_COLOR_TYPE_PALETTE: {
                        const int i = v % 16;
                        // Two pixels share a byte, the left one in its upper half: x = 4 and x = 5
                        // both go into byte 2.
                        if (c.depth == 4)
                            row[x / 2] |= std::uint8_t(x % 2 ? i : i << 4);
                        else
                            row[x] = std::uint8_t(i);
                        const auto& p = palette[std::size_t(i)];
                        expected.push_back((std::uint32_t(p.red) << 24) | (p.green << 16) | (p.blue << 8) |
                                           alphas[std::size_t(i)]);
                        break;
                    }
                }
            }
            rows.push_back(row);
        }
        const bool indexed = c.colorType == PNG_COLOR_TYPE_PALETTE;
        const Bytes file = writtenPng(W, H, c.colorType, c.depth, c.interlaced, rows, indexed ? palette : std::vector<png_color>{},
                                      indexed ? alphas : Bytes{});
        ASSERT_FALSE(file.empty()) << c.name;
        SDL_Surface* s = PictureDecoder::decode(file, {}, "test", c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->w, W);
        EXPECT_EQ(s->h, H);
        int wrong = 0;
        // Counts the wrong pixels, so a broken format gives one failure with a number instead of
        // up to 143.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) wrong += pixelAt(s, x, y) != expected[std::size_t(y * W + x)];
        EXPECT_EQ(wrong, 0) << c.name;
        SDL_FreeSurface(s);
    }
}

// A small picture carrying hundreds of compressed text chunks (each a
// megabyte once inflated) decodes without reading any of them.
TEST(PictureDecoder, TextChunksAreNeverInflated) {
    const Bytes bomb = deflated({}, 1 << 20);
    Bytes texts;
    for (int i = 0; i < 300; ++i) {
        for (const char* type : {"zTXt", "iTXt", "tEXt"}) {
            // Each text chunk opens with a keyword and a zero; what comes before the text itself
            // depends on the type.
            Bytes data = textBytes(std::string("Comment"));
            data.push_back(0);
            if (std::string(type) == "iTXt") data.insert(data.end(), {1, 0, 0, 0});  // compressed, no language
            else if (std::string(type) == "zTXt") data.push_back(0);
            data.insert(data.end(), bomb.begin(), bomb.end());
            const Bytes c = chunk(type, data);
            texts.insert(texts.end(), c.begin(), c.end());
        }
    }
    // The pixel stream is one row: filter byte 0, then the pixel 10, 20, 30, 255. The same 900
    // chunks stand before and after it.
    const Bytes file = rgbaPng(1, 1, deflated({0, 10, 20, 30, 255}, 0), texts, texts);
    PictureDecoder::Work work;
    SDL_Surface* s = PictureDecoder::decode(file, {}, "test", "text bomb", &work);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pixelAt(s, 0, 0), 0x0A141EFFu);
    EXPECT_EQ(work.chunksSkipped, 900u) << "those after the pixels are not even looked at";
    EXPECT_LT(work.pixelBytesFed, 64u) << "only the pixel chunk was read";
    SDL_FreeSurface(s);
}

// Pixel data that inflates to far more than the header's size needs (here
// 64 MiB after the one pixel the header declares) stops being read soon
// after the last row, in one chunk or in many.
TEST(PictureDecoder, PixelDataPastWhatTheHeaderNeedsIsNotRead) {
    const Bytes stream = deflated({0, 10, 20, 30, 255}, std::size_t(64) << 20);
    // Makes sure that the stream is far longer than the 20,000 bytes allowed below; otherwise that
    // limit would prove nothing.
    ASSERT_GT(stream.size(), 50'000u);
    Bytes many = pngHeader(1, 1);
    // Cuts the one stream into chunks of 1000 bytes, the last one shorter. The cuts ignore the
    // stream's structure, so the decoder has to carry on from chunk to chunk.
    for (std::size_t at = 0; at < stream.size(); at += 1000) {
        const Bytes piece(stream.begin() + long(at), stream.begin() + long(std::min(stream.size(), at + 1000)));
        const Bytes c = chunk("IDAT", piece);
        many.insert(many.end(), c.begin(), c.end());
    }
    many.insert(many.end(), kEnd.begin(), kEnd.end());
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {{"one pixel chunk", rgbaPng(1, 1, stream)}, {"many pixel chunks", many}};
    for (const auto& c : cases) {
        PictureDecoder::Work work;
        SDL_Surface* s = PictureDecoder::decode(c.file, {}, "test", c.name, &work);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(pixelAt(s, 0, 0), 0x0A141EFFu) << c.name;
        EXPECT_EQ(work.rows, 1u) << c.name;
        EXPECT_LE(work.pixelBytesFed, 20'000u) << c.name << ": of " << stream.size();
        SDL_FreeSurface(s);
    }
    // Pixel data that ends before the last row is refused.
    const Bytes shortStream = deflated({0, 1, 2, 3, 4}, 0);
    EXPECT_EQ(PictureDecoder::decode(rgbaPng(1, 2, shortStream), {}, "test", "short"), nullptr);
}

TEST(PictureDecoder, AFriendsPictureOverAFewMegabytesIsRefusedBeforeDecoding) {
    Bytes big = encoded(16, 16, false);
    const std::size_t realSize = big.size();
    big.resize(RemoteImage::kMaxBytes + 1);  // padding after the end chunk
    std::string why;
    EXPECT_FALSE(PictureDecoder::probe(big, RemoteImage::limits(), why));
    EXPECT_NE(why.find("over the limit"), std::string::npos) << why;
    EXPECT_EQ(RemoteImage::decode(std::string(big.begin(), big.end())), nullptr);
    SDL_Surface* packaged = PictureDecoder::decode(big, {}, "test", "packaged");
    EXPECT_NE(packaged, nullptr) << "a packaged picture may be larger";
    SDL_FreeSurface(packaged);
    // Without the padding the same picture is accepted, so its length was the only thing against
    // it.
    big.resize(realSize);
    EXPECT_NE(RemoteImage::decode(std::string(big.begin(), big.end())), nullptr);
}

}  // namespace
}  // namespace zt
