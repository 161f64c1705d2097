// The music bed and the effects, on the silent output with sounds of known
// length: what starts, at which volume, and what keeps playing.
#include <gtest/gtest.h>

#include <set>

#include "managers/SoundManager.h"
#include "platform/app/Clock.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Sound.h"
#include "platform/util/Log.h"

namespace zt::game::test {
namespace {

// SoundManager is driven through its public calls, and each sound that starts reaches played
// through the signal of zt::Audio. The tests compare those records with what is still playing and
// with the trace lines. Time is manual, so positions and restarts can be checked without waiting.
class MusicBedTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt::log::setQuiet(true);
        zt::log::setHook([this](const std::string& line) { traces.push_back(line); });
        zt::setClocks(&clocks);
        zt::Audio::initSilent();
        // These are the names the tests may play; any other counts as not loaded. Each lasts
        // 20,000 ms, longer than the skips below, so no sound ends by itself.
        for (const char* name : {"menu_loop", "08_Zentorra", "20second", "question", "crowd_win_1", "crowd_win_2",
                                 "crowd_win_3", "crowd_win_4", "crowd_win_5", "crowd_lose_1", "crowd_lose_2",
                                 "crowd_lose_3"})
            assets.addSound(name, zt::Sound::silent(name, 20000));
        SoundManager::reset();
        SoundManager::setAssets(&assets);
        // A fixed seed makes the crowd picks the same in every run.
        SoundManager::seed(7);
        played.clear();
        // Connected after the reset, so the list starts empty for the test. The slot is kept
        // because TearDown has to disconnect a lambda that captures this.
        slot = zt::Audio::played().connect([this](const zt::PlayRecord& r) { played.push_back(r); });
    }
    // The listener goes first, then the manager, then the output it plays on. The clock and log
    // hook are cleared because both refer to members of this fixture.
    void TearDown() override {
        zt::Audio::played().disconnect(slot);
        SoundManager::reset();
        zt::Audio::shutdown();
        zt::setClocks(nullptr);
        zt::log::setHook(nullptr);
    }
    bool traced(const std::string& part) const {
        for (const auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    zt::ManualClocks clocks;
    zt::AssetManager assets{1.f};
    std::vector<zt::PlayRecord> played;
    std::vector<std::string> traces;
    zt::SlotId slot = 0;
};

TEST_F(MusicBedTest, TheSameBedAskedForAgainKeepsPlaying) {
    SoundManager::playMenuLoop();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].sound, "menu_loop");
    EXPECT_EQ(played[0].loops, SoundManager::FOREVER);
    EXPECT_FLOAT_EQ(played[0].volume, SoundManager::MAX_VOL);
    clocks.skipMs(5000);
    SoundManager::playMenuLoop();
    EXPECT_EQ(played.size(), 1u) << "not restarted";
    EXPECT_TRUE(SoundManager::isBedPlaying());

    SoundManager::playMainMusicBed("08_Zentorra", 0, SoundManager::FOREVER);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(SoundManager::bedName(), "08_Zentorra");
    // A new bed must end the old one; both would be counted here if they overlapped.
    EXPECT_EQ(zt::Audio::playing().size(), 1u) << "the old bed stopped";
}

TEST_F(MusicBedTest, BedsPlayAsTheOneMusicAndEffectsBesideIt) {
    SoundManager::playMenuLoop();
    SoundManager::playSFX("question");
    SoundManager::playMainMusicBed("20second");
    ASSERT_EQ(played.size(), 3u);
    EXPECT_TRUE(played[0].music);
    EXPECT_FALSE(played[1].music);
    EXPECT_TRUE(played[2].music);
    EXPECT_EQ(zt::Audio::playing().size(), 2u) << "the new bed and the effect";
    // The trace would appear if the output itself had to push out music still playing. Its absence
    // shows that the manager stops the old bed before it starts the next.
    EXPECT_FALSE(traced("replaces the music")) << "the old bed was stopped first";
}

TEST_F(MusicBedTest, AnUnloadedNameLeavesTheBedPlaying) {
    SoundManager::playMenuLoop();
    // The name has to be looked up before anything is stopped, or a missing sound would end the
    // running bed in silence.
    SoundManager::playMainMusicBed("no_such_sound");
    SoundManager::playSFX("no_such_sound");
    EXPECT_EQ(SoundManager::bedName(), "menu_loop");
    EXPECT_TRUE(SoundManager::isBedPlaying());
    EXPECT_EQ(played.size(), 1u);
    EXPECT_TRUE(traced("no sound \"no_such_sound\""));
    // The remembered start of the playing bed is not replaced either.
    SoundManager::pauseMainMusicBed();
    SoundManager::resumeMainMusicBed();
    EXPECT_EQ(played.back().loops, SoundManager::FOREVER);
}

TEST_F(MusicBedTest, MutePausesAndResumesFromTheStartPosition) {
    SoundManager::playMainMusicBed("20second", 1500, 0);
    // The bed has run 4,000 ms when it is muted. The restart still begins at 1,500 and not at
    // 5,500, because the manager remembers the requested start and not the position reached.
    clocks.skipMs(4000);
    SoundManager::toggleMusicMute();
    // Muting itself makes a new record: the bed is started again at volume 0. It therefore still
    // counts as playing, and unmuting starts it a third time.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FLOAT_EQ(played[1].volume, 0.f);
    EXPECT_DOUBLE_EQ(played[1].startMs, 1500);
    SoundManager::toggleMusicMute();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_FLOAT_EQ(played[2].volume, SoundManager::MAX_VOL);
    EXPECT_DOUBLE_EQ(played[2].startMs, 1500);
    EXPECT_EQ(zt::Audio::playing().size(), 1u);
}

TEST_F(MusicBedTest, APausedBedAskedForAgainWaitsForTheResume) {
    SoundManager::playMenuLoop();
    SoundManager::pauseMainMusicBed();
    EXPECT_FALSE(SoundManager::isBedPlaying());
    // The paused bed has the same name, so the request starts nothing and does not lift the pause.
    SoundManager::playMenuLoop();
    EXPECT_FALSE(SoundManager::isBedPlaying());
    EXPECT_EQ(played.size(), 1u);
    SoundManager::resumeMainMusicBed();
    EXPECT_TRUE(SoundManager::isBedPlaying());
    EXPECT_EQ(played.size(), 2u);

    // Unlike a pause, a stop clears the remembered bed, so the following resume has nothing to
    // start.
    SoundManager::stopMainMusicBed();
    SoundManager::resumeMainMusicBed();
    EXPECT_EQ(played.size(), 2u) << "a stopped bed is forgotten";
    EXPECT_EQ(SoundManager::bedName(), "");
}

TEST_F(MusicBedTest, EffectsStartWhileMutedAtVolumeZero) {
    // The mute sets the volume of an effect and does not suppress it, so the first call still
    // leaves a record. The 250 and 2 further down are the start position and the loop count.
    SoundManager::toggleSFXMute();
    SoundManager::playSFX("question");
    SoundManager::toggleSFXMute();
    SoundManager::playSFX("question", 250, 2);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FLOAT_EQ(played[0].volume, 0.f);
    EXPECT_FLOAT_EQ(played[1].volume, SoundManager::MAX_VOL);
    EXPECT_DOUBLE_EQ(played[1].startMs, 250);
    EXPECT_EQ(played[1].loops, 2);

    // Music and effects have separate mute states.
    SoundManager::toggleMusicMute();
    SoundManager::playSFX("question");
    EXPECT_FLOAT_EQ(played.back().volume, SoundManager::MAX_VOL) << "music mute leaves effects alone";
}

TEST_F(MusicBedTest, CrowdPicksStayInRangeAndReachEveryOne) {
    std::set<std::string> wins, loses;
    // If the picks are even, the chance that 200 draws miss one of five sounds is below one in a
    // quintillion, and the fixed seed keeps the result stable.
    for (int i = 0; i < 200; ++i) SoundManager::playCrowdWin();
    for (const auto& r : played) wins.insert(r.sound);
    // Without this the win sounds would be collected among the lose sounds.
    played.clear();
    for (int i = 0; i < 200; ++i) SoundManager::playCrowdLose();
    for (const auto& r : played) loses.insert(r.sound);
    EXPECT_EQ(wins, (std::set<std::string>{"crowd_win_1", "crowd_win_2", "crowd_win_3", "crowd_win_4", "crowd_win_5"}));
    EXPECT_EQ(loses, (std::set<std::string>{"crowd_lose_1", "crowd_lose_2", "crowd_lose_3"}));
    // A pick outside the range would name a sound that is not loaded. It would leave no record in
    // played, so the sets alone could not reveal it; the trace does.
    EXPECT_FALSE(traced("no sound"));
}

}  // namespace
}  // namespace zt::game::test
