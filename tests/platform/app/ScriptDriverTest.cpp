/*
 * Runs parsed scripts against a fake host and checks the touches, keys, shots and failures that
 * come out. The helper loop calls beforeFrame and counts a frame only while the driver is
 * unfinished, so timing is expressed in frames and no real time passes. The fake host records what
 * it is asked to do and also forwards touches and typing to a real Stage and TextInput. A failing
 * command ends its script, so checks for several failures need a new driver each.
 */
#include "platform/app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/controls/TextInput.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/display/ScrollHost.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace zt {
namespace {

struct RecordedTouch {
    TouchPhase phase;
    float x, y;
    int frame;  // frames run before it
};

// Stands in for the app. Its frame counter is advanced by runToEnd, and the recorded touches and
// the screen name both depend on it.
class FakeHost : public ScriptHost {
public:
    DisplayObject* scriptRoot() override { return stage.get(); }
    void scriptTouch(int id, TouchPhase phase, float x, float y) override {
        EXPECT_EQ(id, ScriptDriver::kTouchId);
        // Recorded before it is forwarded, so the entry is there even if a listener on the stage
        // throws.
        touches.push_back({phase, x, y, frames});
        stage->processTouch(id, phase, x, y);
    }
    bool saveShot(const std::filesystem::path& file, std::string& error) override {
        // The path is kept even when the shot is made to fail.
        shots.push_back(file);
        if (!shotError.empty()) error = shotError;
        return shotError.empty();
    }
    std::string screenName() override { return screenAt ? screenAt(frames) : ""; }
    // Returns false without filling in error, so the wording about the missing focus in a failure
    // comes from the driver.
    bool scriptType(const std::string& utf8, std::string& error) override {
        TextInput* input = TextInput::focused();
        if (!input) return false;
        (void)error;
        input->typeText(utf8);
        return true;
    }
    void scriptKey(SDL_Keycode key) override {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        // Only keys the focused input declines are recorded, which lets a test tell the two
        // destinations apart.
        if (!TextInput::handleSdlEvent(e)) keys.push_back(key);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(480, 320);
    std::vector<RecordedTouch> touches;
    std::vector<std::filesystem::path> shots;
    std::string shotError;
    std::vector<SDL_Keycode> keys;  // the keys no text input took
    // Gives the screen name for the number of frames already run; when unset, the name is empty.
    std::function<std::string(int frame)> screenAt;
    int frames = 0;
};

Script parsed(const std::string& source) {
    std::string error;
    auto s = Script::parse(source, error);
    EXPECT_TRUE(s) << error;
    // The check above does not stop the test, so an unparsable source continues as an empty
    // script.
    return s ? *s : Script{};
}

// Runs the driver the way the frame loop does; returns the frames that ran.
int runToEnd(ScriptDriver& driver, FakeHost& host, int limit = 100000) {
    for (;;) {
        driver.beforeFrame();
        // Tested after beforeFrame and before counting, so a script that ends there adds no frame.
        // The limit stops a script that would never finish.
        if (driver.finished() || host.frames >= limit) return host.frames;
        ++host.frames;
    }
}

// Spans round to the nearest frame: 16 ms is 0.96 of a frame and gives 1, 8 ms is 0.48 and gives
// 0. Quit ends the script at once, so the long wait after it adds nothing.
TEST(ScriptDriver, WaitLetsItsSpanPassInWholeSixtyHertzFrames) {
    struct Case {
        const char* script;
        int frames;
    };
    const Case cases[] = {
        {"wait 1000", 60}, {"wait 500\nwait 500", 60}, {"wait 0", 0},  {"wait 16", 1},
        {"wait 8", 0},     {"wait 2500", 150},          {"", 0},        {"wait 100\nquit\nwait 1000", 6},
    };
    for (const auto& c : cases) {
        FakeHost host;
        ScriptDriver driver(parsed(c.script), host);
        EXPECT_EQ(runToEnd(driver, host), c.frames) << c.script;
        EXPECT_EQ(driver.exitCode(), 0) << c.script;
        EXPECT_TRUE(driver.failure().empty());
    }
}

TEST(ScriptDriver, ATapBeginsInOneFrameAndEndsInTheNext) {
    FakeHost host;
    auto target = std::make_shared<Quad>(50, 50);
    target->setPosition(10, 10);
    int ended = 0;
    target->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& t = static_cast<TouchEvent&>(e);
        if (t.getTouch(target.get(), TouchPhase::ENDED)) ++ended;
    });
    host.stage->addChild(target);

    ScriptDriver driver(parsed("tap 20 30\nwait 50"), host);
    // Two frames for the tap and three for 50 ms.
    EXPECT_EQ(runToEnd(driver, host), 2 + 3);
    ASSERT_EQ(host.touches.size(), 2u);
    EXPECT_EQ(host.touches[0].phase, TouchPhase::BEGAN);
    EXPECT_EQ(host.touches[0].frame, 0);
    EXPECT_EQ(host.touches[1].phase, TouchPhase::ENDED);
    EXPECT_EQ(host.touches[1].frame, 1);
    EXPECT_FLOAT_EQ(host.touches[1].x, 20);
    EXPECT_FLOAT_EQ(host.touches[1].y, 30);
    EXPECT_EQ(ended, 1);
}

TEST(ScriptDriver, ADragMovesOncePerFrameAndEndsAtItsEndPoint) {
    FakeHost host;
    // Begin in frame 0, moves in frames 1 to 6, end in frame 7. Each move covers a sixth of the
    // way, 10 pixels to the right and 10 up, so the sixth already stands on the end point.
    ScriptDriver driver(parsed("drag 0 100 60 40 100"), host);  // 100 ms: six frames of movement
    runToEnd(driver, host);
    ASSERT_EQ(host.touches.size(), 8u);
    EXPECT_EQ(host.touches.front().phase, TouchPhase::BEGAN);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(host.touches[i].phase, TouchPhase::MOVED);
        EXPECT_EQ(host.touches[i].frame, i);
        EXPECT_FLOAT_EQ(host.touches[i].x, 10.f * i);
        EXPECT_FLOAT_EQ(host.touches[i].y, 100 - 10.f * i);
    }
    EXPECT_EQ(host.touches.back().phase, TouchPhase::ENDED);
    EXPECT_EQ(host.touches.back().frame, 7);
    EXPECT_FLOAT_EQ(host.touches.back().x, 60);
    EXPECT_FLOAT_EQ(host.touches.back().y, 40);

    FakeHost quick;  // a zero-length drag still moves once
    ScriptDriver snap(parsed("drag 0 0 5 5 0"), quick);
    runToEnd(snap, quick);
    ASSERT_EQ(quick.touches.size(), 3u);
    EXPECT_EQ(quick.touches[1].phase, TouchPhase::MOVED);
}

TEST(ScriptDriver, WaitScreenSucceedsWhenTheScreenAppearsInTimeAndFailsOtherwise) {
    FakeHost host;
    host.screenAt = [](int frame) { return frame >= 30 ? "MainMenu" : "Splash"; };
    ScriptDriver driver(parsed("wait-screen MainMenu 1000\nexpect-screen MainMenu"), host);
    // The screen changes after 30 frames, inside the 60 allowed. The next command runs in the same
    // beforeFrame and costs no frame.
    EXPECT_EQ(runToEnd(driver, host), 30);
    EXPECT_EQ(driver.exitCode(), 0);

    FakeHost late;
    late.screenAt = host.screenAt;
    ScriptDriver tooShort(parsed("wait 10\nwait-screen MainMenu 250\nshot never.png"), late);
    // 10 ms rounds to 1 frame and 250 ms is 15, so the driver gives up at frame 16, long before
    // frame 30.
    EXPECT_EQ(runToEnd(tooShort, late), 1 + 15);
    EXPECT_EQ(tooShort.exitCode(), 1);
    EXPECT_EQ(tooShort.failure(), "line 2: wait-screen MainMenu 250: the screen is \"Splash\", not \"MainMenu\"");
    EXPECT_TRUE(late.shots.empty());
}

// Blank lines and # comments are skipped but still counted, so the reported number matches the
// line in the script file.
TEST(ScriptDriver, AFailedCommandStopsTheScriptWithItsLineAndText) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"wait 10\n\nexpect-screen Results\nquit", "line 3: expect-screen Results: the screen is \"\", not \"Results\""},
        {"# menu\ntap-text Play", "line 2: tap-text Play: no visible, touchable object labelled \"Play\""},
    };
    for (const auto& c : cases) {
        FakeHost host;
        ScriptDriver driver(parsed(c.script), host);
        runToEnd(driver, host);
        EXPECT_TRUE(driver.finished());
        EXPECT_EQ(driver.exitCode(), 1);
        EXPECT_EQ(driver.failure(), c.failure);
        EXPECT_TRUE(host.touches.empty());
    }
}

TEST(ScriptDriver, TapTextTapsTheCentreOfTheMatchingObject) {
    FakeHost host;
    auto button = std::make_shared<Quad>(100, 40);
    button->setPosition(190, 140);
    button->setLabel("PLAY");
    host.stage->addChild(button);
    // The match ignores case. The tap goes to the middle of the bounds: 190 + 100 / 2 = 240 and
    // 140 + 40 / 2 = 160.
    ScriptDriver driver(parsed("tap-text play"), host);
    runToEnd(driver, host);
    EXPECT_EQ(driver.exitCode(), 0);
    ASSERT_EQ(host.touches.size(), 2u);
    EXPECT_FLOAT_EQ(host.touches[0].x, 240);
    EXPECT_FLOAT_EQ(host.touches[0].y, 160);
    EXPECT_EQ(host.touches[1].phase, TouchPhase::ENDED);
}

TEST(ScriptDriver, TypingAndKeysGoToTheFocusedInput) {
    FakeHost host;
    auto input = std::make_shared<TextInput>(100, 30);
    input->setMaxChars(8);
    host.stage->addChild(input);
    int enters = 0;
    input->addEventListener(TextInput::ENTER, [&](Event&) { ++enters; });

    ScriptDriver noFocus(parsed("type Ann"), host);
    runToEnd(noFocus, host);
    EXPECT_EQ(noFocus.exitCode(), 1);
    EXPECT_EQ(noFocus.failure(), "line 1: type Ann: no text input has the focus");

    input->setFocus();
    ScriptDriver driver(parsed("type Zoë\ntype Björkman\nkey backspace\nkey return\nkey back"), host);
    runToEnd(driver, host);
    EXPECT_EQ(driver.exitCode(), 0) << driver.failure();
    // The limit counts characters, not UTF-8 bytes: 3 and then 5 of the next 8 fit, giving
    // "ZoëBjörk", and backspace takes off the k.
    EXPECT_EQ(input->text(), "ZoëBjör") << "8 characters, then one whole character removed";
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(input->hasFocus()) << "return ends the typing";
    ASSERT_EQ(host.keys.size(), 1u) << "back is no key of the input";
    EXPECT_EQ(host.keys[0], SDLK_AC_BACK);
    input->clearFocus();
}

TEST(ScriptDriver, ExpectTextFindsShownTextTouchableOrNot) {
    FakeHost host;
    auto title = std::make_shared<TextField>(200, 40, "Ann Wins!");
    // Unlike tap-text, expect-text accepts an object that cannot be touched.
    title->setTouchable(false);
    host.stage->addChild(title);
    auto faded = std::make_shared<TextField>(200, 40, "Hidden");
    faded->setAlpha(0);
    host.stage->addChild(faded);
    auto offStage = std::make_shared<TextField>(200, 40, "Away");
    // Beyond the right edge of the 480 pixel wide stage, so it counts as not visible.
    offStage->setX(600);
    host.stage->addChild(offStage);

    ScriptDriver found(parsed("expect-text ann wins!"), host);
    runToEnd(found, host);
    EXPECT_EQ(found.exitCode(), 0) << found.failure();
    EXPECT_TRUE(host.touches.empty()) << "nothing is tapped";
    for (const char* text : {"Hidden", "Away", "Bob Wins!"}) {
        ScriptDriver missing(parsed(std::string("expect-text ") + text), host);
        runToEnd(missing, host);
        EXPECT_EQ(missing.exitCode(), 1) << text;
        EXPECT_EQ(missing.failure(),
                  std::string("line 1: expect-text ") + text + ": no visible object shows \"" + text + "\"");
    }
}

TEST(ScriptDriver, ShotsGoIntoTheShotFolderUnlessAbsolute) {
    FakeHost host;
    // The third argument is the shot folder. Relative names are appended to it, while an absolute
    // path replaces it.
    ScriptDriver driver(parsed("shot a.png\nshot sub/b.png\nshot /tmp/c.png"), host, "/out/run");
    runToEnd(driver, host);
    EXPECT_EQ(driver.exitCode(), 0);
    std::vector<std::filesystem::path> expected{"/out/run/a.png", "/out/run/sub/b.png", "/tmp/c.png"};
    EXPECT_EQ(host.shots, expected);

    FakeHost broken;
    broken.shotError = "disk full";
    ScriptDriver failing(parsed("shot a.png\nquit"), broken);
    runToEnd(failing, broken);
    EXPECT_EQ(failing.exitCode(), 1);
    // Without a folder the name is used as given, and the host's own error text closes the
    // message.
    EXPECT_EQ(failing.failure(), "line 1: shot a.png: cannot save a.png: disk full");
}

TEST(ScriptDriver, AnErrorThrownByTheGameFailsTheCommandInsteadOfCrashing) {
    class ThrowingHost : public FakeHost {
        // Private here, yet still reached, because the driver calls it through the ScriptHost
        // interface.
        std::string screenName() override { throw std::runtime_error("no screen manager"); }
    } host;
    ScriptDriver driver(parsed("expect-screen MainMenu"), host);
    runToEnd(driver, host);
    EXPECT_EQ(driver.exitCode(), 1);
    // The exception becomes an ordinary command failure with its line, so the script ends with
    // code 1 and the loop does not unwind.
    EXPECT_EQ(driver.failure(), "line 1: expect-screen MainMenu: error: no screen manager");
}

}  // namespace
}  // namespace zt
