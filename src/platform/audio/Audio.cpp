#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/app/Clock.h"
#include "platform/app/Errors.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/util/Log.h"

namespace zt {

namespace {

constexpr int kMixerChannels = 32;

struct State {
    Audio::Output output = Audio::Output::NONE;
    bool initedSdlAudio = false;
    std::vector<std::shared_ptr<SoundChannel>> channels;
    Signal<const PlayRecord&> played;
    // Finished notices from the audio thread (mixer channel numbers).
    std::mutex mutex;
    std::vector<int> finished;
    // Which of our channels holds each mixer channel. Main thread only. A
    // mixer channel stays taken until its finished notice has been handled,
    // so a late notice can never end a newer sound on the same channel.
    SoundChannel* owners[kMixerChannels] = {};
    // The music channel (at most one). Main thread only.
    SoundChannel* music = nullptr;
    // Shared with the music-finished callback, under `mutex`: the stream to
    // start again at `restartSeconds` while repeats are left (kForever: no
    // end), and whether the stream has ended.
    Mix_Music* restart = nullptr;
    double restartSeconds = 0;
    int restartsLeft = 0;
    bool musicEnded = false;
};

State& state() {
    static State s;
    return s;
}

// Halts a mixer channel and drops the notice the halt itself queued (and any
// earlier one), so nothing stale is left for that channel.
void haltQuietly(int channel) {
    Mix_HaltChannel(channel);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.finished, channel);
}

// Halts the music stream and drops the notice the halt itself queued (and
// any earlier one). Never called with `mutex` held: the halt runs the
// music-finished callback, which takes it.
void haltMusicQuietly() {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.restart = nullptr;
    }
    Mix_HaltMusic();
    std::lock_guard lock(s.mutex);
    s.musicEnded = false;
}

int mixerVolume(float volume) { return int(volume * MIX_MAX_VOLUME + 0.5f); }

void onChannelFinished(int channel) { Audio::channelFinished(channel); }
void onMusicFinished() { Audio::musicFinished(); }

}  // namespace

bool Audio::init() {
    auto& s = state();
    if (s.output != Output::NONE) return s.output == Output::MIXER;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ZT_TRACE("Audio.init", "no audio device (", SDL_GetError(), "), sounds stay silent");
            s.output = Output::SILENT;
            return false;
        }
        s.initedSdlAudio = true;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) ZT_TRACE("Audio.init", "no OGG decoder: ", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        ZT_TRACE("Audio.init", "mixer did not open (", Mix_GetError(), "), sounds stay silent");
        Mix_Quit();
        if (s.initedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.initedSdlAudio = false;
        s.output = Output::SILENT;
        return false;
    }
    Mix_AllocateChannels(kMixerChannels);
    Mix_ChannelFinished(&onChannelFinished);
    Mix_HookMusicFinished(&onMusicFinished);
    s.output = Output::MIXER;
    return true;
}

void Audio::initSilent() {
    shutdown();
    state().output = Output::SILENT;
}

void Audio::shutdown() {
    auto& s = state();
    auto channels = s.channels;
    for (auto& c : channels) c->stop();
    s.channels.clear();
    s.music = nullptr;
    if (s.output == Output::MIXER) {
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        if (s.initedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.initedSdlAudio = false;
    {
        std::lock_guard lock(s.mutex);
        s.finished.clear();
        s.restart = nullptr;
        s.musicEnded = false;
    }
    s.output = Output::NONE;
}

Audio::Output Audio::output() { return state().output; }

Signal<const PlayRecord&>& Audio::played() { return state().played; }

std::vector<std::shared_ptr<SoundChannel>> Audio::playing() { return state().channels; }

void Audio::channelFinished(int mixerChannel) {
    auto& s = state();
    if (mixerChannel < 0 || mixerChannel >= kMixerChannels) return;
    std::lock_guard lock(s.mutex);
    s.finished.push_back(mixerChannel);
}

void Audio::musicFinished() {
    auto& s = state();
    Mix_Music* again = nullptr;
    double at = 0;
    {
        std::lock_guard lock(s.mutex);
        if (s.restart && s.restartsLeft > 0) {
            if (s.restartsLeft != SoundChannel::kForever) --s.restartsLeft;
            again = s.restart;
            at = s.restartSeconds;
        } else {
            s.musicEnded = true;
        }
    }
    // Starting music from this callback is allowed; it goes on in the same mix.
    if (again && Mix_FadeInMusicPos(again, 1, 0, at) != 0) {
        std::lock_guard lock(s.mutex);
        s.musicEnded = true;
    }
}

void Audio::pump() {
    auto& s = state();
    std::vector<int> notices;
    bool musicEnded = false;
    {
        std::lock_guard lock(s.mutex);
        notices.swap(s.finished);
        musicEnded = std::exchange(s.musicEnded, false);
    }
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (int channel : notices) {
        SoundChannel* owner = s.owners[channel];
        for (auto& c : s.channels)
            if (c.get() == owner && c->_playing) ended.push_back(c);
    }
    if (musicEnded)
        for (auto& c : s.channels)
            if (c.get() == s.music && c->_stream && c->_playing) ended.push_back(c);
    double now = clocks().appMs();
    for (auto& c : s.channels)
        if (c->_playing && c->endedByClock(now)) ended.push_back(c);
    for (auto& c : ended)
        if (c->_playing) c->finish(true);
}

void Audio::track(const std::shared_ptr<SoundChannel>& channel) { state().channels.push_back(channel); }

void Audio::untrack(const SoundChannel* channel) {
    std::erase_if(state().channels, [&](const auto& c) { return c.get() == channel; });
}

// --- SoundChannel's mixer side lives here, next to the channel table it shares. ---

bool SoundChannel::start() {
    auto& s = state();
    _startedAtMs = clocks().appMs();
    if (_music && s.output == Audio::Output::MIXER && !_sound->file().empty()) return startStream();
    Mix_Chunk* chunk = s.output == Audio::Output::MIXER ? _sound->samples() : nullptr;
    if (chunk) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        Uint32 frameBytes = Uint32(SDL_AUDIO_BITSIZE(format) / 8 * std::max(1, channels));
        Uint32 frames = Uint32(_startMs * freq / 1000.0);
        Uint32 offset = std::min(frames * frameBytes, chunk->alen / frameBytes * frameBytes);
        Mix_Chunk* use = chunk;
        if (offset > 0) {
            if (offset >= chunk->alen) return true;  // nothing left to play: ended by the clock
            _tail = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
            if (!_tail) {
                ZT_TRACE("SoundChannel.play", "cannot start '", _sound->name(), "' at ", _startMs, " ms");
                return false;
            }
            use = _tail;
        }
        int ch = 0;
        while (ch < kMixerChannels && (s.owners[ch] || Mix_Playing(ch))) ++ch;
        if (ch < kMixerChannels) Mix_Volume(ch, mixerVolume(_volume));  // before the first sample
        if (ch < kMixerChannels && Mix_PlayChannel(ch, use, _loops == kForever ? -1 : _loops) == ch) {
            _mixerChannel = ch;
            s.owners[ch] = this;
        }
        if (_mixerChannel < 0) {
            ZT_TRACE("SoundChannel.play", "no free channel for '", _sound->name(), "'");
            if (_tail) Mix_FreeChunk(_tail);
            _tail = nullptr;
            return false;
        }
    }
    return true;
}

bool SoundChannel::startStream() {
    auto& s = state();
    if (_sound->lengthMs() > 0 && _startMs >= _sound->lengthMs()) return true;  // nothing left: ended by the clock
    _stream = Mix_LoadMUS(_sound->file().string().c_str());
    if (!_stream) {
        ZT_TRACE("SoundChannel.playMusic", "cannot open '", _sound->name(), "': ", Mix_GetError());
        return false;
    }
    haltMusicQuietly();  // nothing else streams (its channel has already ended)
    // From the start, the stream repeats by itself without a gap; from an
    // offset, the finished callback starts each repeat again at the offset.
    bool fromOffset = _startMs > 0;
    {
        std::lock_guard lock(s.mutex);
        s.restart = fromOffset ? _stream : nullptr;
        s.restartSeconds = _startMs / 1000.0;
        s.restartsLeft = _loops;
    }
    int plays = fromOffset ? 1 : _loops == kForever ? -1 : _loops + 1;
    Mix_VolumeMusic(mixerVolume(_volume));  // before the first sample
    if (Mix_FadeInMusicPos(_stream, plays, 0, _startMs / 1000.0) != 0) {
        ZT_TRACE("SoundChannel.playMusic", "cannot start '", _sound->name(), "' at ", _startMs, " ms: ",
                 Mix_GetError());
        stopStream();
        return false;
    }
    return true;
}

void SoundChannel::stopStream() {
    if (!_stream) return;
    if (state().output == Audio::Output::MIXER) haltMusicQuietly();
    Mix_FreeMusic(_stream);
    _stream = nullptr;
}

void SoundChannel::stop() {
    if (_playing) finish(false);
}

void SoundChannel::finish(bool notify) {
    auto& s = state();
    auto self = shared_from_this();
    _playing = false;
    Audio::untrack(this);
    if (_mixerChannel >= 0 && s.owners[_mixerChannel] == this) {
        if (s.output == Audio::Output::MIXER) haltQuietly(_mixerChannel);
        s.owners[_mixerChannel] = nullptr;
    }
    if (_tail) {
        Mix_FreeChunk(_tail);  // halts the channel too if it still plays the tail
        _tail = nullptr;
    }
    if (s.music == this) s.music = nullptr;
    stopStream();
    // A failing listener must not keep the other channels from ending.
    if (notify) callGuarded([this] { soundComplete.emit(); });
}

void SoundChannel::setVolume(float volume) {
    _volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    if (_playing && _mixerChannel >= 0 && state().owners[_mixerChannel] == this)
        Mix_Volume(_mixerChannel, mixerVolume(_volume));
    if (_playing && _stream) Mix_VolumeMusic(mixerVolume(_volume));
}

std::shared_ptr<SoundChannel> SoundChannel::play(std::shared_ptr<Sound> sound, double startMs, int loops,
                                                 float volume) {
    return begin(std::move(sound), startMs, loops, volume, false);
}

std::shared_ptr<SoundChannel> SoundChannel::playMusic(std::shared_ptr<Sound> sound, double startMs, int loops,
                                                      float volume) {
    return begin(std::move(sound), startMs, loops, volume, true);
}

std::shared_ptr<SoundChannel> SoundChannel::begin(std::shared_ptr<Sound> sound, double startMs, int loops,
                                                  float volume, bool music) {
    if (!sound) {
        ZT_TRACE(music ? "SoundChannel.playMusic" : "SoundChannel.play", "no sound");
        return nullptr;
    }
    auto& s = state();
    if (s.output == Audio::Output::NONE) Audio::init();
    auto channel = std::make_shared<SoundChannel>(std::move(sound), startMs, loops, volume);
    channel->_music = music;
    if (music && s.music) {
        ZT_TRACE("SoundChannel.playMusic", "'", channel->_sound->name(), "' replaces the music '",
                 s.music->_sound->name(), "'");
        s.music->stop();
    }
    channel->_playing = channel->start();
    if (channel->_playing) {
        Audio::track(channel);
        if (music) s.music = channel.get();
    }
    Audio::played().emit(PlayRecord{channel->_sound->name(), channel->_startMs, channel->_loops, channel->_volume,
                                    channel->_mixerChannel, music, channel->_stream != nullptr});
    return channel;
}

}  // namespace zt
