#pragma once
// A loaded sound (decoded samples in an SDL_mixer chunk) with its length.
// A sound without samples (the silent output, or made by `silent`) still has
// a length, so its channels end on time.
#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zt {

class SoundChannel;

class Sound : public std::enable_shared_from_this<Sound> {
public:
    // Decodes a .wav or .ogg file; nullptr with a trace line when it can't.
    static std::shared_ptr<Sound> fromFile(const std::filesystem::path& path);
    // A sound of the given length without samples.
    static std::shared_ptr<Sound> silent(std::string name, double lengthMs);

    Sound(std::string name, Mix_Chunk* chunk, double lengthMs);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& name() const { return _name; }
    double lengthMs() const { return _lengthMs; }
    Mix_Chunk* chunk() const { return _chunk; }

    // Shorthand for SoundChannel::play(this sound, ...).
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, float volume = 1);

private:
    std::string _name;
    Mix_Chunk* _chunk;
    double _lengthMs;
};

}  // namespace zt
