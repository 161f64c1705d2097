/*
 * Drives AssetManager through whole loads on a small asset tree that each test gets fresh in a
 * temporary folder, with intact, corrupt and missing files side by side. A load runs in steps:
 * folders are enqueued, loadQueue starts the work, and repeated advance() calls, or a Juggler,
 * carry it on while a callback receives the progress. The tests then look assets up by name.
 * FontRegistry and Audio are shared by the whole process, so the fixture resets them after each
 * test.
 */
#include "platform/assets/AssetManager.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/anim/Juggler.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Sound.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/TextureAtlas.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace zt {
namespace {

// Creates missing parent folders first, because an ofstream does not. Binary mode keeps the WAV
// bytes free of line-end translation.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The colour is packed as red, green, blue, alpha from the highest byte down, so the default
// 0xFF8000FF is an opaque orange. The atlas removal test reads its first two bytes, FF and 80,
// back from a texture. The function must return void because gtest's fatal asserts require it.
void writePng(const fs::path& path, int w, int h, Uint32 rgba = 0xFF8000FF) {
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_FillRect(s, nullptr, rgba);
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
    SDL_FreeSurface(s);
}

// Writes a silent 16-bit mono PCM file at 22050 Hz. Each frame takes 2 bytes, hence 44100 bytes
// per second and a RIFF size of 36 header bytes plus the data: 2205 frames give 4410 data bytes
// and a size field of 4446. The lambdas copy numbers in the host's byte order, which matches WAV
// on little-endian machines.
void writeWav(const fs::path& path, std::uint32_t frames) {
    std::string data;
    auto u32 = [&](std::uint32_t v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { data.append(reinterpret_cast<const char*>(&v), 2); };
    data += "RIFF", u32(36 + frames * 2), data += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    data += "data", u32(frames * 2), data.append(frames * 2, '\0');
    writeText(path, data);
}

// One scale's texture folder: an atlas with two regions and a loose picture,
// with every pixel measure multiplied by the scale (as the 2x set is made).
void writeTextureSet(const fs::path& root, int scale) {
    auto dir = root / ("assets/textures/" + std::to_string(scale) + "x/main");
    auto n = [&](int v) { return std::to_string(v * scale); };
    writePng(dir / "main.png", 64 * scale, 32 * scale);
    // btn_b stands before btn_a so that a lookup in name order differs from file order. btn_a is a
    // trimmed region: 32 pixels wide in a frame of 36, offset by 2, all times the scale. Its
    // reported width must therefore be 36 points, not 32.
    writeText(dir / "main.xml", "<TextureAtlas imagePath=\"main.png\">"
                                "<SubTexture name=\"btn_b\" x=\"" + n(32) + "\" y=\"0\" width=\"" + n(32) +
                                    "\" height=\"" + n(16) + "\"/>"
                                "<SubTexture name=\"btn_a\" x=\"0\" y=\"0\" width=\"" + n(32) + "\" height=\"" +
                                    n(16) + "\" frameX=\"-" + n(2) + "\" frameY=\"0\" frameWidth=\"" + n(36) +
                                    "\" frameHeight=\"" + n(16) + "\"/>"
                                "</TextureAtlas>");
    writePng(dir / "logo.png", 20 * scale, 10 * scale);
}

class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the first sound is loaded, since SDL picks its driver when audio is
        // opened. The final 0 keeps a driver that the environment already names.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // the sounds open the mixer; never a real sound card
        root = dir.path();
        writeTextureSet(root, 1);
        writeTextureSet(root, 2);
        auto fonts = test::sourceDir() / "platform/fixtures/text";
        fs::create_directories(root / "assets/textures/1x/fonts/Tiny");
        // The copy is renamed so that its file name, tinyFont, differs from the name Tiny; the
        // font test looks the font up by both.
        fs::copy_file(fonts / "tiny.fnt", root / "assets/textures/1x/fonts/Tiny/tinyFont.fnt");
        fs::copy_file(fonts / "tiny.png", root / "assets/textures/1x/fonts/Tiny/tiny.png");
        writeWav(root / "assets/sounds/beep.wav", 2205);
        writeText(root / "assets/sounds/crowd.ogg", "this is no sound");  // corrupt
        writeText(root / "assets/particles/stars.pex", "<particleEmitterConfig><maxParticles value=\"40\"/>"
                                                       "</particleEmitterConfig>");
        writeText(root / "assets/particles/broken.pex", "<particleEmitterConfig><maxPart");  // corrupt
        writeText(root / "assets/textures/1x/main/cut.xml", "<TextureAtlas imagePath=\"cut.png\"><Sub");
        // Well-formed, unlike cut.xml above, but its picture does not exist, so the atlas fails at
        // a later point than parsing.
        writeText(root / "assets/textures/1x/main/orphan.xml", "<TextureAtlas imagePath=\"gone.png\"/>");
        writeText(root / "assets/textures/1x/main/notes.txt", "ignored");
    }
    // Runs after the test body, when the managers local to it are already destroyed, and before
    // the temporary folder is removed with the fixture.
    void TearDown() override {
        FontRegistry::clear();
        Audio::shutdown();
    }

    // Runs a whole load, one advance() per frame, and returns the reports.
    std::vector<double> load(AssetManager& m, int maxFrames = 1000) {
        std::vector<double> reports;
        // Non-fatal checks only, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(m.loadQueue([&](double r) { reports.push_back(r); }));
        EXPECT_TRUE(reports.empty()) << "no report from inside loadQueue";
        // The frame limit turns a load that never ends into a failed check instead of a hang.
        for (int frame = 0; frame < maxFrames && m.isLoading(); ++frame) m.advance();
        EXPECT_FALSE(m.isLoading());
        return reports;
    }

    test::TempDir dir;
    fs::path root;
};

TEST_F(AssetManagerTest, ProgressReachesExactlyOneOnceDespiteMissingAndBrokenFiles) {
    AssetManager m(1);
    m.setRoot(root);
    // {0} stands for the manager's scale, so scale 1 reads from assets/textures/1x. The folder
    // "nowhere" does not exist and must not hold up the progress.
    for (auto folder : {"assets/particles", "assets/sounds", "assets/textures/{0}x/fonts/Tiny",
                        "assets/textures/{0}x/nowhere", "assets/textures/{0}x/main"})
        m.enqueue(folder);
    // One file per frame spreads the load out, so that there are intermediate reports to check.
    m.setFilesPerFrame(1);
    auto reports = load(m);
    ASSERT_GE(reports.size(), 5u) << "spread over several frames";
    // Compared exactly on purpose: callers can take 1.0 as the end signal, so the last report may
    // not be a rounded sum just below it. Together with the count and the strict rise checked
    // next, 1.0 comes once and last.
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_GT(reports[i], 0.0);
        if (i > 0) EXPECT_GT(reports[i], reports[i - 1]);
    }
    // What was sound is there; what was broken is skipped.
    EXPECT_TRUE(m.getTexture("btn_a"));
    EXPECT_TRUE(m.getTexture("logo"));
    EXPECT_FALSE(m.getTexture("main")) << "an atlas picture is not a loose texture";
    EXPECT_FALSE(m.getTexture("tiny")) << "a font page is not a loose texture";
    EXPECT_FALSE(m.getTextureAtlas("cut"));
    EXPECT_FALSE(m.getTextureAtlas("orphan"));
    EXPECT_TRUE(m.getSound("beep"));
    // 2205 frames at 22050 Hz last 0.1 s, so 100 ms, with 1 ms of tolerance.
    EXPECT_NEAR(m.getSound("beep")->lengthMs(), 100, 1);
    EXPECT_FALSE(m.getSound("crowd"));
    ASSERT_TRUE(m.getParticleConfig("stars"));
    EXPECT_NE(m.getParticleConfig("stars")->xml.find("maxParticles"), std::string::npos);
    EXPECT_EQ(m.getParticleConfig("stars")->path, root / "assets/particles/stars.pex");
    EXPECT_FALSE(m.getParticleConfig("broken"));
    EXPECT_EQ(m.getSound("nothing"), nullptr);
}

// Given a juggler, loadQueue needs no advance() calls: advanceTime moves the load on. The inner
// block then ends the manager's life in the middle of a second load, while the juggler lives on
// outside it.
TEST_F(AssetManagerTest, AJugglerCanDriveTheLoading) {
    Juggler juggler;
    std::vector<double> reports;
    {
        AssetManager m(1);
        m.setRoot(root);
        m.enqueue("assets/textures/{0}x/main");
        m.setFilesPerFrame(1);
        ASSERT_TRUE(m.loadQueue([&](double r) { reports.push_back(r); }, &juggler));
        EXPECT_TRUE(reports.empty());
        for (int frame = 0; frame < 100 && m.isLoading(); ++frame) juggler.advanceTime(1.0 / 60);
        EXPECT_FALSE(m.isLoading());
        ASSERT_GE(reports.size(), 2u);
        EXPECT_EQ(reports.back(), 1.0);
        EXPECT_TRUE(m.getTexture("btn_a"));
        // One more tick after the end before the size is checked, which leaves the juggler a
        // chance to drop the finished entry.
        juggler.advanceTime(1.0 / 60);
        EXPECT_EQ(juggler.size(), 0u) << "the juggler lets go once the load has ended";
        m.enqueue("assets/textures/{0}x/main");
        ASSERT_TRUE(m.loadQueue(nullptr, &juggler));
    }
    juggler.advanceTime(1.0 / 60);  // the manager went away mid-load: nothing runs on it
    EXPECT_EQ(juggler.size(), 0u);
}

// Even with nothing to do, the callback stays out of loadQueue, so a caller can finish its own
// setup before the first report. The first advance() delivers 1.0 and the second adds nothing.
TEST_F(AssetManagerTest, EmptyQueueReportsOneOnTheNextFrame) {
    AssetManager m(2);
    m.setRoot(root);
    std::vector<double> reports;
    ASSERT_TRUE(m.loadQueue([&](double r) { reports.push_back(r); }));
    EXPECT_TRUE(reports.empty());
    m.advance();
    EXPECT_EQ(reports, std::vector<double>{1.0});
    m.advance();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(AssetManagerTest, AThrowingProgressHandlerDoesNotStopTheLoading) {
    AssetManager m(1);
    m.setRoot(root);
    m.enqueue("assets/textures/{0}x/main");
    m.setFilesPerFrame(1);
    std::vector<double> reports;
    ASSERT_TRUE(m.loadQueue([&](double r) {
        reports.push_back(r);
        // Throws on the first report only, with files still waiting at one per frame. The
        // exception must not escape advance(), and the later reports must still arrive up to 1.0.
        if (reports.size() == 1) throw std::runtime_error("handler failed");
    }));
    for (int frame = 0; frame < 100 && m.isLoading(); ++frame) m.advance();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_TRUE(m.getTexture("logo"));
}

TEST_F(AssetManagerTest, SecondLoadWhileLoadingIsRefused) {
    AssetManager m(1);
    m.setRoot(root);
    m.enqueue("assets/textures/{0}x/main");
    m.setFilesPerFrame(1);
    int finals = 0;
    // The comparison binds tighter than +=, so this adds 1 for a final report and 0 for others.
    // The refused call below must neither run its own handler nor disturb this one.
    ASSERT_TRUE(m.loadQueue([&](double r) { finals += r == 1.0; }));
    EXPECT_FALSE(m.loadQueue([&](double) { ADD_FAILURE() << "refused load reported"; }));
    while (m.isLoading()) m.advance();
    EXPECT_EQ(finals, 1);
}

// Runs the same scenario twice, with the preload complete and with it interrupted. In both,
// loadQueue has to keep what is already loaded, end the preloading state and report progress of
// its own that rises to a single 1.0.
TEST_F(AssetManagerTest, ALoadFindsWhatAPreloadLoadedAndTakesOverOneStillRunning) {
    const std::vector<std::string> folders = {"assets/sounds", "assets/particles", "assets/textures/{0}x/main"};
    for (bool finishFirst : {true, false}) {
        SCOPED_TRACE(finishFirst ? "preload finished" : "preload still running");
        Juggler juggler;
        AssetManager m(1);
        m.setRoot(root);
        m.setFilesPerFrame(1);
        ASSERT_TRUE(m.preload(folders, &juggler));
        EXPECT_TRUE(m.isPreloading());
        EXPECT_FALSE(m.preload(folders, &juggler)) << "one preload at a time";
        // With one file per frame, the second round stops after two files, which is enough for
        // beep, while most of the work is left for loadQueue to take over.
        for (int frame = 0; frame < (finishFirst ? 100 : 2) && m.isLoading(); ++frame) juggler.advanceTime(1.0 / 60);
        EXPECT_EQ(m.isPreloading(), !finishFirst);
        auto beep = m.getSound("beep");  // the first file of the preload
        ASSERT_TRUE(beep);

        // The load asks for one folder more than the preload.
        for (const auto& f : folders) m.enqueue(f);
        m.enqueue("assets/textures/{0}x/fonts/Tiny");
        std::vector<double> reports;
        ASSERT_TRUE(m.loadQueue([&](double r) { reports.push_back(r); }));
        EXPECT_FALSE(m.isPreloading());
        // loadQueue was called without a juggler, so the preload's entry must be gone after this
        // tick; otherwise the load would be advanced from two sides.
        juggler.advanceTime(1.0 / 60);
        EXPECT_EQ(juggler.size(), 0u) << "the load drives itself now";
        for (int frame = 0; frame < 100 && m.isLoading(); ++frame) m.advance();
        ASSERT_FALSE(m.isLoading());
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), 1.0);
        EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
        EXPECT_GT(reports.front(), 0.0);
        for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i], reports[i - 1]);
        // The same handle as before proves that the file was not read again; a reload would have
        // made a new object.
        EXPECT_EQ(m.getSound("beep"), beep) << "not loaded again";
        EXPECT_TRUE(m.getTexture("btn_a"));
        EXPECT_TRUE(m.getTexture("logo"));
        EXPECT_TRUE(m.getParticleConfig("stars"));
        EXPECT_TRUE(m.getBitmapFont("tinyFont")) << "the folder the preload did not have";
    }
}

// Skipping what a preload loaded must depend on the asset still being held. If the manager only
// remembered finished files, logo would stay missing after its removal.
TEST_F(AssetManagerTest, WhatIsRemovedAfterAPreloadIsLoadedAgain) {
    Juggler juggler;
    AssetManager m(1);
    m.setRoot(root);
    ASSERT_TRUE(m.preload({"assets/textures/{0}x/main"}, &juggler));
    for (int frame = 0; frame < 100 && m.isLoading(); ++frame) juggler.advanceTime(1.0 / 60);
    ASSERT_TRUE(m.getTexture("logo"));
    m.removeTexture("logo");
    m.enqueue("assets/textures/{0}x/main");
    auto reports = load(m);
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_TRUE(m.getTexture("logo"));
}

// Sizes in points must not depend on the scale, so layouts stay the same with either set. logo is
// 20 pixels wide at 1x and 40 at 2x, and 40 / 2 gives 20 points again; only nativeWidth shows the
// difference.
TEST_F(AssetManagerTest, OneAndTwoTimesSetsAgreeInPoints) {
    AssetManager one(1), two(2);
    for (auto* m : {&one, &two}) {
        m->setRoot(root);
        m->enqueue("assets/textures/{0}x/main");
        load(*m);
    }
    for (auto name : {"btn_a", "btn_b", "logo"}) {
        auto a = one.getTexture(name), b = two.getTexture(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_FLOAT_EQ(a->width(), b->width()) << name;
        EXPECT_FLOAT_EQ(a->height(), b->height()) << name;
        EXPECT_EQ(b->nativeWidth(), 2 * a->nativeWidth()) << name;
        EXPECT_FLOAT_EQ(b->scale(), 2);
    }
    EXPECT_FLOAT_EQ(one.getTexture("btn_a")->width(), 36);  // the untrimmed frame
    EXPECT_FLOAT_EQ(one.getTexture("logo")->width(), 20);
}

TEST_F(AssetManagerTest, LooksUpByPrefixInNameOrder) {
    AssetManager m(1);
    m.setRoot(root);
    m.enqueue("assets/textures/{0}x/main");
    load(m);
    EXPECT_EQ(m.getTextureNames("btn_"), (std::vector<std::string>{"btn_a", "btn_b"}));
    auto textures = m.getTextures("btn_");
    ASSERT_EQ(textures.size(), 2u);
    // The width identifies the texture: 36 is btn_a with its frame, whereas btn_b would give 32.
    EXPECT_FLOAT_EQ(textures[0]->width(), 36);
    EXPECT_TRUE(m.getTextures("zzz").empty());
}

TEST_F(AssetManagerTest, RemovingAnAtlasForgetsItsRegionsButBorrowedHandlesStayValid) {
    AssetManager m(1);
    m.setRoot(root);
    m.enqueue("assets/textures/{0}x/main");
    load(m);
    // Taken before the removal and used after it: the manager must forget the name, but the pixels
    // have to live as long as someone holds the texture.
    auto borrowed = m.getTexture("btn_b");
    ASSERT_TRUE(borrowed);
    m.removeTextureAtlas("main", true);
    EXPECT_FALSE(m.getTexture("btn_a"));
    EXPECT_FALSE(m.getTexture("btn_b"));
    EXPECT_TRUE(m.getTextures("btn_").empty());
    EXPECT_FALSE(m.getTextureAtlas("main"));
    EXPECT_TRUE(m.getTexture("logo")) << "other textures stay";
    auto pixels = borrowed->readPixels();
    // The region is 32 by 16 pixels at scale 1 with 4 bytes per pixel, so 2048 bytes.
    ASSERT_EQ(pixels.size(), 32u * 16 * 4);
    EXPECT_EQ(pixels[0], 0xFF);
    EXPECT_EQ(pixels[1], 0x80);
    m.removeTextureAtlas("main", true);  // again: traced, harmless
}

// Both names must lead to the same font object, in the manager and in the global FontRegistry. The
// inner block destroys the manager, so the last check sees whether its registration went with it.
TEST_F(AssetManagerTest, BitmapFontsAreRegisteredByFaceAndFileName) {
    {
        AssetManager m(1);
        m.setRoot(root);
        m.enqueue("assets/textures/{0}x/fonts/Tiny");
        load(m);
        auto font = m.getBitmapFont("tinyFont");
        ASSERT_TRUE(font);
        EXPECT_EQ(m.getBitmapFont("Tiny"), font);
        EXPECT_EQ(FontRegistry::bitmapFont("Tiny"), font);
        EXPECT_EQ(FontRegistry::bitmapFont("tinyFont"), font);
        ASSERT_TRUE(font->pageTexture(0));
        EXPECT_EQ(font->pageTexture(0)->nativeWidth(), 64);
    }
    EXPECT_FALSE(FontRegistry::bitmapFont("Tiny")) << "a purged manager takes its fonts off the registry";
}

}  // namespace
}  // namespace zt
