// The packaged sounds: every name the game plays decodes through the audio
// library, the music beds loop without a click, and each kind of sound has a
// length that fits where the game plays it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "assets/MediaAssets.h"
#include "support/TestSupport.h"

namespace zt::test {
namespace {

struct Decoded {
    int rate = 0;
    std::vector<float> mono;  // -1..1, channels averaged
    double seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0; }
};

class SoundAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Headless: no sound card is needed to decode.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Decodes a packaged sound as the game loads it.
    static Decoded decode(const std::string& name) {
        Decoded d;
        Mix_Chunk* chunk = Mix_LoadWAV((assetsDir() / "sounds" / (name + ".ogg")).c_str());
        if (!chunk) return d;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        d.rate = rate;
        if (format == AUDIO_S16SYS && channels > 0) {
            const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
            const size_t frames = chunk->alen / (2 * channels);
            d.mono.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) sum += s[i * channels + c] / 32768.0f;
                d.mono[i] = sum / channels;
            }
        }
        Mix_FreeChunk(chunk);
        return d;
    }

    static std::map<std::string, std::string> kinds() {
        std::map<std::string, std::string> out;
        for (const auto& line : manifestLines("sounds.txt")) {
            const auto sp = line.find(' ');
            out[line.substr(0, sp)] = line.substr(sp + 1);
        }
        return out;
    }
};

TEST_F(SoundAssets, EveryListedSoundDecodesAudibleAndUnclipped) {
    const auto list = kinds();
    ASSERT_EQ(list.size(), 18u);
    for (const auto& [name, kind] : list) {
        const Decoded d = decode(name);
        ASSERT_FALSE(d.mono.empty()) << name << " does not decode: " << Mix_GetError();
        float peak = 0;
        for (float v : d.mono) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f) << name << " is nearly silent";
        EXPECT_LT(peak, 0.999f) << name << " clips";
    }
}

TEST_F(SoundAssets, LengthsFitWhereTheGamePlaysThem) {
    struct Range {
        const char* name;
        double min, max;  // seconds
    };
    const Range table[] = {
        {"menu_loop", 20, 60},          {"08_Zentorra", 20, 60},
        {"20second", 34, 40},           {"30second", 34, 40},  // a whole timed turn, and then some
        {"question", 0.3, 2.5},         {"Correct_Answer_Correct_Answer", 0.2, 0.9},  // picks come 0.85 s apart
        {"Wrong_Answer_Wrong_Answer", 0.2, 1.0}, {"Time_Out_Time_Out_B", 0.4, 1.3},  // a groan follows 1 s later
        {"moneyWin", 0.3, 1.5},         {"moneySpend", 0.2, 1.0},
        {"crowd_win_1", 2, 4},          {"crowd_win_2", 2, 4},   {"crowd_win_3", 2, 4},
        {"crowd_win_4", 2, 4},          {"crowd_win_5", 2, 4},   {"crowd_lose_1", 2, 3.2},
        {"crowd_lose_2", 2, 3.2},       {"crowd_lose_3", 2, 3.2},
    };
    for (const auto& r : table) {
        const double s = decode(r.name).seconds();
        EXPECT_GE(s, r.min) << r.name;
        EXPECT_LE(s, r.max) << r.name;
    }
}

TEST_F(SoundAssets, BedsLoopWithoutAClickAtTheSeam) {
    for (const auto& [name, kind] : kinds()) {
        if (kind != "bed-loop") continue;
        const Decoded d = decode(name);
        ASSERT_GT(d.mono.size(), 1000u) << name;
        const size_t n = d.mono.size();
        // The largest step between neighbouring samples on either side of
        // the seam: a click is a jump far beyond it.
        float step = 0;
        for (size_t i = 0; i + 1 < 256; ++i) {
            step = std::max(step, std::fabs(d.mono[i + 1] - d.mono[i]));
            step = std::max(step, std::fabs(d.mono[n - 1 - i] - d.mono[n - 2 - i]));
        }
        const float seam = std::fabs(d.mono.front() - d.mono.back());
        EXPECT_LE(seam, 2 * step + 0.01f) << name << ": the last sample jumps to the first";
        EXPECT_LT(seam, 0.1f) << name;
        // And the music carries on over the seam instead of fading out.
        float tail = 0;
        for (size_t i = n - d.rate / 10; i < n; ++i) tail = std::max(tail, std::fabs(d.mono[i]));
        EXPECT_GT(tail, 0.05f) << name << " goes quiet before it loops";
    }
}

TEST_F(SoundAssets, TimedCuesEndInSilenceAndCrowdsDiffer) {
    for (const char* name : {"20second", "30second"}) {
        const Decoded d = decode(name);
        ASSERT_FALSE(d.mono.empty());
        EXPECT_LT(std::fabs(d.mono.back()), 0.01f) << name;
    }
    // Five different cheers and three different groans, not copies.
    std::vector<std::vector<float>> seen;
    for (const char* name : {"crowd_win_1", "crowd_win_2", "crowd_win_3", "crowd_win_4", "crowd_win_5", "crowd_lose_1",
                             "crowd_lose_2", "crowd_lose_3"}) {
        auto mono = decode(name).mono;
        for (const auto& other : seen) EXPECT_NE(mono, other) << name;
        seen.push_back(std::move(mono));
    }
}

}  // namespace
}  // namespace zt::test
