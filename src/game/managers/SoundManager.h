#pragma once
// The game's one sound service: one music bed at a time (paused on
// deactivation, resumed on activation, replaced, muted) and any number of
// fire-and-forget effects. Sounds are the asset manager's, by name. The bed
// plays as the audio layer's music, streamed from its file. The mute flags
// last for the run only.
#include <memory>
#include <random>
#include <string>

namespace zt {
class AssetManager;
class Sound;
class SoundChannel;
}  // namespace zt

namespace zt::game {

class SoundManager {
public:
    SoundManager() = delete;

    static constexpr float MAX_VOL = 0.7f;
    // A bed with this many repeats never ends on its own.
    static constexpr int FOREVER = 2147483647;

    static inline bool isMusicMuted = false;
    static inline bool isSFXMuted = false;

    // Makes the named sound the bed. The same bed asked for again goes on
    // unchanged (a paused one stays paused until the next resume). A name
    // that is not loaded changes nothing (traced).
    static void playMainMusicBed(const std::string& soundName, double startTime = 0, int loops = 0);
    static void playMenuLoop();
    static void stopMainMusicBed();
    // Stops the channel but keeps the bed; the application's deactivation.
    static void pauseMainMusicBed();
    // Plays the bed again from its remembered start; the activation.
    static void resumeMainMusicBed();
    static void toggleMusicMute();
    static void toggleSFXMute();

    // Plays an effect once (plus `loops` repeats); nothing holds its channel.
    static void playSFX(const std::string& soundName, double startTime = 0, int loops = 0);
    static void playCrowdWin();   // "crowd_win_1" to "crowd_win_5"
    static void playCrowdLose();  // "crowd_lose_1" to "crowd_lose_3"

    // The sounds come from here; by default the start-up's asset manager.
    static void setAssets(zt::AssetManager* assets) { _assets = assets; }
    // Seeds the crowd picks (tests).
    static void seed(unsigned value) { _random.seed(value); }
    // The bed's name ("" when none) and whether its channel plays.
    static std::string bedName();
    static bool isBedPlaying();
    // Back to the start state, without a bed (tests).
    static void reset();

private:
    static std::shared_ptr<zt::Sound> find(const std::string& name, const char* where);
    static float musicVolume() { return isMusicMuted ? 0.f : MAX_VOL; }
    static void startBed();

    static inline zt::AssetManager* _assets = nullptr;
    static inline std::shared_ptr<zt::Sound> _bed;
    static inline std::shared_ptr<zt::SoundChannel> _bedChannel;
    static inline double _startTime = 0;
    static inline int _loops = 0;
    static inline float _volume = MAX_VOL;
    static inline std::mt19937 _random{std::random_device{}()};
};

}  // namespace zt::game
