#pragma once
// What the whole game shares without passing it around: the fixed settings
// (server addresses, database paths, the reference screen, rewards, limits,
// the first screen) and the run-time values the start-up measures once (stage
// size, scale factors, the platform flag, the asset manager, the folders).
#include <filesystem>
#include <string>
#include <string_view>

namespace zt {
class AssetManager;
class Settings;
}  // namespace zt

namespace zt::game {

class G {
public:
    G() = delete;

    // Server addresses: the "server" setting (scheme and host) + a path.
    // Empty setting: offline, every address is just its path and fails.
    static inline std::string SERVER_BASE;
    static inline std::string GET_ALL_THEMES_URL;
    static inline std::string GET_ALL_QUESTIONS_URL;
    static inline std::string GET_ALL_NEW_QUESTIONS_URL;
    static inline std::string GET_ALL_SURVEY_QUESTIONS_URL;
    static inline std::string SUBMIT_SURVEY_ANSWER_URL;
    static inline std::string MULTIPLAYER_API;
    static inline std::string SUBMIT_FB_DATA;
    static inline std::string GET_FRIEND_DATA;

    static constexpr double ORIGINAL_DPI = 163;
    static constexpr double ORIGINAL_WIDTH = 480;
    static constexpr double ORIGINAL_HEIGHT = 320;

    // Under the storage directory.
    static inline const std::string DB_MAIN = "db/main.db";
    static inline const std::string DB_USER = "db/user.db";
    // Under the packaged asset tree.
    static inline const std::string DB_PACKAGED = "db/main.db";

    static inline std::string FACEBOOK_APP_ID;  // a setting
    static constexpr int FACEBOOK_SHARE_BONUS_COINS = 15;
    static constexpr int TWITTER_SHARE_BONUS_COINS = 15;
    static constexpr int MAX_OTHER_ANSWERS = 9;
    static constexpr int REVEAL_ANSWER_MAX_COST = 100;
    static constexpr int GIFT_TIME_IN_MINUTES = 720;
    static constexpr int GIFT_REWARD_COINS = 50;
    static constexpr int SURVEY_TIME_IN_MINUTES = 180;
    static constexpr int SURVEY_REWARD_COINS = 30;
    static constexpr int NUM_ONLINE_QUESTIONS = 5;
    static constexpr double GIFT_TIME_MS = GIFT_TIME_IN_MINUTES * 60.0 * 1000.0;
    static constexpr double SURVEY_TIME_MS = SURVEY_TIME_IN_MINUTES * 60.0 * 1000.0;
    // The first screen after loading; the start-up maps the name to its class.
    static inline std::string JUMP_IN_CLASS = "MainMenu";
    // The packaged font every text that names it uses.
    static inline const std::string MyriadProBold = "MyriadPro-Bold";

    // Run-time values, written by the start-up.
    static inline double stageWidth = 0;
    static inline double stageHeight = 0;
    static inline double scaleFactor = 1;
    static inline double scaleFactorDPI = 1;
    static inline int scaleFactorDPIRounded = 1;
    static inline bool iOS = false;
    static inline zt::AssetManager* assets = nullptr;  // the asset manager, set by the start-up
    static inline std::filesystem::path storageDir;  // the --data-dir
    static inline std::filesystem::path assetsDir;   // the packaged asset tree

    // Reads the server address, the scrambler key and the app id from the
    // settings store.
    static void init(const zt::Settings& settings);
    // Sets every server address from one base address.
    static void setServer(std::string_view base);
    // The stage size and the scale factors for a screen: the layout scale is
    // the smaller of W/480 and H/320 on every screen; the density factor is
    // dpi/163 raised to 1; the texture scale is 2 above 2, else the density
    // factor rounded with halves going up.
    static void setScreen(double width, double height, double dpi);

    static std::filesystem::path userDbPath() { return storageDir / DB_USER; }
    static std::filesystem::path mainDbPath() { return storageDir / DB_MAIN; }
    static std::filesystem::path packagedDbPath() { return assetsDir / DB_PACKAGED; }
};

}  // namespace zt::game
