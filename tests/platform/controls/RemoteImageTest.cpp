/*
 * Loads pictures from a local TinyHttpServer into a RemoteImage and checks its events, the texture
 * it keeps and the pixels it draws. The fixture's listeners count COMPLETE and IO_ERROR, and
 * waitForReport pumps the transfers until either count moves. A reply has to be set before load(),
 * because the server answers 404 for a path it does not know. A test that loads more than once
 * must zero the counts first, or the wait ends at once.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "../effects/SoftwareCanvas.h"
#include "TinyHttpServer.h"
#include "platform/controls/RemoteImage.h"
#include "platform/net/Http.h"
#include "support/TestSupport.h"

namespace zt {
namespace {

// PNG bytes of a w x h picture of one colour.
std::string pngBytes(int w, int h, std::uint32_t rgb) {
    auto px = test::solidPixels(w, h, rgb);
    // The surface borrows the pixels instead of copying them, so `px` has to outlive it. A row is
    // w * 4 bytes, four for each RGBA pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    test::TempDir dir;
    // The picture takes a detour through a file because IMG_SavePNG writes to a path; the bytes
    // are then read back in binary mode.
    const auto path = (dir.path() / "p.png").string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class RemoteImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The box is as large as the canvas, so canvas coordinates are also coordinates within the
        // image.
        image = std::make_shared<RemoteImage>(100, 100);
        image->addEventListener(Event::COMPLETE, [this](Event&) { ++completes; });
        image->addEventListener(RemoteImage::IO_ERROR, [this](Event& e) {
            ++failures;
            // The event carries the cause of the failure as text.
            reason = e.dataAs<std::string>();
        });
    }
    // Pumps the transfers until the image reports (or a few seconds pass).
    void waitForReport() {
        // Gives up after 200 rounds of 25 ms, about five seconds, with both counts still zero, so
        // the caller's check on them fails.
        for (int i = 0; i < 200 && completes + failures == 0; ++i) Http::waitAndPump(25);
    }

    test::SoftwareCanvas canvas{100, 100};
    test::TinyHttpServer server;
    // Declared after the server and therefore destroyed before it.
    std::shared_ptr<RemoteImage> image;
    int completes = 0, failures = 0;
    std::string reason;
};

TEST_F(RemoteImageTest, ALoadedPictureIsFittedIntoItsBox) {
    server.set("/face.png", {200, "image/png", pngBytes(40, 20, 0x3366CC)});
    image->load(server.url("/face.png"));
    EXPECT_TRUE(image->isLoading());
    waitForReport();
    ASSERT_EQ(completes, 1);
    EXPECT_EQ(failures, 0);
    ASSERT_TRUE(image->isLoaded());
    // 40 x 20 into 100 x 100: scaled 2.5 times, centred vertically.
    const Rect b = image->image()->getBounds(image.get());
    EXPECT_FLOAT_EQ(b.width, 100);
    EXPECT_FLOAT_EQ(b.height, 50);
    EXPECT_FLOAT_EQ(b.y, 25);
    // The picture covers rows 25 to 75: row 50 shows its colour, while row 10 lies in the empty
    // band above it.
    canvas.draw(*image);
    EXPECT_EQ(canvas.rgb(50, 50), 0x3366CCu);
    EXPECT_EQ(canvas.rgb(50, 10), 0u);
}

TEST_F(RemoteImageTest, BrokenRepliesAreFailuresNotCrashes) {
    // "/cut" ends after 40 bytes, just past the 33 of the PNG signature and header chunk. "/huge"
    // overwrites the 8 bytes at offset 16, where a PNG header keeps width and height, with 100000
    // for each; the explicit length 8 is needed because the literal contains zero bytes.
    struct Case {
        const char* path;
        test::TinyHttpServer::Reply reply;
    } cases[] = {
        {"/text", {200, "text/html", "<html>not a picture</html>"}},
        {"/cut", {200, "image/png", pngBytes(8, 8, 0xFFFFFF).substr(0, 40)}},
        {"/empty", {200, "image/png", ""}},
        {"/gone", {404, "text/plain", "missing"}},
        {"/svg", {200, "image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1e6\"/>"}},
        {"/huge", {200, "image/png", pngBytes(8, 8, 0xFFFFFF).replace(16, 8, std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8))}},
    };
    for (const auto& c : cases) {
        server.set(c.path, c.reply);
        // One image serves all the cases, so a failed load must also leave it able to start the
        // next.
        completes = failures = 0;
        image->load(server.url(c.path));
        waitForReport();
        EXPECT_EQ(failures, 1) << c.path;
        EXPECT_EQ(completes, 0) << c.path;
        EXPECT_FALSE(image->isLoaded()) << c.path;
        EXPECT_FALSE(reason.empty()) << c.path;
    }
}

// Nine friends' pictures of 2048 x 2048 would hold 16 MiB each: a picture
// is kept at the size of its box, not at the size it came in.
TEST_F(RemoteImageTest, APictureIsKeptAtTheSizeItIsShownAt) {
    server.set("/big.png", {200, "image/png", pngBytes(2000, 1000, 0x3366CC)});
    image->load(server.url("/big.png"));
    waitForReport();
    ASSERT_EQ(completes, 1);
    ASSERT_TRUE(image->image()->texture());
    // 2000 x 1000 fits 100 x 100 at a factor of 0.05, which gives 100 x 50.
    EXPECT_EQ(image->image()->texture()->nativeWidth(), 100);
    EXPECT_EQ(image->image()->texture()->nativeHeight(), 50);
    const Rect b = image->image()->getBounds(image.get());
    EXPECT_FLOAT_EQ(b.width, 100);
    EXPECT_FLOAT_EQ(b.y, 25);
    canvas.draw(*image);
    EXPECT_EQ(canvas.rgb(50, 50), 0x3366CCu) << "the colour survives the shrinking";
    struct Case {
        int w, h, fitW, fitH, keptW, keptH;
    } cases[] = {
        {64, 64, 16, 16, 16, 16},  // shrunk
        {64, 32, 16, 16, 16, 8},   // proportions kept
        {10, 10, 16, 16, 10, 10},  // smaller than shown: as it came
        {64, 64, 0, 0, 64, 64},    // no size asked: as it came
    };
    // decode() is called directly, without a server. The smaller ratio decides: 64 x 32 in 16 x 16
    // takes 0.25 and becomes 16 x 8. It never enlarges, so 10 x 10 stays as it is; growing to fill
    // the box is left to the drawing.
    for (const auto& c : cases) {
        auto t = RemoteImage::decode(pngBytes(c.w, c.h, 0xFFFFFF), c.fitW, c.fitH);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->nativeWidth(), c.keptW) << c.w << "x" << c.h << " in " << c.fitW;
        EXPECT_EQ(t->nativeHeight(), c.keptH) << c.w << "x" << c.h << " in " << c.fitW;
    }
}

TEST_F(RemoteImageTest, AnEmptyAddressLoadsNothing) {
    image->load("");
    EXPECT_FALSE(image->isLoading());
    // A few pumps give a late event the chance to show up; an empty address must cause neither
    // COMPLETE nor IO_ERROR.
    for (int i = 0; i < 3; ++i) Http::pump();
    EXPECT_EQ(completes + failures, 0);
}

TEST_F(RemoteImageTest, ACancelledOrDestroyedLoadReportsNothing) {
    server.set("/face.png", {200, "image/png", pngBytes(4, 4, 0xFFFFFF)});
    image->load(server.url("/face.png"));
    image->cancel();
    auto other = std::make_shared<RemoteImage>(10, 10);
    other->load(server.url("/face.png"));
    // Drops the only reference while the load is under way. This image has no listeners, so the
    // counts below speak for the cancelled one; here the point is that pumping goes on after the
    // object is gone.
    other.reset();
    // Silence cannot be waited for with waitForReport, which would use up its full five seconds,
    // so a fixed 20 rounds of 10 ms are pumped.
    for (int i = 0; i < 20; ++i) Http::waitAndPump(10);
    EXPECT_EQ(completes + failures, 0);
}

}  // namespace
}  // namespace zt
