#pragma once
// A loaded sound with its length. A short sound is decoded whole into an
// SDL_mixer chunk at load; a long one (music) keeps only its file, which the
// mixer's music stream reads as it plays, and is decoded whole only if it is
// ever played as an effect. A sound without samples (the silent output, or
// made by `silent`) still has a length, so its channels end on time.
#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zt {

class SoundChannel;

class Sound : public std::enable_shared_from_this<Sound> {
public:
    // Files longer than this are not decoded at load.
    static constexpr double kDecodedUpToMs = 10000;

    // Reads a .wav or .ogg file; nullptr with a trace line when it can't.
    static std::shared_ptr<Sound> fromFile(const std::filesystem::path& path);
    // A sound of the given length without samples.
    static std::shared_ptr<Sound> silent(std::string name, double lengthMs);

    Sound(std::string name, Mix_Chunk* chunk, double lengthMs, std::filesystem::path file = {});
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& name() const { return _name; }
    double lengthMs() const { return _lengthMs; }
    // The decoded samples; nullptr for a long sound not played as an effect yet.
    Mix_Chunk* chunk() const { return _chunk; }
    // The file the sound came from (empty when made in memory).
    const std::filesystem::path& file() const { return _file; }

    // Shorthand for SoundChannel::play(this sound, ...).
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, float volume = 1);
    // Shorthand for SoundChannel::playMusic(this sound, ...).
    std::shared_ptr<SoundChannel> playMusic(double startMs = 0, int loops = 0, float volume = 1);

private:
    friend class SoundChannel;
    // The chunk for an effect: a long sound is decoded whole the first time.
    Mix_Chunk* samples();

    std::string _name;
    Mix_Chunk* _chunk;
    double _lengthMs;
    std::filesystem::path _file;
    bool _decodeFailed = false;
};

}  // namespace zt
