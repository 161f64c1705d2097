/*
 * Checks how sounds start, repeat, end and report on two outputs: SDL_mixer on the dummy device,
 * and a silent output whose channels end by the clock. Control runs through Audio::pump(): finish
 * notices wait until then, and only the pump turns them into soundComplete. Audio holds static
 * state, so the fixture shuts it down before and after a test and installs a manual clock. Plays
 * also emit a PlayRecord, collected by the fixture to show the values really used. WAV files are
 * generated per test, so their lengths and byte offsets can be worked out by hand.
 */
#include "platform/audio/SoundChannel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>

#include "platform/app/Clock.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Sound.h"
#include "platform/util/Log.h"
#include "support/TestSupport.h"

namespace zt {
namespace {

// Writes a 16-bit stereo 44.1 kHz tone of the given length.
std::filesystem::path writeWav(const std::filesystem::path& dir, const std::string& name, double seconds) {
    // The frame count is truncated to a whole number: 0.5 s gives 22050 frames, and at 4 bytes a
    // frame that is 88200 data bytes.
    const std::uint32_t rate = 44100, frames = std::uint32_t(rate * seconds);
    const std::uint16_t channels = 2, bits = 16;
    std::uint32_t dataBytes = frames * channels * bits / 8;
    auto path = dir / (name + ".wav");
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make the 36. The comma operators keep the writes in order from
    // left to right.
    out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVEfmt ", 8);
    // Format chunk: 16 bytes long, type 1 for plain PCM, then 176400 bytes a second and 4 bytes a
    // frame. Both derived values must agree with the rate, channels and bits or a reader may
    // reject the file.
    u32(16), u16(1), u16(channels), u32(rate), u32(rate * channels * bits / 8), u16(channels * bits / 8), u16(bits);
    out.write("data", 4), u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        auto s = std::int16_t(3000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
        // The same sample goes out twice, once for the left and once for the right channel.
        u16(std::uint16_t(s)), u16(std::uint16_t(s));
    }
    return path;
}

// Gives a test a known audio state, a clock it can move by hand, and lists of the plays and log
// lines seen. Tests choose the output themselves with Audio::init() or Audio::initSilent().
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio is opened, so it has to be set before a test calls
        // Audio::init(). The final 0 keeps a value that is already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card in tests
        Audio::shutdown();
        setClocks(&_clocks);
        // The listener captures this, so the slot is kept and disconnected in TearDown; otherwise
        // a later test's play would write into a destroyed fixture.
        _recordSlot = Audio::played().connect([this](const PlayRecord& r) { _records.push_back(r); });
    }
    void TearDown() override {
        Audio::played().disconnect(_recordSlot);
        Audio::shutdown();
        // The global clock pointer refers to a member of this fixture and must be cleared before
        // the fixture goes. The same holds for the log hook below, which may capture this.
        setClocks(nullptr);
        log::setHook(nullptr);
        log::setQuiet(false);
    }
    // Collects log lines for traced(). Call it before the action under test, since earlier lines
    // are not kept.
    void recordTraces() {
        log::setQuiet(true);
        log::setHook([this](const std::string& line) { _traces.push_back(line); });
    }
    bool traced(const std::string& part) const {
        for (const auto& t : _traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // Moving the clock alone ends nothing in the silent output; the pump that follows compares the
    // channels with the new time and reports the endings.
    void stepMs(double ms) {
        _clocks.skipMs(ms);
        Audio::pump();
    }
    ManualClocks _clocks;
    std::vector<PlayRecord> _records;
    std::vector<std::string> _traces;
    SlotId _recordSlot = 0;
    test::TempDir _dir;
};

// --- the mixer, on the dummy audio device ---

TEST_F(AudioTest, MixerOpensOnTheDummyDevice) {
    ASSERT_TRUE(Audio::init());
    EXPECT_EQ(Audio::output(), Audio::Output::MIXER);
    auto sound = Sound::fromFile(writeWav(_dir.path(), "beep", 0.5));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->name(), "beep");
    EXPECT_NEAR(sound->lengthMs(), 500, 1);
}

TEST_F(AudioTest, PlaysFromTheStartOffsetAndRepeatsFromIt) {
    ASSERT_TRUE(Audio::init());
    auto sound = Sound::fromFile(writeWav(_dir.path(), "bed", 2.0));
    ASSERT_TRUE(sound);
    auto channel = sound->play(500, SoundChannel::kForever, 0.5f);
    ASSERT_TRUE(channel && channel->isPlaying());
    int ch = channel->mixerChannel();
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    // The mixer loops the chunk it was given, so every repeat starts at the offset.
    Mix_Chunk* playing = Mix_GetChunk(ch);
    ASSERT_TRUE(playing);
    // Half a second at 44100 frames a second and 4 bytes a frame is 88200 bytes. This counts bytes
    // of the decoded sound, so it relies on the mixer running in the same format as the file.
    Uint32 offsetBytes = 44100 / 2 * 4;
    // Equal addresses show that the playing chunk is a window into the sound's own samples and not
    // a copy. Its length shrinks by the same offset, so it still ends where the sound ends.
    EXPECT_EQ(playing->abuf, sound->chunk()->abuf + offsetBytes);
    EXPECT_EQ(playing->alen, sound->chunk()->alen - offsetBytes);
    // A volume of -1 asks for the current value without changing it.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    channel->setVolume(0);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    ASSERT_EQ(_records.size(), 1u);
    EXPECT_EQ(_records[0].sound, "bed");
    EXPECT_EQ(_records[0].startMs, 500);
    EXPECT_EQ(_records[0].loops, SoundChannel::kForever);
    EXPECT_EQ(_records[0].mixerChannel, ch);
}

TEST_F(AudioTest, StopHaltsTheChannelWithoutCompletion) {
    ASSERT_TRUE(Audio::init());
    auto sound = Sound::fromFile(writeWav(_dir.path(), "fx", 1.0));
    auto channel = sound->play(250);
    int completions = 0;
    channel->soundComplete.connect([&] { ++completions; });
    int ch = channel->mixerChannel();
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_FALSE(Mix_Playing(ch));
    // Halting a channel may itself raise a finish notice. Pumping afterwards shows that none
    // reaches the listener once the channel was stopped by hand.
    Audio::pump();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Audio::playing().empty());
    channel->stop();  // a second stop is harmless
}

TEST_F(AudioTest, FinishedNoticeFromTheAudioThreadIsDeliveredOnPump) {
    ASSERT_TRUE(Audio::init());
    auto sound = Sound::fromFile(writeWav(_dir.path(), "fx", 3.0));
    // Effects and streamed music have separate finish callbacks, so the same sequence is run for
    // both.
    for (bool music : {false, true}) {
        auto channel = music ? sound->playMusic() : sound->play();
        ASSERT_TRUE(music ? channel->isStreamed() : channel->mixerChannel() >= 0);
        int completions = 0;
        channel->soundComplete.connect([&] { ++completions; });
        // Stands in for the mixer's audio thread by calling the finish callback from outside the
        // main thread. The channel number is copied into the lambda; for music it is not used.
        std::thread audioThread([music, ch = channel->mixerChannel()] {
            music ? Audio::musicFinished() : Audio::channelFinished(ch);
        });
        // Joining first guarantees that the notice has been left before the checks, so zero
        // completions means it is waiting and not merely late.
        audioThread.join();
        EXPECT_EQ(completions, 0) << "never delivered on the audio thread";
        EXPECT_TRUE(channel->isPlaying());
        Audio::pump();
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(channel->isPlaying());
        EXPECT_FALSE(channel->isStreamed());
        // A second pump must find the notice used up, or the listener would be called twice.
        Audio::pump();
        EXPECT_EQ(completions, 1);
    }
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(AudioTest, StaleNoticeDoesNotEndANewerSoundOnTheSameMixerChannel) {
    ASSERT_TRUE(Audio::init());
    auto sound = Sound::fromFile(writeWav(_dir.path(), "fx", 3.0));
    auto first = sound->play();
    int ch = first->mixerChannel();
    Audio::channelFinished(ch);  // the first play ends; its notice waits for the pump
    first->stop();
    auto second = sound->play();
    // The test only means something if the mixer channel is reused: the old notice and the new
    // sound then carry the same number, and the number alone cannot tell them apart.
    ASSERT_EQ(second->mixerChannel(), ch);
    int completions = 0;
    second->soundComplete.connect([&] { ++completions; });
    Audio::pump();
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(completions, 0);
}

TEST_F(AudioTest, UndecodableFileGivesNoSound) {
    ASSERT_TRUE(Audio::init());
    auto bad = _dir.path() / "broken.ogg";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the load reads it.
    std::ofstream(bad) << "not a sound";
    EXPECT_EQ(Sound::fromFile(bad), nullptr);
    EXPECT_EQ(Sound::fromFile(_dir.path() / "absent.wav"), nullptr);
    EXPECT_EQ(SoundChannel::play(nullptr), nullptr);
}

// --- the music: one stream at a time, read from its file ---

TEST_F(AudioTest, LongMusicIsStreamedFromItsFileInsteadOfDecoded) {
    ASSERT_TRUE(Audio::init());
    auto bed = Sound::fromFile(writeWav(_dir.path(), "bed", 12.0));
    ASSERT_TRUE(bed);
    EXPECT_EQ(bed->chunk(), nullptr) << "nothing decoded at load";
    EXPECT_NEAR(bed->lengthMs(), 12000, 1);
    auto channel = bed->playMusic(0, SoundChannel::kForever, 0.5f);
    ASSERT_TRUE(channel && channel->isPlaying());
    EXPECT_TRUE(channel->isMusic());
    EXPECT_TRUE(channel->isStreamed());
    // The mixer plays music on a stream of its own, outside the numbered effect channels, hence
    // -1.
    EXPECT_EQ(channel->mixerChannel(), -1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    channel->setVolume(0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(bed->chunk(), nullptr) << "still nothing decoded while it plays";
    ASSERT_EQ(_records.size(), 1u);
    EXPECT_TRUE(_records[0].music);
    EXPECT_TRUE(_records[0].streamed);
    EXPECT_EQ(_records[0].loops, SoundChannel::kForever);

    // Played as an effect, the long sound is decoded whole after all.
    auto effect = bed->play();
    ASSERT_TRUE(effect && effect->isPlaying());
    EXPECT_GE(effect->mixerChannel(), 0);
    EXPECT_NE(bed->chunk(), nullptr);
    EXPECT_TRUE(channel->isPlaying()) << "an effect leaves the music alone";
}

TEST_F(AudioTest, MusicRepeatsStartAgainAtTheOffset) {
    ASSERT_TRUE(Audio::init());
    // An OGG file: its stream reports where it plays.
    auto sound = Sound::fromFile(test::assetsDir() / "sounds" / "crowd_win_5.ogg");
    ASSERT_TRUE(sound);
    // loops counts the repeats after the first pass, so 2 loops make 3 passes and the channel ends
    // at the third notice. With kForever it must outlive all five notices sent below.
    struct Case {
        double startMs;
        int loops;
        int endsAtNotice;  // 0: never
    } cases[] = {{0, 0, 1}, {500, 2, 3}, {500, SoundChannel::kForever, 0}};
    for (const auto& c : cases) {
        auto channel = sound->playMusic(c.startMs, c.loops);
        ASSERT_TRUE(channel && channel->isStreamed()) << c.startMs << "/" << c.loops;
        int completions = 0;
        channel->soundComplete.connect([&] { ++completions; });
        for (int notice = 1; notice <= 5; ++notice) {
            Audio::musicFinished();  // a pass ended
            Audio::pump();
            // For 500/2 this is false at notices 1 and 2 and true at 3, where the loop stops after
            // checking for exactly one completion.
            bool over = c.endsAtNotice != 0 && notice >= c.endsAtNotice;
            ASSERT_EQ(channel->isPlaying(), !over) << c.startMs << "/" << c.loops << " notice " << notice;
            EXPECT_EQ(completions, over ? 1 : 0);
            if (over) break;
            EXPECT_TRUE(Mix_PlayingMusic());
            if (c.startMs > 0)  // started again at the offset (the dummy device moves on in real time)
                EXPECT_NEAR(Mix_GetMusicPosition(nullptr), c.startMs / 1000.0, 0.25);
        }
        channel->stop();
    }
}

TEST_F(AudioTest, ASecondMusicStopsTheFirstWithoutCompletion) {
    ASSERT_TRUE(Audio::init());
    recordTraces();
    auto menu = Sound::fromFile(writeWav(_dir.path(), "menu", 3.0));
    auto timer = Sound::fromFile(writeWav(_dir.path(), "timer", 2.0));
    auto first = menu->playMusic(0, SoundChannel::kForever);
    int firstDone = 0;
    first->soundComplete.connect([&] { ++firstDone; });
    // Leaves a notice pending while the music is replaced, the music counterpart of the stale
    // effect notice above.
    Audio::musicFinished();  // the first stream ends; its notice waits for the pump
    auto second = timer->playMusic();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(first->isStreamed());
    ASSERT_TRUE(second->isPlaying() && second->isStreamed());
    EXPECT_TRUE(traced("'timer' replaces the music 'menu'"));
    Audio::pump();
    EXPECT_EQ(firstDone, 0);
    EXPECT_TRUE(second->isPlaying()) << "the first stream's notice does not end the second";
    EXPECT_EQ(Audio::playing().size(), 1u);
    second->stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    Audio::pump();
    EXPECT_TRUE(Audio::playing().empty());
}

TEST_F(AudioTest, MusicWithNothingToPlayStreamsNothing) {
    ASSERT_TRUE(Audio::init());
    recordTraces();
    auto path = writeWav(_dir.path(), "bed", 1.0);
    auto sound = Sound::fromFile(path);
    // Started at its end: over at the next pump, or silent for ever.
    auto once = sound->playMusic(5000);
    EXPECT_FALSE(once->isStreamed());
    Audio::pump();
    EXPECT_FALSE(once->isPlaying());
    // Starting exactly at the end leaves passes of zero length. Repeating them for ever must
    // neither end the channel nor make the pump spin.
    auto forever = sound->playMusic(1000, SoundChannel::kForever);
    stepMs(60000);
    EXPECT_TRUE(forever->isPlaying());
    EXPECT_FALSE(forever->isStreamed());
    EXPECT_FALSE(Mix_PlayingMusic());
    // Its file gone: ended at once.
    std::filesystem::remove(path);
    // The stream is opened from the file at each play, so a sound loaded earlier can still fail
    // here. The caller gets a channel that has already ended, not a null pointer.
    auto gone = sound->playMusic();
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->isPlaying());
    EXPECT_FALSE(forever->isPlaying()) << "replaced all the same";
    EXPECT_TRUE(traced("cannot open 'bed'"));
    // The failed play is recorded too, with streamed false.
    ASSERT_EQ(_records.size(), 3u);
    EXPECT_FALSE(_records[2].streamed);
}

// --- the silent output: channels end by the application clock ---

TEST_F(AudioTest, SilentOutputEndsChannelsByTheClock) {
    Audio::initSilent();
    auto sound = Sound::silent("cue", 1000);
    // With length 1000 and offset 250 each pass lasts 750 ms, so 2 loops make 3 passes and 2250
    // ms.
    struct Case {
        double startMs;
        int loops;
        double endsAfterMs;
    } cases[] = {{0, 0, 1000}, {250, 0, 750}, {250, 2, 2250}};
    for (const auto& c : cases) {
        auto channel = sound->play(c.startMs, c.loops);
        int completions = 0;
        channel->soundComplete.connect([&] { ++completions; });
        // The two steps bracket the expected end: for 2250 the channel is checked at 2240 and
        // again at 2260.
        stepMs(c.endsAfterMs - 10);
        EXPECT_TRUE(channel->isPlaying()) << c.startMs << "/" << c.loops;
        stepMs(20);
        EXPECT_FALSE(channel->isPlaying()) << c.startMs << "/" << c.loops;
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(AudioTest, SilentMusicEndsByTheClockOneAtATime) {
    Audio::initSilent();
    auto bed = Sound::silent("bed", 1000), other = Sound::silent("other", 1000);
    // Two passes of 750 ms each, so the end is due at 1500; the steps below check at 1490 and
    // 1510.
    auto channel = bed->playMusic(250, 1);
    int completions = 0;
    channel->soundComplete.connect([&] { ++completions; });
    ASSERT_TRUE(channel->isPlaying());
    EXPECT_TRUE(channel->isMusic());
    EXPECT_FALSE(channel->isStreamed());
    stepMs(800);  // the repeat began at 750, again from the offset
    EXPECT_DOUBLE_EQ(channel->positionMs(), 300);
    stepMs(690);
    EXPECT_TRUE(channel->isPlaying());
    stepMs(20);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(completions, 1);

    auto first = bed->playMusic(0, SoundChannel::kForever);
    auto effect = bed->play(0, SoundChannel::kForever);
    auto second = other->playMusic(0, SoundChannel::kForever);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(effect->isPlaying()) << "effects are not music";
    // Record 0 is the play from the first half of the test, so 2 is the effect and 3 the second
    // music.
    ASSERT_EQ(_records.size(), 4u);
    EXPECT_TRUE(_records[3].music);
    EXPECT_FALSE(_records[3].streamed);
    EXPECT_FALSE(_records[2].music);
}

TEST_F(AudioTest, SilentOutputStillKnowsTheLengthOfAWavFile) {
    Audio::initSilent();
    auto sound = Sound::fromFile(writeWav(_dir.path(), "cue", 0.5));
    ASSERT_TRUE(sound);
    // Nothing is decoded without a mixer, but the length must still be known, because the clock is
    // all that ends the channel.
    EXPECT_EQ(sound->chunk(), nullptr);
    EXPECT_NEAR(sound->lengthMs(), 500, 1);
    auto channel = sound->play();
    stepMs(490);
    EXPECT_TRUE(channel->isPlaying());
    stepMs(20);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(Sound::fromFile(_dir.path() / "absent.wav"), nullptr);
}

TEST_F(AudioTest, SilentRepeatsRestartAtTheOffsetAndForeverNeverEnds) {
    Audio::initSilent();
    auto sound = Sound::silent("bed", 1000);
    auto channel = sound->play(250, SoundChannel::kForever);
    EXPECT_DOUBLE_EQ(channel->positionMs(), 250);
    stepMs(700);
    EXPECT_DOUBLE_EQ(channel->positionMs(), 950);
    stepMs(100);  // 800 ms in: the first pass ended at 750, the repeat began at 250
    EXPECT_DOUBLE_EQ(channel->positionMs(), 300);
    // One large jump covers thousands of passes in a single pump, so the position must be worked
    // out from elapsed time and not depend on regular pumping.
    stepMs(1000.0 * 60 * 60);
    EXPECT_TRUE(channel->isPlaying());
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(AudioTest, AThrowingListenerDoesNotKeepOtherChannelsPlaying) {
    Audio::initSilent();
    auto sound = Sound::silent("cue", 100);
    auto a = sound->play(), b = sound->play();
    int bDone = 0;
    a->soundComplete.connect([] { throw std::runtime_error("listener failed"); });
    b->soundComplete.connect([&] { ++bDone; });
    // Both channels are due in the same pump. The exception has to be contained there: if it
    // escaped, this call would fail the test, and b might be left playing.
    stepMs(200);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(bDone, 1);
}

TEST_F(AudioTest, PlayClampsOutOfRangeRequests) {
    Audio::initSilent();
    auto sound = Sound::silent("cue", 1000);
    // The start rises to 0, the volume drops to 1, and -3 loops become 0 instead of being taken
    // for endless repeats.
    sound->play(-50, -3, 1.5f);
    sound->play(5000, 0, -1);
    // NaN compares false with every number, so a simple range check can let it through; it has to
    // come out as silence.
    sound->play(0, 0, std::nanf(""));
    ASSERT_EQ(_records.size(), 3u);
    EXPECT_EQ(_records[0].startMs, 0);
    EXPECT_EQ(_records[0].loops, 0);
    EXPECT_EQ(_records[0].volume, 1);
    EXPECT_EQ(_records[1].startMs, 1000);
    EXPECT_EQ(_records[1].volume, 0);
    EXPECT_EQ(_records[2].volume, 0);
    Audio::pump();  // the one started at its end is over at once
    // The returned channels were dropped at once, yet two are still listed, so playing does not
    // depend on the caller keeping the pointer.
    EXPECT_EQ(Audio::playing().size(), 2u);
}

}  // namespace
}  // namespace zt
