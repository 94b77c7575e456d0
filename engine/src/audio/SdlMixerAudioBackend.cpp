// The real backend: SDL2_mixer on the default audio device.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

int toMixVolume(float v) { return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }

class SdlMixerAudioBackend : public AudioBackend {
public:
    bool open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logMessage(LogLevel::Info, "audio: SDL audio unavailable: %s", SDL_GetError());
            return false;
        }
        _sdlAudio = true;
        Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG is optional
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            logMessage(LogLevel::Info, "audio: cannot open an audio device: %s", Mix_GetError());
            return false;
        }
        _open = true;
        Mix_AllocateChannels(kChannels);
        _owner.assign(kChannels, 0);
        _gain.assign(kChannels, 1.0f);
        logMessage(LogLevel::Info, "audio: SDL2_mixer on \"%s\"", SDL_GetCurrentAudioDriver());
        return true;
    }

    ~SdlMixerAudioBackend() override
    {
        if (_open) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            for (auto& [path, chunk] : _chunks)
                Mix_FreeChunk(chunk);
            for (auto& [path, music] : _musics)
                Mix_FreeMusic(music);
            Mix_CloseAudio();
        }
        if (_sdlAudio) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    const char* name() const override { return "sdl2_mixer"; }

    bool preloadMusic(const std::string& fullPath) override { return music(fullPath) != nullptr; }

    bool playMusic(const std::string& fullPath, bool loop) override
    {
        Mix_Music* m = music(fullPath);
        if (!m)
            return false;
        // Play counts: -1 loops for ever, 1 plays once.
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
            logMessage(LogLevel::Warning, "audio: %s", Mix_GetError());
            return false;
        }
        Mix_VolumeMusic(toMixVolume(_musicVolume));
        return true;
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void stopMusic() override { Mix_HaltMusic(); }
    // Mix_PlayingMusic stays true while the track is paused.
    bool isMusicActive() override { return Mix_PlayingMusic() != 0; }

    void setMusicVolume(float volume) override
    {
        _musicVolume = volume;
        Mix_VolumeMusic(toMixVolume(volume));
    }

    bool preloadEffect(const std::string& fullPath) override { return chunk(fullPath) != nullptr; }

    void unloadEffect(const std::string& fullPath) override
    {
        auto it = _chunks.find(fullPath);
        if (it == _chunks.end())
            return;
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == it->second)
                Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second);
        _chunks.erase(it);
    }

    bool playEffect(unsigned id, const std::string& fullPath, bool loop, float /*pitch*/, float pan,
                    float gain) override
    {
        Mix_Chunk* c = chunk(fullPath);
        if (!c)
            return false;
        int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) {
            logMessage(LogLevel::Info, "audio: every channel is busy; effect dropped");
            return false;
        }
        _owner[ch] = id;
        _gain[ch] = gain;
        Mix_Volume(ch, toMixVolume(gain * _effectsVolume));
        // Linear pan: the far side fades out, the near side stays full.
        auto left = Uint8(255 * std::clamp(1.0f - pan, 0.0f, 1.0f));
        auto right = Uint8(255 * std::clamp(1.0f + pan, 0.0f, 1.0f));
        Mix_SetPanning(ch, left, right);
        return true;
    }

    void stopEffect(unsigned id) override
    {
        for (int ch = 0; ch < kChannels; ++ch)
            if (_owner[ch] == id && Mix_Playing(ch))
                Mix_HaltChannel(ch);
    }

    void stopAllEffects() override { Mix_HaltChannel(-1); }

    void setEffectsVolume(float volume) override
    {
        _effectsVolume = volume;
        for (int ch = 0; ch < kChannels; ++ch)
            Mix_Volume(ch, toMixVolume(_gain[ch] * volume));
    }

private:
    Mix_Music* music(const std::string& path)
    {
        auto it = _musics.find(path);
        if (it != _musics.end())
            return it->second;
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) {
            logMessage(LogLevel::Warning, "audio: cannot decode \"%s\": %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        _musics[path] = m;
        return m;
    }

    Mix_Chunk* chunk(const std::string& path)
    {
        auto it = _chunks.find(path);
        if (it != _chunks.end())
            return it->second;
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            logMessage(LogLevel::Warning, "audio: cannot decode \"%s\": %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        _chunks[path] = c;
        return c;
    }

    bool _sdlAudio = false;
    bool _open = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::map<std::string, Mix_Music*> _musics;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::vector<unsigned> _owner;  // effect id last started on each channel
    std::vector<float> _gain;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioEngine::createSdlMixerBackend()
{
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    if (!backend->open())
        return nullptr;
    return backend;
}

}  // namespace engine
