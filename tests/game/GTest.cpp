/*
 * Checks the global settings in G: the server addresses built from a base address, the scale
 * factors worked out from a screen, and what G::init takes from a Settings object. These values
 * are static and outlive a test, so a test first sets what it reads. Those that change the server
 * or the random seed put a neutral value back at their end.
 */
#include <gtest/gtest.h>

#include "G.h"

namespace zt::game {
namespace {

TEST(GlobalSettingsTest, EveryServerAddressIsTheBaseAddressAndItsPath) {
    G::setServer("http://127.0.0.1:8123");
    EXPECT_EQ(G::GET_ALL_THEMES_URL, "http://127.0.0.1:8123/appScripts/live/getThemes.php");
    EXPECT_EQ(G::GET_ALL_QUESTIONS_URL, "http://127.0.0.1:8123/appScripts/live/getAllQuestions.php");
    EXPECT_EQ(G::GET_ALL_NEW_QUESTIONS_URL, "http://127.0.0.1:8123/appScripts/live/getAllNewQuestions.php");
    EXPECT_EQ(G::GET_ALL_SURVEY_QUESTIONS_URL, "http://127.0.0.1:8123/appScripts/live/getAllSurveyQuestions.php");
    EXPECT_EQ(G::SUBMIT_SURVEY_ANSWER_URL, "http://127.0.0.1:8123/appScripts/live/submitSurveyAnswer.php");
    EXPECT_EQ(G::MULTIPLAYER_API, "http://127.0.0.1:8123/appScripts/live/multiplayer/api.php");
    EXPECT_EQ(G::SUBMIT_FB_DATA, "http://127.0.0.1:8123/appScripts/live/submitFriendData.php");
    EXPECT_EQ(G::GET_FRIEND_DATA, "http://127.0.0.1:8123/appScripts/live/getFriendData.php");
    // A base address that ends in a slash must not give a double slash before the path.
    G::setServer("http://example.test/");
    EXPECT_EQ(G::MULTIPLAYER_API, "http://example.test/appScripts/live/multiplayer/api.php");
    // With an empty base only the path is left, which also leaves no server set for later tests.
    G::setServer("");
    EXPECT_EQ(G::GET_ALL_THEMES_URL, "/appScripts/live/getThemes.php");
}

TEST(GlobalSettingsTest, ScaleFactorsFollowTheScreen) {
    struct Case {
        double w, h, dpi;
        double scale, dpiFactor;
        int textureScale;
    } cases[] = {
        {480, 320, 163, 1, 1, 1},
        {960, 640, 163, 2, 1, 1},  // the layout follows the size on 163-dpi screens too
        {960, 640, 326, 2, 2, 2},
        {800, 600, 132, 800.0 / 480, 1, 1},
        {480, 320, 163 * 1.49, 1, 1.49, 1},
        {480, 320, 163 * 1.5, 1, 1.5, 2},
        {480, 320, 163 * 2.6, 1, 2.6, 2},
    };
    // For 800x600 the layout scale is 800/480 = 1.67, not 600/320 = 1.875. The density factor is
    // dpi/163 but not below 1, so 132 dpi gives 1. The texture scale rounds that factor and stops
    // at 2: 1.49 gives 1, 1.5 gives 2 and 2.6 still gives 2.
    for (auto& c : cases) {
        G::setScreen(c.w, c.h, c.dpi);
        EXPECT_DOUBLE_EQ(G::scaleFactor, c.scale) << c.w << "x" << c.h << "@" << c.dpi;
        EXPECT_DOUBLE_EQ(G::scaleFactorDPI, c.dpiFactor) << c.dpi;
        EXPECT_EQ(G::scaleFactorDPIRounded, c.textureScale) << c.dpi;
        EXPECT_EQ(G::stageWidth, c.w);
    }
}

}  // namespace
}  // namespace zt::game

#include "SettingsDefaults.h"
#include "platform/app/Settings.h"
#include "utils/Encode.h"

namespace zt::game {
namespace {

TEST(GlobalSettingsTest, InitReadsTheServerAndTheScramblerKeyFromTheSettings) {
    zt::Settings settings(settingsDefaults());
    G::init(settings);
    EXPECT_EQ(G::GET_ALL_QUESTIONS_URL, "/appScripts/live/getAllQuestions.php") << "no server by default: offline";
    // Existing player databases and the servers' copies of ids depend on it.
    EXPECT_EQ(Encode::KEY(), "mirvak417");
    settings.set("server", "http://127.0.0.1:8123");
    // A changed setting reaches the addresses only through another init, which has to replace the
    // values of the first.
    G::init(settings);
    EXPECT_EQ(G::GET_ALL_QUESTIONS_URL, "http://127.0.0.1:8123/appScripts/live/getAllQuestions.php");
    G::setServer("");
}

}  // namespace
}  // namespace zt::game

#include <random>

#include "utils/RandomDraw.h"

namespace zt::game {
namespace {

TEST(GlobalSettingsTest, ARandomSeedMakesEveryDrawOfTheGameRepeat) {
    // The question draw, the survey's draw and the answer shuffle each give
    // the same numbers after the same seed, so a scripted play repeats.
    auto draws = [] {
        // Takes 24 numbers, eight rounds over the three sources in a fixed order, so a source left
        // unseeded would show up in the comparison.
        std::vector<std::size_t> out;
        for (int i = 0; i < 8; ++i)
            for (RandomDraw* d : {&RandomDraw::questions(), &RandomDraw::surveyQuestions(), &RandomDraw::shuffles()})
                out.push_back((*d)(1000));
        return out;
    };
    zt::Settings settings(settingsDefaults());
    settings.set("randomSeed", "42");
    G::init(settings);
    const auto first = draws();
    // The sources have moved on by eight draws each; only a reseed by this second init makes them
    // start over.
    G::init(settings);
    EXPECT_EQ(draws(), first);
    settings.set("randomSeed", "43");
    G::init(settings);
    EXPECT_NE(draws(), first);
    // Back to a seed from the device for the tests after this one.
    RandomDraw::seedAll(std::random_device{}());
}

}  // namespace
}  // namespace zt::game
