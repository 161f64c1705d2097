/*
 * Drives the screen switcher with small state classes that log their construction and purge into
 * one shared vector, so a test can compare the exact order of both. The fixture puts a new layer
 * on a new stage for each test and resets the switcher afterwards, because the switcher is reached
 * through static calls and would carry its screens into the next test. A test registers its
 * classes with init, switches by name, then checks the log, the layer's child count and the
 * current name. Failed switches are provoked with a name that was not registered or a constructor
 * that throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "managers/MainStateManager.h"
#include "platform/display/Stage.h"
#include "platform/display/Sprite.h"
#include "platform/util/Log.h"

using namespace zt::game;
using namespace zt::game::quarn;

namespace {

std::vector<std::string> g_events;

// N makes each instantiation a class of its own and tags its log entries: Screen<1> writes "new1"
// and "purge1", so the log shows which class was built or purged.
template <int N>
class Screen : public StateGpu {
public:
    Screen() { g_events.push_back("new" + std::to_string(N)); }
    void purge(zt::Event* e) override {
        g_events.push_back("purge" + std::to_string(N));
        // The override replaces the base purge, so it has to pass the event on itself.
        StateGpu::purge(e);
    }
};

struct SwitcherTest : ::testing::Test {
    void SetUp() override {
        g_events.clear();
        stage->addChild(layer);
    }
    // Runs before the fixture's members are destroyed, so the layer that init received as a raw
    // pointer still exists during the reset.
    void TearDown() override { MainStateManager::reset(); }
    std::shared_ptr<zt::Stage> stage = std::make_shared<zt::Stage>(480, 320);
    std::shared_ptr<zt::Sprite> layer = std::make_shared<zt::Sprite>();
};

// Gives the text of the exception f throws, or an empty string when it throws nothing, so
// comparing with an expected message also fails if no error came.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(SwitcherTest, EnteringAScreenReplacesTheCurrentOne) {
    MainStateManager::init(layer.get(), {stateClass<Screen<1>>("One"), stateClass<Screen<2>>("Two")});
    MainStateManager::state("One");
    MainStateManager::state("Two");
    // "purge1" stands before "new2": the old screen is purged before the constructor of the next
    // one runs.
    EXPECT_EQ(g_events, (std::vector<std::string>{"new1", "purge1", "new2"}));
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(MainStateManager::currentStateName(), "Two");
}

TEST_F(SwitcherTest, EnteringTheCurrentClassOrReloadingBuildsAFreshInstance) {
    MainStateManager::init(layer.get(), {stateClass<Screen<1>>("One")});
    MainStateManager::state("One");
    MainStateManager::state("One");
    MainStateManager::reloadState();
    // Three builds but two purges, because the last instance is still on the layer.
    EXPECT_EQ(g_events, (std::vector<std::string>{"new1", "purge1", "new1", "purge1", "new1"}));
    EXPECT_EQ(layer->numChildren(), 1);
}

TEST_F(SwitcherTest, ErrorsNameTheClass) {
    MainStateManager::init(layer.get(), {stateClass<Screen<1>>("One")});
    EXPECT_EQ(messageOf([&] { MainStateManager::manager()->addState(stateClass<Screen<1>>("One")); }),
              "Duplicate state with the name '[class One]'");
    MainStateManager::state("One");
    // Called on the manager, setState throws for an unknown name, while the static state() returns
    // false, as the tests further down show.
    EXPECT_EQ(messageOf([] { MainStateManager::manager()->setState(StateClass{"Nope", {}}); }),
              "A state with the name '[class Nope]' does not exist");
    EXPECT_EQ(MainStateManager::currentStateName(), "One");
    EXPECT_EQ(layer->numChildren(), 1);
}

namespace {
// Throws while being built, so no instance of it ever reaches the layer and it adds nothing to
// g_events.
class Broken : public StateGpu {
public:
    Broken() { throw std::runtime_error("no question to play"); }
};
std::vector<std::string> traced(const std::function<void()>& f) {
    std::vector<std::string> lines;
    zt::log::setHook([&](const std::string& line) { lines.push_back(line); });
    f();
    // The hook refers to the local vector, so it is removed before the function returns.
    zt::log::setHook(nullptr);
    return lines;
}
}  // namespace

// A switch that cannot happen never leaves the player on an empty layer:
// it is traced and the screen shown stays, or comes back fresh.
TEST_F(SwitcherTest, ASwitchThatCannotHappenKeepsAWorkingScreen) {
    MainStateManager::init(layer.get(),
                           {stateClass<Screen<1>>("One"), stateClass<Screen<2>>("MainMenu"), stateClass<Broken>("Broken")});
    MainStateManager::state("One");
    auto* shown = MainStateManager::manager()->current();
    // Drops "new1", so the checks below see only what the failed switches cause.
    g_events.clear();

    // Not registered: asked before anything runs, the same instance stays.
    bool entered = true;
    auto lines = traced([&] {
        EXPECT_FALSE(MainStateManager::canEnter("Online_GameList"));
        entered = MainStateManager::state("Online_GameList");
    });
    EXPECT_FALSE(entered);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("A state with the name '[class Online_GameList]' does not exist"), std::string::npos);
    EXPECT_EQ(MainStateManager::manager()->current(), shown);
    EXPECT_TRUE(g_events.empty()) << "nothing was purged or built";

    // A constructor that fails: a fresh instance of the screen that was shown.
    lines = traced([&] { entered = MainStateManager::state("Broken"); });
    EXPECT_FALSE(entered);
    // The shown screen is already purged when Broken's constructor throws, so the recovery has to
    // build a second Screen<1>. The pointer in shown must not be used from here on.
    EXPECT_EQ(g_events, (std::vector<std::string>{"purge1", "new1"}));
    EXPECT_EQ(MainStateManager::currentStateName(), "One");
    EXPECT_EQ(layer->numChildren(), 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("no question to play"), std::string::npos);

}

TEST_F(SwitcherTest, AFailingScreenWithNothingToReturnToFallsBackOnTheHomeScreen) {
    MainStateManager::init(layer.get(), {stateClass<Screen<2>>("MainMenu"), stateClass<Broken>("Broken")});
    // The result is false although a screen ends up on the layer: it tells whether the requested
    // screen was entered.
    EXPECT_FALSE(MainStateManager::state("Broken"));
    EXPECT_EQ(MainStateManager::currentStateName(), "MainMenu");
    EXPECT_EQ(layer->numChildren(), 1);
}

TEST_F(SwitcherTest, DuplicateInInitStopsRegistrationThere) {
    EXPECT_THROW(MainStateManager::init(layer.get(), {stateClass<Screen<1>>("One"), stateClass<Screen<1>>("One"),
                                                      stateClass<Screen<2>>("Two")}),
                 std::runtime_error);
    // The classes are added in list order, so the throw at the second "One" comes before "Two" is
    // reached.
    EXPECT_FALSE(MainStateManager::manager()->isRegistered("Two"));
}

TEST_F(SwitcherTest, ScreenSwitchingItselfAwayFromItsOwnHandlerSurvivesTheHandler) {
    MainStateManager::init(layer.get(), {stateClass<Screen<1>>("One"), stateClass<Screen<2>>("Two")});
    MainStateManager::state("One");
    auto* screen = MainStateManager::manager()->current();
    bool after = false;
    // The flag starts false, so the check after the dispatch also proves that the handler ran on
    // past the switch to its last line.
    screen->addEventListener("go", [&, screen](zt::Event&) {
        MainStateManager::state("Two");
        // The old screen is off the layer but still alive until the dispatch ends.
        after = screen->parent() == nullptr;
    });
    screen->dispatchEventWith("go");
    EXPECT_TRUE(after);
    EXPECT_EQ(MainStateManager::currentStateName(), "Two");
}

TEST(MainStateManagerGuard, CannotBeInstantiated) {
    EXPECT_EQ(messageOf([] { MainStateManager m; }), "Error: Instantiation failed: Use getInstance() instead of new.");
}
