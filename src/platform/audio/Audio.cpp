#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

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

void onChannelFinished(int channel) { Audio::channelFinished(channel); }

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
    if (s.output == Output::MIXER) {
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        if (s.initedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.initedSdlAudio = false;
    {
        std::lock_guard lock(s.mutex);
        s.finished.clear();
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

void Audio::pump() {
    auto& s = state();
    std::vector<int> notices;
    {
        std::lock_guard lock(s.mutex);
        notices.swap(s.finished);
    }
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (int channel : notices) {
        SoundChannel* owner = s.owners[channel];
        for (auto& c : s.channels)
            if (c.get() == owner && c->_playing) ended.push_back(c);
    }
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
    Mix_Chunk* chunk = _sound->chunk();
    if (s.output == Audio::Output::MIXER && chunk) {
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
        if (ch < kMixerChannels) Mix_Volume(ch, int(_volume * MIX_MAX_VOLUME + 0.5f));  // before the first sample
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
    // A failing listener must not keep the other channels from ending.
    if (notify) callGuarded([this] { soundComplete.emit(); });
}

void SoundChannel::setVolume(float volume) {
    _volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    if (_playing && _mixerChannel >= 0 && state().owners[_mixerChannel] == this)
        Mix_Volume(_mixerChannel, int(_volume * MIX_MAX_VOLUME + 0.5f));
}

std::shared_ptr<SoundChannel> SoundChannel::play(std::shared_ptr<Sound> sound, double startMs, int loops,
                                                 float volume) {
    if (!sound) {
        ZT_TRACE("SoundChannel.play", "no sound");
        return nullptr;
    }
    if (state().output == Audio::Output::NONE) Audio::init();
    auto channel = std::make_shared<SoundChannel>(std::move(sound), startMs, loops, volume);
    channel->_playing = channel->start();
    if (channel->_playing) Audio::track(channel);
    Audio::played().emit(PlayRecord{channel->_sound->name(), channel->_startMs, channel->_loops, channel->_volume,
                                    channel->_mixerChannel});
    return channel;
}

}  // namespace zt
