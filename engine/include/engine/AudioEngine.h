#pragma once
// Background music and sound effects.
//
// AudioEngine is the one front the game talks to; a backend does the actual
// sound. Two backends exist: SDL2_mixer (a real device) and a recording one
// that plays nothing and keeps every call for tests. The first call that
// loads or plays a sound (or getBackend()) picks SDL2_mixer and falls back to
// recording when no audio device can be opened (CI machines), or when
// $BILLIARDS_AUDIO is "recording". Until then no device is open: volumes are
// kept for it, and stops, pauses and unloads have nothing to act on. Opening
// a device takes from 10 ms to over 100 ms (SDL's device probing), so a
// launch that only sets the volumes does not wait for it.
//
// File names go through FileUtils' search paths. A file that cannot be found
// or decoded is logged and ignored; nothing is played and nothing fails.
//
// Music: one track at a time. Its state is Stopped, Playing or Paused.
//   - isBackgroundMusicPlaying() is true while a track is Playing *or Paused*:
//     a paused track is still the current one, so a caller that checks it and
//     then resumes picks the music up where it stopped instead of restarting it
//     (turning music off pauses, turning it on again resumes). It turns false
//     after stopBackgroundMusic() and when a track that does not loop ends.
//   - pauseBackgroundMusic() pauses a playing track; otherwise nothing.
//   - resumeBackgroundMusic() resumes a paused track; otherwise nothing (it
//     never starts or restarts a track).
//   - playBackgroundMusic() always starts the given file from its beginning,
//     replacing whatever was current.
//
// Effects: playEffect() returns an id that is never 0, also for a request that
// could not play (its id then refers to nothing), so 0 stays free for callers
// to mean "not played". Ids count up and skip 0 when they wrap. Pitch is kept
// by the recording backend; SDL2_mixer has no pitch control and plays every
// effect at pitch 1. Pan runs from -1 (left) to 1 (right); gain multiplies the
// effects volume. Volumes are clamped to 0..1 and apply at once, also to what
// is already sounding.
//
// Every member is safe from any thread (preloading may run on a worker).

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// What a backend does with requests that the engine has already resolved to
// full paths. Called under the engine's lock, so one call at a time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    virtual bool preloadMusic(const std::string& fullPath) = 0;
    virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // True while the current track has not ended (paused counts as not ended).
    virtual bool isMusicActive() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool preloadEffect(const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& fullPath) = 0;
    virtual bool playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// The headless backend: plays nothing, records every call in order.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;    // "preloadMusic", "playMusic", "pauseMusic", "resumeMusic", "stopMusic",
                           // "setMusicVolume", "preloadEffect", "unloadEffect", "playEffect",
                           // "stopEffect", "stopAllEffects", "setEffectsVolume"
        std::string file;  // full path, when the call has one
        unsigned id = 0;   // effect id
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        float volume = 0;  // for the two volume calls
    };

    const char* name() const override { return "recording"; }
    bool preloadMusic(const std::string& fullPath) override;
    bool playMusic(const std::string& fullPath, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicActive() override;
    void setMusicVolume(float volume) override;
    bool preloadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override;
    bool playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // A copy of the calls so far (the engine may be used from other threads).
    std::vector<Call> calls() const;
    void clearCalls();
    // Lets a test end the current track as if it had played out.
    void finishMusic();

private:
    void record(Call c);
    mutable std::mutex _mutex;
    std::vector<Call> _calls;
    bool _musicActive = false;
};

class AudioEngine {
public:
    enum class MusicState { Stopped, Playing, Paused };

    static AudioEngine* getInstance();
    // Stops everything and closes the device; the next getInstance() starts afresh.
    static void end();

    // Replaces the backend (tests install a RecordingAudioBackend). Resets the
    // music state; the volumes are handed to the new backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend();
    // The SDL2_mixer backend, or null when no device can be opened.
    static std::unique_ptr<AudioBackend> createSdlMixerBackend();
    // SDL2_mixer when it opens, else recording (with a log line).
    static std::unique_ptr<AudioBackend> createDefaultBackend();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // Playing or paused: see the top of this file.
    bool isBackgroundMusicPlaying();
    MusicState getMusicState();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    float getEffectsVolume();
    void setEffectsVolume(float volume);

private:
    AudioEngine() = default;
    AudioBackend* backendLocked();
    void refreshMusicLocked();
    std::string resolve(const std::string& file, const char* what);

    std::mutex _mutex;
    std::unique_ptr<AudioBackend> _backend;
    MusicState _musicState = MusicState::Stopped;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _lastEffectId = 0;
};

}  // namespace engine
