/*
 * Runs the AudioEngine against a backend that records each call, so operations, files and volumes
 * can be compared without a sound card. The fixture installs that backend and writes real WAV
 * files, because the engine drops calls for missing files before the backend sees them. The later
 * tests choose the device through environment variables instead: they cover the fallback to
 * recording, the device that opens only with the first sound, and the SDL mixer itself. Failures
 * that return no error show up in the log, which is captured through the global sink.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "RecordingAudio.h"
#include "engine/AudioEngine.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

using namespace engine;
using Call = RecordingAudioBackend::Call;

namespace {

// A short mono 16-bit PCM WAV of a square wave.
std::string writeWav(const std::string& name)
{
    std::string path = FileUtils::getInstance()->getWritablePath() + name;
    // 2205 samples at 22050 a second last a tenth of a second.
    const uint32_t rate = 22050, samples = 2205;
    std::vector<int16_t> pcm(samples);
    // The sign flips every 25 samples, so one wave takes 50 and the tone is 22050 / 50 = 441 Hz.
    for (uint32_t i = 0; i < samples; ++i)
        pcm[i] = (i / 25) % 2 ? 8000 : -8000;
    // Both helpers write the bytes as they lie in memory. WAV fields are little-endian, so this
    // fits a little-endian host.
    auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 header bytes and 4410 bytes of samples,
    // 4446 in all.
    u32(f, 36 + samples * 2);
    f.write("WAVEfmt ", 8);
    // Sixteen bytes of format follow: PCM, one channel, the rate, 44100 bytes a second, 2 bytes a
    // frame and 16 bits a sample. The order and widths are fixed by the format.
    u32(f, 16);
    u16(f, 1);
    u16(f, 1);
    u32(f, rate);
    u32(f, rate * 2);
    u16(f, 2);
    u16(f, 16);
    f.write("data", 4);
    u32(f, samples * 2);
    f.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
    return path;
}

// The file exists but cannot be decoded, so it gets past a check for missing files and fails only
// in a backend that really reads it.
std::string writeGarbage(const std::string& name)
{
    std::string path = FileUtils::getInstance()->getWritablePath() + name;
    std::ofstream(path) << "this is not a sound file at all";
    return path;
}

// The backend pointer is borrowed: the fixture never deletes it, and SetUp fetches a new one for
// each test.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = installRecordingAudio();
        music = writeWav("music.wav");
        click = writeWav("click.wav");
    }
    void TearDown() override { Engine::reset(); }

    // Reduces the recorded calls to their names, for tests where the order matters and the
    // arguments do not.
    std::vector<std::string> ops() const
    {
        std::vector<std::string> out;
        for (const auto& c : backend->calls())
            out.push_back(c.op);
        return out;
    }

    AudioEngine* audio() { return AudioEngine::getInstance(); }
    RecordingAudioBackend* backend = nullptr;
    std::string music, click;
};

// The sink keeps a pointer to this object, so the destructor has to take it out. It sets null and
// not the earlier sink, so only one capture should be alive at a time.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture()
    {
        setLogSink([this](LogLevel, const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    bool contains(const std::string& s) const
    {
        for (const auto& l : lines)
            if (l.find(s) != std::string::npos)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(AudioTest, RecordsPreloadsEffectsAndVolumesInOrder)
{
    audio()->setBackgroundMusicVolume(0.25f);
    audio()->setEffectsVolume(1.5f);  // clamped
    audio()->preloadBackgroundMusic(music);
    audio()->preloadEffect(click);
    // This call passes only the file, so the record of it shows the defaults: no loop, pitch 1,
    // pan 0 and gain 1.
    unsigned a = audio()->playEffect(click);
    unsigned b = audio()->playEffect(click, true, 1.5f, -0.5f, 0.3f);
    audio()->stopAllEffects();

    auto calls = backend->calls();
    // Two volumes, two preloads, two plays and one stop make seven. The test ends here on another
    // count, as the indexing below would run past the end.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].op, "setMusicVolume");
    EXPECT_FLOAT_EQ(calls[0].volume, 0.25f);
    EXPECT_EQ(calls[1].op, "setEffectsVolume");
    EXPECT_FLOAT_EQ(calls[1].volume, 1.0f);
    EXPECT_EQ(calls[2].op, "preloadMusic");
    EXPECT_EQ(calls[2].file, music);
    EXPECT_EQ(calls[3].op, "preloadEffect");
    EXPECT_EQ(calls[4].op, "playEffect");
    EXPECT_EQ(calls[4].id, a);
    EXPECT_FALSE(calls[4].loop);
    EXPECT_FLOAT_EQ(calls[4].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[4].pan, 0.0f);
    EXPECT_FLOAT_EQ(calls[4].gain, 1.0f);
    EXPECT_EQ(calls[5].id, b);
    EXPECT_TRUE(calls[5].loop);
    EXPECT_FLOAT_EQ(calls[5].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[5].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[5].gain, 0.3f);
    EXPECT_EQ(calls[6].op, "stopAllEffects");
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    // Playing the same file twice gives two ids, so each sound can be stopped on its own.
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
}

TEST_F(AudioTest, MissingFilesAreLoggedAndIgnoredButEffectIdsStayNonZero)
{
    LogCapture log;
    audio()->preloadBackgroundMusic("sounds/no_such_music.ogg");
    audio()->playBackgroundMusic("sounds/no_such_music.ogg");
    audio()->preloadEffect("sounds/no_such_effect.wav");
    unsigned id = audio()->playEffect("sounds/no_such_effect.wav");
    // The id is non-zero though nothing plays, so a caller cannot use it to tell whether the file
    // was found.
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(backend->calls().empty());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("no_such_music.ogg"));
    EXPECT_TRUE(log.contains("no_such_effect.wav"));
}

// Each row: a sequence of music operations, the backend calls they cause and
// the state at the end.
TEST_F(AudioTest, MusicPauseResumeSemantics)
{
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> expectedOps;
        AudioEngine::MusicState state;
    };
    using S = AudioEngine::MusicState;
    const std::vector<Case> cases = {
        {"nothing to pause or resume", {"pause", "resume"}, {}, S::Stopped},
        {"paused music counts as playing", {"play", "pause"}, {"playMusic", "pauseMusic"}, S::Paused},
        {"second pause is a no-op", {"play", "pause", "pause"}, {"playMusic", "pauseMusic"}, S::Paused},
        {"resume of playing music is a no-op", {"play", "resume"}, {"playMusic"}, S::Playing},
        {"resume continues, never restarts", {"play", "pause", "resume"},
         {"playMusic", "pauseMusic", "resumeMusic"}, S::Playing},
        {"stop ends it", {"play", "pause", "stop", "resume"}, {"playMusic", "pauseMusic", "stopMusic"},
         S::Stopped},
        {"a track that played out is not playing", {"play", "finish", "pause", "resume"}, {"playMusic"},
         S::Stopped},
        {"play while paused starts afresh", {"play", "pause", "play"}, {"playMusic", "pauseMusic", "playMusic"},
         S::Playing},
    };
    for (const auto& c : cases) {
        // The stop comes before the clearing, so that the call it may cause is not counted in the
        // next case.
        audio()->stopBackgroundMusic();
        backend->clearCalls();
        // "finish" goes to the backend and not to the engine, as when a track ends by itself. The
        // pause and resume after it must then reach no backend call, which shows that the engine
        // notices the end.
        for (const auto& s : c.steps) {
            if (s == "play")
                audio()->playBackgroundMusic(music, false);
            else if (s == "pause")
                audio()->pauseBackgroundMusic();
            else if (s == "resume")
                audio()->resumeBackgroundMusic();
            else if (s == "stop")
                audio()->stopBackgroundMusic();
            else if (s == "finish")
                backend->finishMusic();
        }
        EXPECT_EQ(ops(), c.expectedOps) << c.name;
        EXPECT_EQ(audio()->getMusicState(), c.state) << c.name;
        // A paused track still counts as playing; only Stopped gives false.
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), c.state != S::Stopped) << c.name;
    }
}

// The game's music switch: off pauses, on resumes when the engine reports music, else plays.
TEST_F(AudioTest, TurningMusicBackOnResumesThePausedTrack)
{
    // This works because paused music is reported as playing: the second call takes the resume
    // branch, and the track goes on where it was. The third call takes it too, but resuming music
    // that already plays causes no backend call.
    auto startMusic = [&] {
        if (audio()->isBackgroundMusicPlaying())
            audio()->resumeBackgroundMusic();
        else
            audio()->playBackgroundMusic(music, true);
    };
    startMusic();
    audio()->pauseBackgroundMusic();  // music off (or the app went to the background)
    startMusic();                     // music on again
    startMusic();                     // on while already playing
    EXPECT_EQ(ops(), (std::vector<std::string>{"playMusic", "pauseMusic", "resumeMusic"}));
    EXPECT_TRUE(backend->calls()[0].loop);
}

TEST_F(AudioTest, NoDeviceFallsBackToRecording)
{
    // SDL finds no driver of this name, so opening the device fails on a machine with sound as
    // well.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_EQ(AudioEngine::createSdlMixerBackend(), nullptr);
    auto fallback = AudioEngine::createDefaultBackend();
    ASSERT_NE(fallback, nullptr);
    EXPECT_STREQ(fallback->name(), "recording");
    unsetenv("SDL_AUDIODRIVER");
}

// The launch sets the volumes and pauses the music before any sound plays: none
// of that may wait for a device to open. The first sound opens it, volumes kept.
TEST(AudioDevice, OpensOnTheFirstSoundWithTheVolumesSetBefore)
{
    Engine::reset();
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // With this variable cleared, the engine has to try a real device, which the bad driver name
    // then makes fail.
    unsetenv("BILLIARDS_AUDIO");
    std::string wav = writeWav("first.wav");
    auto* audio = AudioEngine::getInstance();
    LogCapture log;
    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(0.5f);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic();
    audio->stopAllEffects();
    // No effect has been played yet, so the id 1 belongs to nothing. Stopping it and unloading a
    // file must not open a device either.
    audio->stopEffect(1);
    audio->unloadEffect(wav);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(log.contains("no audio device")) << "a device was opened before any sound";

    audio->playEffect(wav);
    EXPECT_TRUE(log.contains("no audio device"));
    auto* recording = dynamic_cast<RecordingAudioBackend*>(audio->getBackend());
    ASSERT_NE(recording, nullptr);
    auto calls = recording->calls();
    // The volumes set earlier are passed on first, then the sound plays. The pause, resume, stop
    // and unload calls made before the opening are not replayed.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "setMusicVolume");
    EXPECT_FLOAT_EQ(calls[0].volume, 0.25f);
    EXPECT_EQ(calls[1].op, "setEffectsVolume");
    EXPECT_FLOAT_EQ(calls[1].volume, 0.5f);
    EXPECT_EQ(calls[2].op, "playEffect");
    // The environment is put in place before the reset, so an engine created after this test
    // already finds it.
    setenv("BILLIARDS_AUDIO", "recording", 1);
    unsetenv("SDL_AUDIODRIVER");
    Engine::reset();
}

// SDL's dummy driver stands in for a sound card, so the real backend runs in CI.
TEST(SdlMixerAudio, PlaysDecodableFilesAndRejectsOthers)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto sdl = AudioEngine::createSdlMixerBackend();
    ASSERT_NE(sdl, nullptr);
    EXPECT_STREQ(sdl->name(), "sdl2_mixer");
    // The engine takes over the backend here, and sdl is not used again.
    AudioEngine::getInstance()->setBackend(std::move(sdl));
    auto* audio = AudioEngine::getInstance();

    std::string wav = writeWav("tone.wav");
    std::string bad = writeGarbage("bad.wav");
    LogCapture log;
    audio->preloadEffect(wav);
    audio->preloadEffect(bad);
    EXPECT_TRUE(log.contains("bad.wav"));
    unsigned id = audio->playEffect(wav, true, 1.0f, 0.5f, 0.5f);
    EXPECT_NE(id, 0u);
    audio->setEffectsVolume(0.5f);
    audio->stopEffect(id);
    // As with a missing file, a file that cannot be decoded still gives a non-zero id.
    EXPECT_NE(audio->playEffect(bad), 0u);

    audio->playBackgroundMusic(wav, true);
    EXPECT_EQ(audio->getMusicState(), AudioEngine::MusicState::Playing);
    audio->pauseBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_EQ(audio->getMusicState(), AudioEngine::MusicState::Playing);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // The failed preload has already logged "bad.wav". Without clearing, the check below would
    // pass on that old line.
    log.lines.clear();
    audio->playBackgroundMusic(bad, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("bad.wav"));
    audio->stopAllEffects();
    // The engine ends while the dummy driver is still selected; the variable goes only afterwards.
    AudioEngine::end();
    unsetenv("SDL_AUDIODRIVER");
}
