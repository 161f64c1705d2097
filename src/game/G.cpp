/*
 * Fills the game's shared static values in two independent steps: init copies the settings and has
 * setServer rebuild the server addresses, while setScreen derives the scale factors from the
 * screen's size and density. Code that reads an address before init gets an empty string.
 */
#include "G.h"

#include <algorithm>
#include <cmath>


#include "platform/app/Settings.h"
#include "platform/util/Log.h"
#include "utils/Encode.h"
#include "utils/Numbers.h"
#include "utils/RandomDraw.h"

namespace zt::game {

void G::setServer(std::string_view base) {
    std::string b(base);
    while (!b.empty() && b.back() == '/') b.pop_back();
    SERVER_BASE = b;
    const std::string live = b + "/appScripts/live/";
    GET_ALL_THEMES_URL = live + "getThemes.php";
    GET_ALL_QUESTIONS_URL = live + "getAllQuestions.php";
    GET_ALL_NEW_QUESTIONS_URL = live + "getAllNewQuestions.php";
    GET_ALL_SURVEY_QUESTIONS_URL = live + "getAllSurveyQuestions.php";
    SUBMIT_SURVEY_ANSWER_URL = live + "submitSurveyAnswer.php";
    MULTIPLAYER_API = live + "multiplayer/api.php";
    SUBMIT_FB_DATA = live + "submitFriendData.php";
    GET_FRIEND_DATA = live + "getFriendData.php";
}

void G::init(const zt::Settings& settings) {
    setServer(settings.get("server"));
    // Tests the stripped base, so a setting made only of slashes also counts as offline.
    if (SERVER_BASE.empty())
        ZT_TRACE("G.init", "no server set: the game is offline and plays its packaged content"
                           " (--server URL connects it)");
    Encode::setKey(settings.get("scramblerKey"));
    FACEBOOK_APP_ID = settings.get("socialAppId");
    // Development: a seed makes the question draws, the survey's draws and
    // the answer shuffles repeat run after run, so a scripted play meets the
    // same game.
    if (auto seed = Numbers::parse(settings.get("randomSeed")); seed && !settings.get("randomSeed").empty()) {
        RandomDraw::seedAll(static_cast<unsigned>(*seed));
    }
}

void G::setScreen(double width, double height, double dpi) {
    stageWidth = width;
    stageHeight = height;
    // The smaller ratio keeps the whole 480x320 layout on screen: 1024x768 gives min(2.13, 2.4) =
    // 2.13.
    scaleFactor = std::min(width / ORIGINAL_WIDTH, height / ORIGINAL_HEIGHT);
    scaleFactorDPI = std::max(1.0, dpi / ORIGINAL_DPI);
    // Yields only 1 or 2: 240 dpi is 1.47 and gives 1, 264 dpi is 1.62 and gives 2.
    scaleFactorDPIRounded = scaleFactorDPI > 2 ? 2 : static_cast<int>(std::floor(scaleFactorDPI + 0.5));
}

}  // namespace zt::game
