#pragma once
// The sound output: SDL_mixer when an audio device opens, otherwise a silent
// output that still keeps every channel and ends it by the application clock,
// so the game behaves the same with or without a sound card.
//
// SDL_mixer reports a finished channel or music stream on its audio thread.
// That notice is only queued there (under a mutex) and delivered on the main
// thread by `pump()`, which the frame loop calls once a frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/util/Signal.h"

namespace zt {

class SoundChannel;

// One play request, as the output saw it (tests and traces look at these).
struct PlayRecord {
    std::string sound;   // the sound's name
    double startMs = 0;  // start offset after clamping
    int loops = 0;       // repeats after the first play (SoundChannel::kForever: no end)
    float volume = 1;
    int mixerChannel = -1;  // -1: on the music stream, or tracked by the clock (silent output or no samples)
    bool music = false;     // started as the music (one at a time)
    bool streamed = false;  // read from its file by the mixer's music stream
};

class Audio {
public:
    enum class Output { NONE, MIXER, SILENT };

    // Opens the mixer (idempotent). When the device cannot be opened the
    // output becomes SILENT (traced); returns true when the mixer is open.
    static bool init();
    // Uses the silent output even when a device exists.
    static void initSilent();
    // Stops every channel and closes the device.
    static void shutdown();
    static Output output();

    // Once a frame, on the main thread: ends channels whose sound finished
    // (mixer notices, or the clock for tracked channels), restarting nothing;
    // emits their soundComplete.
    static void pump();

    // Every play request (channels that could not start included).
    static Signal<const PlayRecord&>& played();
    // Channels currently playing.
    static std::vector<std::shared_ptr<SoundChannel>> playing();

    // SDL_mixer's channel-finished callback; may run on any thread.
    static void channelFinished(int mixerChannel);
    // SDL_mixer's music-finished callback; may run on any thread. A stream
    // that repeats from a start offset is started again here, without a gap.
    static void musicFinished();

private:
    friend class SoundChannel;
    static void track(const std::shared_ptr<SoundChannel>& channel);
    static void untrack(const SoundChannel* channel);
};

}  // namespace zt
