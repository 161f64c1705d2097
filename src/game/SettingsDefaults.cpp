#include "SettingsDefaults.h"

namespace zt::game {

const SettingsTable& settingsDefaults() {
    static const SettingsTable table = {
        // Base address of the game's server, scheme included
        // ("http://127.0.0.1:8080"). Empty: offline, nothing is sent.
        {"server", ""},
        // Scrambles stored values and player ids on the wire. Never change it:
        // existing databases and the server's records depend on it.
        {"scramblerKey", "mirvak417"},
        // The social network's application identifier.
        {"socialAppId", "zentorra-example-app"},
        // Leaderboard of the total score, on iOS and on other platforms.
        {"leaderboardIdIos", "example.zentorra.totalscore"},
        {"leaderboardIdOther", "zentorra_total_score"},
        // Shown in the about panel.
        {"supportAddress", "support@zentorra.example"},
        // Links used in posts about the player's rank and results.
        {"shareLink", "http://www.zentorra.example/play"},
        {"siteLink", "http://www.zentorra.example"},
        {"sharePictureLink", "http://www.zentorra.example/sharingImages/fbImg1.jpg"},
        // The display name carried in the payload of the game's reminders.
        {"notificationDisplayName", "Zentorra"},
        // The social-network stand-in: "none" (not supported) or "dev" (the
        // development backend, answered by the development server).
        {"socialBackend", "none"},
        // The person the development backend logs in as.
        {"devIdentity", "100001"},
        // How the development backend ends things:
        // login: "loggedIn", "failed" or "cancelled";
        {"devLoginOutcome", "loggedIn"},
        // feed and app-request dialogs: "finished", "failed" or "cancelled";
        {"devDialogOutcome", "finished"},
        // photo posts: "answered" or "failed";
        {"devPhotoPostOutcome", "answered"},
        // the microblog share sheet: "finished", "failed" or "cancelled".
        {"devMicroblogOutcome", "finished"},
        // The answer of the native yes/no dialog where none can be shown
        // (headless runs): "yes" or "no".
        {"headlessDialogAnswer", "no"},
        // Development: a whole number seeds the question draws and the answer
        // shuffles, so scripted plays meet the same game; empty: random.
        {"randomSeed", ""},
    };
    return table;
}

namespace {
std::string quoted(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}
}  // namespace

std::string settingsDefaultsJson() {
    std::string out = "{\n";
    const auto& t = settingsDefaults();
    for (std::size_t i = 0; i < t.size(); ++i) {
        out += "  " + quoted(t[i].first) + ": " + quoted(t[i].second);
        out += i + 1 < t.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

}  // namespace zt::game
