/*
 * Stands in for a sound device by writing each playback, preload and volume request into a list of
 * calls. Only the music's active flag is simulated: playing sets it, while stopping or
 * finishMusic() clears it. The list and the flag share one mutex, so they can be read from another
 * thread while the engine is working.
 */
#include "engine/AudioEngine.h"

namespace engine {

namespace {
// Fields that an operation does not use keep the defaults of Call.
RecordingAudioBackend::Call makeCall(const char* op, const std::string& file = {})
{
    RecordingAudioBackend::Call c;
    c.op = op;
    c.file = file;
    return c;
}
}  // namespace

// Takes _mutex itself, so callers must not hold it: the mutex is not recursive and a second lock
// would hang.
void RecordingAudioBackend::record(Call c)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.push_back(std::move(c));
}

// Returns a copy, so the caller can walk it while new calls arrive.
std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::calls() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

// Empties the list only; music that was active stays active.
void RecordingAudioBackend::clearCalls()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
}

// Acts as a track reaching its end. No call is recorded, and the engine's next refresh turns its
// state to Stopped.
void RecordingAudioBackend::finishMusic()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _musicActive = false;
}

bool RecordingAudioBackend::preloadMusic(const std::string& fullPath)
{
    record(makeCall("preloadMusic", fullPath));
    return true;
}

bool RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop)
{
    Call c = makeCall("playMusic", fullPath);
    c.loop = loop;
    record(c);
    // Locked only after record() has returned and released the same mutex.
    std::lock_guard<std::mutex> lock(_mutex);
    _musicActive = true;
    return true;
}

// The active flag is left alone: a paused track must still report active, or the engine would take
// it for ended and refuse to resume it.
void RecordingAudioBackend::pauseMusic() { record(makeCall("pauseMusic")); }
void RecordingAudioBackend::resumeMusic() { record(makeCall("resumeMusic")); }

void RecordingAudioBackend::stopMusic()
{
    record(makeCall("stopMusic"));
    std::lock_guard<std::mutex> lock(_mutex);
    _musicActive = false;
}

bool RecordingAudioBackend::isMusicActive()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicActive;
}

void RecordingAudioBackend::setMusicVolume(float volume)
{
    Call c = makeCall("setMusicVolume");
    c.volume = volume;
    record(c);
}

bool RecordingAudioBackend::preloadEffect(const std::string& fullPath)
{
    record(makeCall("preloadEffect", fullPath));
    return true;
}

void RecordingAudioBackend::unloadEffect(const std::string& fullPath) { record(makeCall("unloadEffect", fullPath)); }

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan,
                                       float gain)
{
    Call c = makeCall("playEffect", fullPath);
    c.id = id;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    record(c);
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id)
{
    Call c = makeCall("stopEffect");
    c.id = id;
    record(c);
}

void RecordingAudioBackend::stopAllEffects() { record(makeCall("stopAllEffects")); }

void RecordingAudioBackend::setEffectsVolume(float volume)
{
    Call c = makeCall("setEffectsVolume");
    c.volume = volume;
    record(c);
}

}  // namespace engine
