/*
 * Plays music and effects through a replaceable backend, which is created on first need. File
 * names are resolved to full paths before the engine's mutex is taken; the backend is then called
 * with the mutex held. The engine keeps the volumes and the music state itself, so they can be set
 * with no backend present and are handed to a new one. Music state is corrected lazily: a track
 * that ended by itself is noticed at the next query, pause or resume.
 */
#include "engine/AudioEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
std::mutex g_instanceMutex;
AudioEngine* g_instance = nullptr;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioEngine* AudioEngine::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = new AudioEngine();
    return g_instance;
}

// Pointers from getInstance() dangle after this; the next getInstance() builds a fresh engine with
// default state.
void AudioEngine::end()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

// The environment variable can force the recording backend. Otherwise SDL is tried first and
// recording is the fallback, so the result is not null and callers can use it unchecked.
std::unique_ptr<AudioBackend> AudioEngine::createDefaultBackend()
{
    const char* choice = std::getenv("BILLIARDS_AUDIO");
    if (choice && std::strcmp(choice, "recording") == 0)
        return std::make_unique<RecordingAudioBackend>();
    if (auto sdl = createSdlMixerBackend())
        return sdl;
    logMessage(LogLevel::Warning, "audio: no audio device; sound is recorded, not played");
    return std::make_unique<RecordingAudioBackend>();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _backend = std::move(backend);
    // Nothing has been started on the new backend, so a state left over from the old one would be
    // wrong.
    _musicState = MusicState::Stopped;
    if (_backend) {
        _backend->setMusicVolume(_musicVolume);
        _backend->setEffectsVolume(_effectsVolume);
    }
}

// The engine keeps ownership; the pointer is valid until setBackend() replaces the backend or the
// engine is destroyed.
AudioBackend* AudioEngine::getBackend()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return backendLocked();
}

// The caller must hold _mutex. It is not recursive, so methods that already hold it use this
// function and not getBackend().
AudioBackend* AudioEngine::backendLocked()
{
    if (!_backend) {
        _backend = createDefaultBackend();
        _backend->setMusicVolume(_musicVolume);
        _backend->setEffectsVolume(_effectsVolume);
    }
    return _backend.get();
}

// An empty result means there is nothing to play, and the warning has already been logged. The
// label only serves that message.
std::string AudioEngine::resolve(const std::string& file, const char* what)
{
    std::string full = file.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty())
        logMessage(LogLevel::Warning, "audio: %s \"%s\" not found", what, file.c_str());
    return full;
}

void AudioEngine::refreshMusicLocked()
{
    // A track that is not Stopped was started on the current backend.
    if (_musicState != MusicState::Stopped && !_backend->isMusicActive())
        _musicState = MusicState::Stopped;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    std::string full = resolve(file, "music");
    std::lock_guard<std::mutex> lock(_mutex);
    if (!full.empty() && !backendLocked()->preloadMusic(full))
        logMessage(LogLevel::Warning, "audio: cannot decode music \"%s\"", file.c_str());
}

// When the backend refuses the track, the state stays as it was; a track that has stopped
// meanwhile is noticed by the next refresh.
void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    std::string full = resolve(file, "music");
    if (full.empty())
        return;
    std::lock_guard<std::mutex> lock(_mutex);
    if (backendLocked()->playMusic(full, loop))
        _musicState = MusicState::Playing;
    else
        logMessage(LogLevel::Warning, "audio: cannot play music \"%s\"", file.c_str());
}

void AudioEngine::pauseBackgroundMusic()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Without this, a track that has already ended would still count as Playing and be marked
    // Paused.
    refreshMusicLocked();
    if (_musicState == MusicState::Playing) {
        _backend->pauseMusic();
        _musicState = MusicState::Paused;
    }
}

void AudioEngine::resumeBackgroundMusic()
{
    std::lock_guard<std::mutex> lock(_mutex);
    refreshMusicLocked();
    if (_musicState == MusicState::Paused) {
        _backend->resumeMusic();
        _musicState = MusicState::Playing;
    }
}

void AudioEngine::stopBackgroundMusic()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_musicState != MusicState::Stopped)
        _backend->stopMusic();
    _musicState = MusicState::Stopped;
}

// A paused track counts as playing here; use getMusicState() to tell the two apart.
bool AudioEngine::isBackgroundMusicPlaying()
{
    return getMusicState() != MusicState::Stopped;
}

AudioEngine::MusicState AudioEngine::getMusicState()
{
    std::lock_guard<std::mutex> lock(_mutex);
    refreshMusicLocked();
    return _musicState;
}

float AudioEngine::getBackgroundMusicVolume()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicVolume;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _musicVolume = clamp01(volume);
    // Setting a volume does not create a backend; the stored value is applied when one appears.
    if (_backend)
        _backend->setMusicVolume(_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& file)
{
    std::string full = resolve(file, "effect");
    std::lock_guard<std::mutex> lock(_mutex);
    if (!full.empty() && !backendLocked()->preloadEffect(full))
        logMessage(LogLevel::Warning, "audio: cannot decode effect \"%s\"", file.c_str());
}

// Unlike playing, this neither warns about a missing file nor creates a backend, since without one
// there is nothing loaded.
void AudioEngine::unloadEffect(const std::string& file)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty())
        return;
    std::lock_guard<std::mutex> lock(_mutex);
    if (_backend)
        _backend->unloadEffect(full);
}

// An id is returned even when the file is missing or the backend refuses, so a non-zero result
// does not mean that sound is playing. Pan is limited to -1..1 and gain only from below, so a gain
// of 2 reaches the backend unchanged.
unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    std::string full = resolve(file, "effect");
    std::lock_guard<std::mutex> lock(_mutex);
    // Ids count up and skip 0 on wrap-around: after 4294967295 comes 1. That keeps 0 free to mean
    // "no effect" in stopEffect().
    if (++_lastEffectId == 0)
        _lastEffectId = 1;
    unsigned id = _lastEffectId;
    if (!full.empty() &&
        !backendLocked()->playEffect(id, full, loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::max(gain, 0.0f)))
        logMessage(LogLevel::Warning, "audio: cannot play effect \"%s\"", file.c_str());
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (id != 0 && _backend)
        _backend->stopEffect(id);
}

void AudioEngine::stopAllEffects()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_backend)
        _backend->stopAllEffects();
}

float AudioEngine::getEffectsVolume()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _effectsVolume;
}

void AudioEngine::setEffectsVolume(float volume)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _effectsVolume = clamp01(volume);
    if (_backend)
        _backend->setEffectsVolume(_effectsVolume);
}

}  // namespace engine
