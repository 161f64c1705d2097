/*
 * Runs complete App objects without a window and on virtual time, then checks what the frame loop
 * does with scripts, SDL events, errors, pixels and the statistics file. Input enters either
 * through the SDL event queue, which is read during runFrame, or directly through scriptTouch.
 * Tests that call init drive single frames themselves, while those that call run let a script
 * decide when the loop ends. The SDL queue, the error handler and the log hook are shared by the
 * whole process, so tests consume or reset what they put there.
 */
#include "platform/app/App.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/app/Errors.h"
#include "platform/app/ScriptDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/util/Log.h"
#include "support/TestSupport.h"

namespace zt {
namespace {

class AppTest : public ::testing::Test {
protected:
    // Base options that a test may alter in its own copy before building the App. The data folder
    // is a subfolder nobody has created yet, so init has to make it, and virtual time makes the
    // number of frames independent of the speed of the machine.
    AppOptions headless() {
        AppOptions o;
        o.width = 480;
        o.height = 320;
        o.dpi = 163;
        o.headless = true;
        o.virtualTime = true;
        o.dataDir = dir.path() / "data";
        o.assetsDir = dir.path();
        return o;
    }
    // The unnamed stream is closed at the end of its statement, so the text is on disk before the
    // path is returned. The file name is fixed: a second call in one test replaces the first
    // script.
    std::filesystem::path script(const std::string& text) {
        auto p = dir.path() / "script.txt";
        std::ofstream(p) << text;
        return p;
    }
    // SDL copies the event into its queue, so passing it by value is enough and a caller may
    // change and push the same variable again. A failed assertion here only leaves this helper;
    // the test itself carries on.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event keyDown(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        return e;
    }

    // A member of the fixture, so the folder outlives the App objects that a test body creates.
    test::TempDir dir;
};

// The lines of a statistics file, each split at its tabs.
std::vector<std::vector<std::string>> readTable(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    // A file that cannot be opened gives an empty table, which is why callers check the number of
    // rows before they index one.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream l(line);
        // Empty fields in the middle of a line are kept, but a tab at the very end adds no empty
        // field.
        for (std::string f; std::getline(l, f, '\t');) fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

TEST_F(AppTest, OpensTheEmulatedScreenAndItsFolders) {
    App app(headless());
    ASSERT_TRUE(app.init());
    EXPECT_EQ(app.screenWidth(), 480);
    EXPECT_EQ(app.screenHeight(), 320);
    EXPECT_EQ(app.dpi(), 163);
    EXPECT_EQ(app.stage().stageWidth(), 480);
    EXPECT_EQ(app.nativeStage().stageHeight(), 320);
    EXPECT_EQ(app.window(), nullptr);  // headless: no window
    EXPECT_TRUE(std::filesystem::is_directory(app.dataDir()));
    EXPECT_EQ(app.dataDir(), dir.path() / "data");
    EXPECT_EQ(App::current(), &app);
}

TEST_F(AppTest, ADataFolderThatCannotBeUsedStopsTheStartInsteadOfFallingBack) {
    // A file where the folder should be, and a folder beneath that file.
    std::ofstream(dir.path() / "taken") << "not a folder";
    // The first path exists but is a regular file; the second would need that file to be a folder.
    for (auto bad : {dir.path() / "taken", dir.path() / "taken" / "data"}) {
        AppOptions o = headless();
        o.dataDir = bad;
        App app(o);
        EXPECT_FALSE(app.init()) << bad;
        EXPECT_TRUE(app.dataDir().empty()) << "no other folder is taken in its place";
        // run must report the failed start as exit code 1 rather than enter the loop.
        EXPECT_EQ(app.run(), 1);
    }
}

TEST_F(AppTest, AOneSecondWaitRunsExactlySixtyFramesInVirtualTime) {
    auto o = headless();
    // 1000 ms at 60 frames a second is 60 frames, with no extra frame for starting or finishing
    // the script.
    o.script = script("wait 1000\n");
    App app(o);
    int gpuFrames = 0, nativeFrames = 0;
    double startMs = -1;
    int code = app.run([&](App& a) {
        // Read in the setup callback, so that time counted before the first frame does not enter
        // the difference.
        startMs = clocks().appMs();
        auto probe = std::make_shared<Quad>(1, 1);
        probe->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++gpuFrames; });
        a.stage().addChild(probe);
        auto nativeProbe = std::make_shared<Quad>(1, 1);
        nativeProbe->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++nativeFrames; });
        a.nativeStage().addChild(nativeProbe);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(gpuFrames, 60);
    EXPECT_EQ(nativeFrames, 60);
    EXPECT_EQ(clocks().frame(), 60u);
    // The tolerance absorbs the rounding of 60 steps of 16.666... ms.
    EXPECT_NEAR(clocks().appMs() - startMs, 1000.0, 1e-6);
}

TEST_F(AppTest, AFailingScriptEndsTheRunWithANonZeroCode) {
    auto o = headless();
    o.script = script("wait 100\nexpect-screen Results\n");
    App app(o);
    EXPECT_EQ(app.run([](App& a) { a.setScreenNameProvider([] { return std::string("MainMenu"); }); }), 1);
    ASSERT_NE(app.scriptDriver(), nullptr);
    EXPECT_EQ(app.scriptDriver()->failure(),
              "line 2: expect-screen Results: the screen is \"MainMenu\", not \"Results\"");

    // A script file that is not there must also give a non-zero code, or an automated run would
    // pass without having tested anything.
    auto missing = headless();
    missing.script = dir.path() / "nope.txt";
    App noScript(missing);
    EXPECT_NE(noScript.run(), 0);
}

TEST_F(AppTest, KeysReachHandlersAndTheBackKeyLeavesUnlessPrevented) {
    struct Case {
        SDL_Keycode code;
        KeyEvent::Key key;
        bool prevent;
        bool exits;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KeyEvent::Key::Back, false, true},  {SDLK_AC_BACK, KeyEvent::Key::Back, false, true},
        {SDLK_ESCAPE, KeyEvent::Key::Back, true, false},  {SDLK_MENU, KeyEvent::Key::Menu, false, false},
        {SDLK_AC_SEARCH, KeyEvent::Key::Search, false, false}, {SDLK_a, KeyEvent::Key::Other, false, false},
    };
    for (const auto& c : cases) {
        // A new App for each case, because a requested exit would otherwise carry over into the
        // next one.
        App app(headless());
        ASSERT_TRUE(app.init());
        std::vector<KeyEvent::Key> seen;
        app.keyDown.connect([&](KeyEvent& k) {
            seen.push_back(k.key);
            // The handler runs before the default action, so preventing it here keeps the back key
            // from ending the app.
            if (c.prevent) k.preventDefault();
        });
        push(keyDown(c.code));
        app.runFrame();
        EXPECT_EQ(seen, std::vector<KeyEvent::Key>{c.key}) << c.code;
        EXPECT_EQ(app.exiting(), c.exits) << c.code;
    }
}

TEST_F(AppTest, MinimisingOrGoingToTheBackgroundDeactivatesOnceAndDropsTouches) {
    App app(headless());
    ASSERT_TRUE(app.init());
    std::vector<std::string> log;
    app.deactivated.connect([&] { log.push_back("deactivated"); });
    app.activated.connect([&] { log.push_back("activated"); });

    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_Event restored = minimised;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;

    // Covers the whole stage, so the touch at (10, 10) lands on an object.
    app.stage().addChild(std::make_shared<Quad>(480, 320));
    app.scriptTouch(0, TouchPhase::BEGAN, 10, 10);
    ASSERT_EQ(app.stage().activeTouchCount(), 1);

    push(minimised);
    push(background);  // already inactive: no second signal
    app.runFrame();
    EXPECT_FALSE(app.active());
    EXPECT_EQ(app.stage().activeTouchCount(), 0);  // the finger down is forgotten
    // Two events announce the return as well, and together they may give only one activated
    // signal.
    push(foreground);
    push(restored);
    app.runFrame();
    EXPECT_TRUE(app.active());
    EXPECT_EQ(log, (std::vector<std::string>{"deactivated", "activated"}));
}

TEST_F(AppTest, TheMouseIsOneFingerAndFingersAreInStagePixels) {
    App app(headless());
    ASSERT_TRUE(app.init());
    auto pad = std::make_shared<Quad>(480, 320);
    struct Seen {
        int id;
        TouchPhase phase;
        float x, y;
    };
    std::vector<Seen> seen;
    pad->addEventListener(Event::TOUCH, [&](Event& e) {
        // Stationary touches are left out, so the list holds real changes only and its length can
        // be checked exactly.
        for (const auto& t : static_cast<TouchEvent&>(e).touches)
            if (t.phase != TouchPhase::STATIONARY) seen.push_back({t.id, t.phase, t.globalX, t.globalY});
    });
    app.stage().addChild(pad);

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 60;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.x = 120;
    // An exact copy of the move event. Only its place in the queue differs: before the button goes
    // down it must give no touch, after it a MOVED one.
    SDL_Event hover = move;  // no button held: not a touch
    push(hover);
    push(down);
    push(move);
    push(up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 * 480 = 240 and 0.25 * 320 = 80
    // in stage pixels.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    // All seven events are handled in this one frame, in order and without merging: three from the
    // mouse and two from the finger reach the pad, the hover does not.
    app.runFrame();

    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, TouchPhase::BEGAN);
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_FLOAT_EQ(seen[0].x, 100);
    EXPECT_EQ(seen[1].phase, TouchPhase::MOVED);
    EXPECT_FLOAT_EQ(seen[1].y, 60);
    EXPECT_EQ(seen[2].phase, TouchPhase::ENDED);
    EXPECT_FLOAT_EQ(seen[2].x, 120);
    EXPECT_EQ(seen[3].phase, TouchPhase::BEGAN);
    // Id 0 belongs to the mouse, so a real finger must get another one, and keep it until it is
    // lifted.
    EXPECT_NE(seen[3].id, 0);
    EXPECT_FLOAT_EQ(seen[3].x, 240);
    EXPECT_FLOAT_EQ(seen[3].y, 80);
    EXPECT_EQ(seen[4].phase, TouchPhase::ENDED);
    EXPECT_EQ(seen[4].id, seen[3].id);
}

TEST_F(AppTest, AStoppedStageGetsNoFramesOrTouches) {
    App app(headless());
    ASSERT_TRUE(app.init());
    int frames = 0, touches = 0;
    auto pad = std::make_shared<Quad>(480, 320);
    pad->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    pad->addEventListener(Event::TOUCH, [&](Event&) { ++touches; });
    app.stage().addChild(pad);

    app.setStageRunning(false);
    // Dropped, not queued: after the restart only the second touch is counted.
    app.scriptTouch(0, TouchPhase::BEGAN, 10, 10);
    app.runFrame();
    app.runFrame();
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(touches, 0);

    app.setStageRunning(true);
    app.runFrame();
    // Delivered during the call itself, so the count is right without another frame.
    app.scriptTouch(0, TouchPhase::BEGAN, 10, 10);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(touches, 1);
}

TEST_F(AppTest, AnErrorInAHandlerIsReportedAndTheRunGoesOn) {
    App app(headless());
    ASSERT_TRUE(app.init());
    std::vector<std::string> reported;
    setUncaughtHandler([&](std::exception_ptr e) { reported.push_back(describeUncaught(e)); });
    int frames = 0;
    auto bomb = std::make_shared<Quad>(1, 1);
    bomb->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        // Throws only the first time, so a second count proves that the listener stayed registered
        // and the loop kept running.
        if (++frames == 1) throw std::runtime_error("bad frame");
    });
    app.stage().addChild(bomb);
    app.keyDown.connect([](KeyEvent&) { throw std::runtime_error("bad key"); });
    push(keyDown(SDLK_a));
    app.runFrame();
    app.runFrame();
    setUncaughtHandler(nullptr);
    EXPECT_EQ(frames, 2);
    // The order shows that a frame handles its input before it sends ENTER_FRAME.
    EXPECT_EQ(reported, (std::vector<std::string>{"bad key", "bad frame"}));
    EXPECT_FALSE(app.exiting());
}

TEST_F(AppTest, TheShotShowsTheNativeListAboveTheStage) {
    App app(headless());
    ASSERT_TRUE(app.init());
    app.stage().addChild(std::make_shared<Quad>(480, 320, 0xFF0000));
    app.nativeStage().addChild(std::make_shared<Quad>(100, 100, 0x0000FF));
    SDL_Surface* s = app.snapshot();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 480);
    EXPECT_EQ(s->h, 320);
    auto pixel = [&](int x, int y) {
        // Four bytes per pixel with red, green and blue first. Rows are pitch bytes apart, which
        // may be more than width * 4.
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Both quads cover this point, so blue means the native list is drawn last. The second point
    // lies outside the native quad and shows the stage.
    EXPECT_EQ(pixel(50, 50), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(pixel(300, 200), (std::array<int, 3>{255, 0, 0}));
    // The snapshot belongs to the caller, who has to free it.
    SDL_FreeSurface(s);

    std::string error;
    auto file = dir.path() / "shot.png";
    ASSERT_TRUE(app.saveShot(file, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

TEST_F(AppTest, TheStatsFileHasOneLinePerFrameNamedAsTheGameSays) {
    auto o = headless();
    // 30 frames, 2 for the tap and 30 more, so frame 40 lies well inside the run.
    o.script = script("wait 500\ntap 10 10\nwait 500\n");
    o.statsFile = dir.path() / "frames.tsv";
    App app(o);
    std::string label = "Menu";
    int frames = 0;
    // Keeps the new textures alive past frame 40. The zeros in later rows therefore show that the
    // column counts textures made in that frame, not those in existence.
    std::vector<Texture::Ptr> made;
    int code = app.run([&](App& a) {
        // A decoy: the label provider takes precedence, so this name must not appear in the file.
        a.setScreenNameProvider([] { return std::string("NotTheLabel"); });
        a.setFrameLabelProvider([&] { return label; });
        auto probe = std::make_shared<Quad>(100, 100, 0x00FF00);
        probe->addEventListener(Event::ENTER_FRAME, [&](Event&) {
            // The screen changes on frame 20 and makes two textures on frame 40.
            if (++frames == 20) label = "Game+Celebration";
            if (frames == 40) {
                made.push_back(Texture::fromColor(4, 4, 0xFF0000));
                made.push_back(Texture::fromColor(8, 8, 0x0000FF));
            }
        });
        a.stage().addChild(probe);
    });
    ASSERT_EQ(code, 0);

    auto rows = readTable(o.statsFile);
    ASSERT_GE(rows.size(), 61u) << "a header and a line for each of the 60 frames";
    EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "screen", "cpu_ms", "draw_calls", "textures"}));
    // One header row plus one row per frame, with none lost at the end of the run.
    ASSERT_EQ(rows.size() - 1, app.frameNumber());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& r = rows[i];
        ASSERT_EQ(r.size(), 5u) << i;
        EXPECT_EQ(r[0], std::to_string(i)) << "frames are numbered without gaps";
        // The label is read after ENTER_FRAME, so the change made in frame 20 already shows in row
        // 20.
        EXPECT_EQ(r[1], i < 20 ? "Menu" : "Game+Celebration") << i;
        const double ms = std::stod(r[2]);
        EXPECT_GE(ms, 0) << i;
        EXPECT_LT(ms, 1000) << i;
        EXPECT_GE(std::stoi(r[3]), 1) << "the quad is drawn in every frame " << i;
        EXPECT_EQ(r[4], i == 40 ? "2" : "0") << i;
    }
}

TEST_F(AppTest, AStatsFileThatCannotBeOpenedIsTracedAndTheGameRunsOn) {
    std::vector<std::string> lines;
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    auto o = headless();
    o.script = script("wait 100\n");
    // The parent folder is missing, so opening the file fails.
    o.statsFile = dir.path() / "no-such-folder" / "frames.tsv";
    App app(o);
    const int code = app.run();
    log::setHook(nullptr);
    EXPECT_EQ(code, 0);
    // The 100 ms script still gets its 6 frames.
    EXPECT_GE(app.frameNumber(), 6u);
    EXPECT_FALSE(std::filesystem::exists(o.statsFile));
    bool traced = false;
    for (const auto& l : lines)
        traced = traced || l.rfind("FrameStats.open: cannot write the frame statistics to " + o.statsFile.string(), 0) == 0;
    EXPECT_TRUE(traced);
}

// With only a screen name provider set, its name fills the screen column in each row.
TEST_F(AppTest, WithoutALabelTheStatsNameTheScreen) {
    auto o = headless();
    o.script = script("wait 50\n");
    o.statsFile = dir.path() / "frames.tsv";
    App app(o);
    ASSERT_EQ(app.run([](App& a) { a.setScreenNameProvider([] { return std::string("MainMenu"); }); }), 0);
    auto rows = readTable(o.statsFile);
    ASSERT_GE(rows.size(), 2u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][1], "MainMenu");
}

}  // namespace
}  // namespace zt
