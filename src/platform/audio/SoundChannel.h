#pragma once
// One playing instance of a sound. It plays from a start offset, then repeats
// `loops` more times, each repeat starting again at that offset
// (kForever = 2147483647: without end); it can change volume and be stopped.
// `soundComplete` fires on the main thread (from Audio::pump) when the last
// repeat has ended; a stopped channel never fires it.
//
// Music is one channel at a time, played with `playMusic`: on the mixer it is
// streamed from the sound's file (SDL_mixer's one music stream) instead of
// being held decoded. A new music channel stops the one before it, which then
// ends like a stopped channel (without soundComplete).
#include <SDL_mixer.h>

#include <memory>

#include "platform/util/Signal.h"

namespace zt {

class Sound;

class SoundChannel : public std::enable_shared_from_this<SoundChannel> {
public:
    static constexpr int kForever = 2147483647;

    // Starts `sound` (nullptr gives nullptr). A start offset outside the sound
    // is clamped to it; a volume outside 0..1 is clamped. When no mixer
    // channel is free the channel is returned already ended (traced).
    static std::shared_ptr<SoundChannel> play(std::shared_ptr<Sound> sound, double startMs = 0, int loops = 0,
                                              float volume = 1);
    // Starts `sound` as the music, with the same clamping. A sound without a
    // file plays as `play` would (still as the one music channel). When the
    // file cannot be opened the channel is returned already ended (traced).
    static std::shared_ptr<SoundChannel> playMusic(std::shared_ptr<Sound> sound, double startMs = 0, int loops = 0,
                                                   float volume = 1);

    SoundChannel(std::shared_ptr<Sound> sound, double startMs, int loops, float volume);
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    void stop();
    void setVolume(float volume);
    float volume() const { return _volume; }
    bool isPlaying() const { return _playing; }

    const std::shared_ptr<Sound>& sound() const { return _sound; }
    double startMs() const { return _startMs; }
    int loops() const { return _loops; }
    // Position in the sound, from the application clock (repeats restart at
    // the start offset).
    double positionMs() const;
    // The SDL_mixer channel, or -1 when the clock tracks this channel or it
    // plays on the music stream.
    int mixerChannel() const { return _mixerChannel; }
    // Whether it was started as music; whether it plays on the mixer's music
    // stream now.
    bool isMusic() const { return _music; }
    bool isStreamed() const { return _stream != nullptr; }

    Signal<> soundComplete;

private:
    friend class Audio;
    static std::shared_ptr<SoundChannel> begin(std::shared_ptr<Sound> sound, double startMs, int loops, float volume,
                                               bool music);
    bool start();
    bool startStream();
    void stopStream();
    bool endedByClock(double nowMs) const;
    void finish(bool notify);

    std::shared_ptr<Sound> _sound;
    double _startMs;
    int _loops;
    float _volume;
    bool _playing = false;
    int _mixerChannel = -1;
    bool _music = false;
    Mix_Chunk* _tail = nullptr;      // the samples from the start offset on
    Mix_Music* _stream = nullptr;    // the music stream's reader of the file
    double _startedAtMs = 0;         // application clock at the start
};

}  // namespace zt
