/*
 * Loads sounds and works out their length, which a channel needs to end on time when no mixer
 * reports it. fromFile opens the output on first use, then keeps only the path of a long file,
 * decodes a short one into a chunk, or, without a mixer, merely measures the file. Playing is
 * passed on to SoundChannel, and samples() decodes a long sound later if an effect needs its
 * chunk.
 */
#include "platform/audio/Sound.h"

#include <SDL.h>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundChannel.h"
#include "platform/util/Log.h"

namespace zt {

namespace {

// Mix_LoadWAV converts samples to the open device's format, so the device's spec is the one to
// divide by. For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 176400 bytes are 44100 frames,
// or 1000 ms.
double chunkLengthMs(const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0) return 0;
    double frameBytes = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
    return frameBytes > 0 ? chunk->alen / frameBytes * 1000.0 / freq : 0;
}

// Length of a WAV file without an open mixer (the silent output).
double wavLengthMs(const std::filesystem::path& path) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &wav, &buf, &len)) return -1;
    // SDL_LoadWAV does not convert, so this spec is the file's own. Unlike the -1 above, a 0
    // result still counts as loaded.
    double frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8.0 * wav.channels;
    SDL_FreeWAV(buf);
    return frameBytes > 0 && wav.freq > 0 ? len / frameBytes * 1000.0 / wav.freq : 0;
}

// Length of a file as the mixer's music stream reads it, without decoding
// it; -1 when the stream cannot tell.
double streamLengthMs(const std::filesystem::path& path) {
    Mix_Music* music = Mix_LoadMUS(path.string().c_str());
    if (!music) return -1;
    double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    // An unknown length becomes -1, which fails the length test in fromFile, so such a file is
    // decoded whole.
    return seconds > 0 ? seconds * 1000.0 : -1;
}

}  // namespace

// Takes ownership of the chunk, which the destructor frees.
Sound::Sound(std::string name, Mix_Chunk* chunk, double lengthMs, std::filesystem::path file)
    : _name(std::move(name)), _chunk(chunk), _lengthMs(lengthMs < 0 ? 0 : lengthMs), _file(std::move(file)) {}

Sound::~Sound() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

std::shared_ptr<Sound> Sound::fromFile(const std::filesystem::path& path) {
    std::string name = path.stem().string();
    if (Audio::output() == Audio::Output::NONE) Audio::init();
    if (Audio::output() == Audio::Output::MIXER) {
        // Long music stays in its file: decoded whole it would take about
        // 10 MiB a minute.
        double streamed = streamLengthMs(path);
        if (streamed > kDecodedUpToMs) return std::make_shared<Sound>(name, nullptr, streamed, path);
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        if (!chunk) {
            ZT_TRACE("Sound.fromFile", "cannot decode ", path.string(), ": ", Mix_GetError());
            return nullptr;
        }
        return std::make_shared<Sound>(name, chunk, chunkLengthMs(chunk), path);
    }
    // Silent output: no samples, but a length where the format tells it.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ZT_TRACE("Sound.fromFile", "no such file ", path.string());
        return nullptr;
    }
    // Other formats get length 0, so a clock-tracked channel that does not loop for ever is due to
    // end at the first check.
    double length = path.extension() == ".wav" ? wavLengthMs(path) : 0;
    if (length < 0) {
        ZT_TRACE("Sound.fromFile", "cannot decode ", path.string(), ": ", SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Sound>(name, nullptr, length, path);
}

std::shared_ptr<Sound> Sound::silent(std::string name, double lengthMs) {
    return std::make_shared<Sound>(std::move(name), nullptr, lengthMs);
}

// shared_from_this needs the sound to be owned by a shared_ptr already, as fromFile and silent
// ensure.
std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, float volume) {
    return SoundChannel::play(shared_from_this(), startMs, loops, volume);
}

std::shared_ptr<SoundChannel> Sound::playMusic(double startMs, int loops, float volume) {
    return SoundChannel::playMusic(shared_from_this(), startMs, loops, volume);
}

Mix_Chunk* Sound::samples() {
    // The sound keeps ownership of the result. _decodeFailed stops a broken file from being read
    // again at every play.
    if (_chunk || _file.empty() || _decodeFailed || Audio::output() != Audio::Output::MIXER) return _chunk;
    ZT_TRACE("Sound.play", "decoding the long sound '", _name, "' whole to play it as an effect");
    _chunk = Mix_LoadWAV(_file.string().c_str());
    if (!_chunk) {
        ZT_TRACE("Sound.play", "cannot decode ", _file.string(), ": ", Mix_GetError());
        _decodeFailed = true;
    }
    return _chunk;
}

}  // namespace zt
