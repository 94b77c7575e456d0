/*
 * Checks the sound helpers of GameUtils by the calls that arrive at a recording audio backend, so
 * nothing has to be heard. A test sets switches and volumes in the shared SettingsStore, calls a
 * helper and compares the recorded operations, often in order. The processor clock is set by hand
 * because effect throttling measures with it and keeps its last time in g_lastEffectClock. The
 * settings and that clock are shared state, so the fixture puts them in a known condition before
 * each test. The last test uses the SDL mixer backend instead, to decode the game's own files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RecordingAudio.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"

using namespace engine;
using Call = RecordingAudioBackend::Call;

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = installRecordingAudio();
        settings = SettingsStore::getInstance();
        ASSERT_NE(settings, nullptr);
        settings->soundOn = settings->musicOn = true;
        settings->soundVolume = settings->musicVolume = 0.5f;
        settings->dirty = false;
        Clock::setManual(true);
        // Ten seconds against a last effect at 0 is well past the throttle interval, so the first
        // click in a test is free to play.
        Clock::setProcessorTime(10'000'000);
        GameUtils::g_lastEffectClock = 0;
        // Comes last, so that a test sees only the calls it causes itself.
        backend->clearCalls();
    }
    void TearDown() override
    {
        Clock::setManual(false);
        Engine::reset();
    }

    std::vector<std::string> ops() const
    {
        std::vector<std::string> out;
        for (const auto& c : backend->calls()) out.push_back(c.op);
        return out;
    }
    int count(const std::string& op) const { return static_cast<int>(callsOf(*backend, op).size()); }

    RecordingAudioBackend* backend = nullptr;
    SettingsStore* settings = nullptr;
};

// Recorded file names may have a folder in front, so only the tail is compared. The size check
// comes first because the unsigned subtraction would wrap around for a shorter string.
bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_F(SoundTest, EffectsAndMusicAreGatedByTheirSwitches)
{
    struct Case {
        bool soundOn, musicOn;
        std::vector<std::string> expected;
    };
    // The two effects are the plain and the throttled call. The two music entries are playMusic
    // and the startMusic after the stop; the startMusic in between finds the track playing and
    // only resumes it.
    const Case cases[] = {
        {true, true, {"playEffect", "playEffect", "playMusic", "playMusic"}},
        {false, true, {"playMusic", "playMusic"}},
        {true, false, {"playEffect", "playEffect"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << " music " << c.musicOn);
        settings->soundOn = c.soundOn;
        settings->musicOn = c.musicOn;
        backend->clearCalls();
        // A track left from the previous row would turn a start into a resume. The stop is itself
        // recorded, hence the second clearing.
        AudioEngine::getInstance()->stopBackgroundMusic();
        backend->clearCalls();
        // Moves past the throttle interval. Otherwise the click in the third row would be dropped
        // because of the one played in the first.
        Clock::advance(1.0);

        unsigned id = GameUtils::playEffect(sfx_cue_strike, false, 1, 0, 1);
        unsigned throttled = GameUtils::playEffectThrottled(sfx_ball_click, false, 1, 0, 0.4f);
        EXPECT_EQ(id != 0, c.soundOn);
        EXPECT_EQ(throttled != 0, c.soundOn);
        GameUtils::playMusic(TextTable::getText(music_background), false);
        GameUtils::startMusic();  // playing: resumes, which the engine ignores for a playing track
        AudioEngine::getInstance()->stopBackgroundMusic();
        GameUtils::startMusic();  // stopped: plays again
        GameUtils::resumeMusic();
        std::vector<std::string> seen;
        // Stops and resumes are recorded too but left out here, since the switches are judged by
        // what starts to play.
        for (const std::string& op : ops())
            if (op == "playEffect" || op == "playMusic") seen.push_back(op);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(SoundTest, EffectArgumentsPassThroughUnchanged)
{
    // Pitch, pan and gain all differ, so two swapped arguments would not go unnoticed.
    unsigned id = GameUtils::playEffect(sfx_pocket_hard, true, 1.5f, -0.25f, 0.3f);
    auto calls = backend->calls();
    ASSERT_EQ(calls.size(), 1u);
    const Call& c = calls[0];
    EXPECT_EQ(c.id, id);
    EXPECT_TRUE(endsWith(c.file, sfx_pocket_hard));
    EXPECT_TRUE(c.loop);
    EXPECT_FLOAT_EQ(c.pitch, 1.5f);
    EXPECT_FLOAT_EQ(c.pan, -0.25f);
    EXPECT_FLOAT_EQ(c.gain, 0.3f);
}

TEST_F(SoundTest, ThrottleCountsProcessorTimeFromTheLastEffectThatPlayed)
{
    // Processor clock in microseconds, and whether the click plays.
    struct Step {
        int64_t clock;
        bool plays;
    };
    // The interval is 100,000 microseconds, and reaching it exactly is enough: 10,099,999 is one
    // short of it and is dropped, 10,100,000 plays. From there 10,150,000 is only 50,000 later and
    // is dropped. Each row builds on the last one that played, so the order matters.
    const Step steps[] = {
        {10'000'000, true},
        {10'050'000, false},  // 0.05 s later: dropped, and the interval is not restarted
        {10'099'999, false},
        {10'100'000, true},   // 0.1 s after the first
        {10'150'000, false},
        {10'250'000, true},
        // Far beyond 2^31 microseconds (36 minutes of CPU time): still counted right.
        {5'000'000'000, true},
        {5'000'060'000, false},
        {5'000'100'000, true},
        // A clock that went backwards counts as elapsed instead of locking the clicks out.
        {3'000'000, true},
        {3'010'000, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clock);
        Clock::setProcessorTime(s.clock);
        int64_t before = GameUtils::g_lastEffectClock;
        unsigned id = GameUtils::playEffectThrottled(sfx_ball_click, false, 1, 0, 0.5f);
        EXPECT_EQ(id != 0, s.plays);
        // Only a click that plays moves the stored time. If dropped ones moved it as well, a
        // steady stream of clicks could stay silent for good.
        EXPECT_EQ(GameUtils::g_lastEffectClock, s.plays ? s.clock : before);
    }
    EXPECT_EQ(count("playEffect"), 6);
}

// A click suppressed by the switch returns 0 and leaves the time as it was, so it cannot hold back
// the first click after sound is turned on again.
TEST_F(SoundTest, ThrottleWithSoundOffLeavesTheClockAlone)
{
    settings->soundOn = false;
    Clock::setProcessorTime(99'000'000);
    EXPECT_EQ(GameUtils::playEffectThrottled(sfx_ball_click, false, 1, 0, 1), 0u);
    EXPECT_EQ(GameUtils::g_lastEffectClock, 0);
    EXPECT_TRUE(backend->calls().empty());
}

TEST_F(SoundTest, EffectsVolumeSwitchesSoundAndStopsEffectsWhileOn)
{
    struct Step {
        float volume;
        bool soundOnAfter;
        bool dirtyAfter;  // dirty flag set by this call alone
        bool stopsEffects;
    };
    // The switch follows the volume: above float epsilon is on, the rest is off. The record is
    // marked when the switch or the volume changes, so going from 0 to epsilon marks it although
    // the sound stays off. Switch and volume carry over from row to row, so the rows depend on
    // their order.
    const Step steps[] = {
        {0.5f, true, false, true},            // same switch and volume: only the stop
        {0.5f, true, false, true},            // and again
        {0.0f, false, true, false},           // off: no stop
        {0.0f, false, false, false},
        {1.1920929e-7f, false, true, false},  // exactly epsilon is off, but the volume changed
        {2.4e-7f, true, true, true},          // just above: on
        {-1.0f, false, true, false},
        {1.0f, true, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.volume);
        backend->clearCalls();
        // Cleared for each step, so that the flag shows what this call did. The other settings are
        // kept on purpose.
        settings->dirty = false;
        GameUtils::setEffectsVolume(s.volume);
        EXPECT_EQ(settings->soundOn, s.soundOnAfter);
        EXPECT_EQ(settings->dirty, s.dirtyAfter);
        // The volume is stored as given, so -1 stays -1 and is not raised to 0.
        EXPECT_EQ(settings->soundVolume, s.volume);
        EXPECT_EQ(count("stopAllEffects"), s.stopsEffects ? 1 : 0);
        ASSERT_FALSE(backend->calls().empty());
        // The engine gets the volume first, even when nothing has changed.
        EXPECT_EQ(backend->calls()[0].op, "setEffectsVolume");
    }
}

TEST_F(SoundTest, MusicVolumePausesWhenOffAndResumesInsteadOfRestarting)
{
    GameUtils::startMusic();
    ASSERT_EQ(ops(), (std::vector<std::string>{"playMusic"}));
    EXPECT_TRUE(endsWith(backend->calls()[0].file, TextTable::getText(music_background)));
    EXPECT_TRUE(backend->calls()[0].loop);

    struct Step {
        float volume;
        bool musicOnAfter;
        bool dirtyAfter;
        std::vector<std::string> playback;  // music calls after the volume
    };
    // Each row starts from the state the previous one left. Turning the volume to 0 pauses the
    // track, the first audible volume resumes it, and a change from 0.5 to 0.8 while on only marks
    // the record.
    const std::vector<Step> steps = {
        {0.0f, false, true, {"pauseMusic"}},
        {0.0f, false, false, {}},  // asked to pause again (the engine ignores it), nothing marked
        {0.5f, true, true, {"resumeMusic"}},   // back on: the paused track goes on
        {0.5f, true, false, {}},               // on and on: only the engine volume
        {0.8f, true, true, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.volume);
        backend->clearCalls();
        settings->dirty = false;
        GameUtils::setMusicVolume(s.volume);
        std::vector<std::string> seen = ops();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0], "setMusicVolume");
        // The volume call has been checked, so what remains are the playback calls alone.
        seen.erase(seen.begin());
        EXPECT_EQ(seen, s.playback);
        // Paused, not stopped: the track stays current, which is what lets a later volume resume
        // it.
        EXPECT_EQ(AudioEngine::getInstance()->getMusicState(),
                  s.musicOnAfter ? AudioEngine::MusicState::Playing : AudioEngine::MusicState::Paused);
        EXPECT_EQ(settings->musicOn, s.musicOnAfter);
        EXPECT_EQ(settings->dirty, s.dirtyAfter);
        EXPECT_EQ(settings->musicVolume, s.volume);
    }
}

TEST_F(SoundTest, TurningMusicOnWithNothingCurrentPlaysTheBackgroundTrack)
{
    // Nothing has played in this test, so there is no paused track to go back to. Switching on has
    // to start one, where the test above expects a resume.
    settings->musicOn = false;
    GameUtils::setMusicVolume(0.5f);
    EXPECT_EQ(ops(), (std::vector<std::string>{"setMusicVolume", "playMusic"}));
    EXPECT_TRUE(settings->musicOn);
    // The foreground hook resumes, never restarts.
    backend->clearCalls();
    AudioEngine::getInstance()->pauseBackgroundMusic();
    GameUtils::resumeMusic();
    EXPECT_EQ(ops(), (std::vector<std::string>{"pauseMusic", "resumeMusic"}));
}

TEST_F(SoundTest, PreloadListInOrderIgnoringTheSwitches)
{
    // Both switches are off to show that preloading does not ask them, so the sounds are ready if
    // the player turns them on later.
    settings->soundOn = settings->musicOn = false;
    GameUtils::preloadSounds();
    // The order is part of the expectation. The background track comes first and goes through the
    // music call, the others through the effect call. Entries without getText are used as file
    // names directly.
    const std::vector<std::string> expected = {
        TextTable::getText(music_background),
        TextTable::getText(sfx_popup_open),
        TextTable::getText(sfx_click),
        sfx_ball_click,
        TextTable::getText(sfx_popup_close),
        TextTable::getText(sfx_bonus),
        TextTable::getText(sfx_shots_lost),
        sfx_cue_strike,
        TextTable::getText(sfx_result_lost),
        TextTable::getText(sfx_denied),
        TextTable::getText(sfx_item_fly),
        sfx_pocket_soft,
        sfx_pocket_medium,
        sfx_pocket_fast,
        sfx_pocket_hard,
        TextTable::getText(sfx_counter_tick),
        TextTable::getText(sfx_unlock),
        sfx_wheel_tick,
        TextTable::getText(sfx_level_select),
        TextTable::getText(sfx_result_won),
        TextTable::getText(sfx_combo),
        TextTable::getText(sfx_star),
    };
    auto calls = backend->calls();
    // Has to stop the test on a mismatch, because the loop below uses the index of one list in the
    // other.
    ASSERT_EQ(calls.size(), expected.size());
    EXPECT_EQ(calls[0].op, "preloadMusic");
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        if (i > 0) {
            EXPECT_EQ(calls[i].op, "preloadEffect");
        }
        EXPECT_TRUE(endsWith(calls[i].file, expected[i])) << calls[i].file;
        // Every preloaded sound is a real file of the game.
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(calls[i].file));
    }
}

TEST_F(SoundTest, LaunchStepAppliesStoredVolumesAndStartsNothing)
{
    // Set directly rather than through setMusicVolume, which would turn the switch on. The stored
    // 0.25 must reach the engine even though music is off.
    settings->musicOn = false;
    settings->musicVolume = 0.25f;
    settings->soundVolume = 0.75f;
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    GameUtils::loadSettingsAndApplyVolumes();
    // The sink refers to a local list, so it is removed before that list goes out of scope.
    setLogSink(nullptr);
    auto calls = backend->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "setMusicVolume");
    EXPECT_FLOAT_EQ(calls[0].volume, 0.25f);
    EXPECT_EQ(calls[1].op, "setEffectsVolume");
    EXPECT_FLOAT_EQ(calls[1].volume, 0.75f);
    EXPECT_FALSE(settings->musicOn);
    // Applying stored values is not a change, so there must be nothing new to save.
    EXPECT_FALSE(settings->dirty);
    ASSERT_EQ(lines.size(), 1u);
    // The clock is under manual control and nobody advances it during the call, so the measured
    // time is exactly zero.
    EXPECT_NE(lines[0].find("loaded in 0.000 s"), std::string::npos) << lines[0];
}

// Every sound of the game decodes with the real mixer (SDL's dummy driver
// stands in for a sound card), so the desktop host can play them all.
TEST(ShippedSounds, DecodeWithTheMixer)
{
    TextTable::getText(text_first);  // load the table before listening for problems
    // Has to be in the environment before the mixer backend is created, since SDL reads it when it
    // opens the audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto sdl = AudioEngine::createSdlMixerBackend();
    ASSERT_NE(sdl, nullptr);
    AudioEngine::getInstance()->setBackend(std::move(sdl));
    std::vector<std::string> problems;
    // Warnings and errors are collected as well, so a problem that is only logged also fails the
    // test.
    setLogSink([&](LogLevel level, const std::string& l) {
        if (level >= LogLevel::Warning) problems.push_back(l);
    });
    std::vector<std::string> files = {sfx_ball_click,   sfx_cue_strike,  sfx_pocket_soft, sfx_pocket_medium,
                                      sfx_pocket_fast,  sfx_pocket_hard, sfx_wheel_tick,  sfx_prompt_minor,
                                      sfx_prompt_major, sfx_turn};
    for (TextId t : {sfx_click, sfx_popup_open, sfx_popup_close, sfx_bonus, sfx_shots_lost, sfx_result_lost, sfx_denied,
                     sfx_item_fly, sfx_counter_tick, sfx_unlock, sfx_level_select, sfx_result_won, sfx_combo, sfx_star})
        files.push_back(TextTable::getText(t));
    auto* audio = AudioEngine::getInstance();
    for (const auto& f : files) {
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(f)) << f;
        audio->preloadEffect(f);
        // An id of 0 means that the effect did not play.
        EXPECT_NE(audio->playEffect(f), 0u);
    }
    audio->playBackgroundMusic(TextTable::getText(music_background), true);
    EXPECT_EQ(audio->getMusicState(), AudioEngine::MusicState::Playing);
    setLogSink(nullptr);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    AudioEngine::end();
    unsetenv("SDL_AUDIODRIVER");
}
