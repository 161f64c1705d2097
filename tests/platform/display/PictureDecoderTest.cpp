#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/RemoteImage.h"
#include "platform/display/PictureDecoder.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG signature and header chunk claiming w x h, then `tail`.
Bytes pngHeader(std::uint32_t w, std::uint32_t h, const Bytes& tail = {}) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put32(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    put32(b, w);
    put32(b, h);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    put32(b, crc32(&b[12], 17));
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

// A JPEG start, a baseline frame header of w x h and `scans` scan markers.
Bytes jpegHeader(std::uint16_t w, std::uint16_t h, int scans = 1) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, std::uint8_t(h >> 8), std::uint8_t(h), std::uint8_t(w >> 8),
               std::uint8_t(w), 1, 1, 0x11, 0};
    for (int i = 0; i < scans; ++i) b.insert(b.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0, 0x12, 0x34});
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

Bytes textBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Real encoded pictures of w x h, from SDL_image's own writers.
Bytes encoded(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 120, 200, 255));
    Bytes out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    if (jpeg)
        IMG_SaveJPG_RW(s, rw, 0, 90);
    else
        IMG_SavePNG_RW(s, rw, 0);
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
        EXPECT_EQ(s->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
        SDL_FreeSurface(s);
    }
}

// Each of these is refused from its first bytes: nothing is decoded and no
// memory is taken for its pixels.
TEST(PictureDecoder, HostilePicturesAreRefusedBeforeDecoding) {
    Bytes manyScans = jpegHeader(64, 64, PictureDecoder::kMaxJpegScans + 1);
    Bytes cutHeader = pngHeader(10, 10);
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
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(PictureDecoder::decode(c.bytes, {}, "test", c.name), nullptr) << c.name;
    }
}

TEST(PictureDecoder, PicturesFromOutsideHaveATighterLimitThanPackagedOnes) {
    // 4096 x 4096 is a packaged atlas at most, never a friend's picture.
    Bytes big = pngHeader(4096, 4096);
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
    put32(claims, 0x0A000038);
    claims.insert(claims.end(), {'I', 'D', 'A', 'T', 0x78, 0xDA, 0xED, 0xD0});
    EXPECT_EQ(PictureDecoder::decode(claims, {}, "test", "endless PNG"), nullptr);
    // A header within the limits and a whole chunk of broken pixel data:
    // the decode ends at the first bad byte.
    Bytes idat;
    put32(idat, 1000);
    idat.insert(idat.end(), {'I', 'D', 'A', 'T'});
    idat.insert(idat.end(), {0x78, 0x9C});
    idat.resize(idat.size() + 998, 0xAB);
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
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace zt
