// The real backend: SDL2_mixer on the default audio device. The library is
// loaded with the first backend (SharedLibrary.h); its functions are called
// through `_mix`.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "platform/SharedLibrary.h"

namespace engine {

namespace {

// The number of effects that can sound at once, and the size of _owner and _gain.
constexpr int kChannels = 32;

// One list produces both the pointer table and the code that binds it. A mixer function called
// through `_mix` has to be named here, without its prefix.
#define BILLIARDS_MIXER_FUNCTIONS(X)                                                                          \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadMUS) X(FreeMusic) X(LoadWAV)         \
    X(FreeChunk) X(PlayMusic) X(PauseMusic) X(ResumeMusic) X(HaltMusic) X(PlayingMusic) X(VolumeMusic)        \
    X(PlayChannel) X(HaltChannel) X(Playing) X(GetChunk) X(Volume) X(SetPanning)

// SDL2_mixer's functions, without the Mix_ prefix.
struct MixerApi {
// decltype only takes the type from the SDL2_mixer header and does not evaluate the address, so
// the slots need no link to the library.
#define BILLIARDS_MIXER_SLOT(name) decltype(&::Mix_##name) name = nullptr;
    BILLIARDS_MIXER_FUNCTIONS(BILLIARDS_MIXER_SLOT)
#undef BILLIARDS_MIXER_SLOT
};

// Loaded once for the process; null when the library or a function is missing.
const MixerApi* loadMixer()
{
    // The static initialiser runs once, even with several threads calling. A failure is remembered
    // too, so later calls return null without trying again.
    static const MixerApi* api = [] {
        // Static, so the library object outlives this call and the pointers bound from it stay
        // usable.
        static SharedLibrary lib(BILLIARDS_SDL2_MIXER_LIBRARY);
        static MixerApi loaded;
        bool ok = lib.isLoaded();
// After the first failure the remaining names are not looked up. A partly filled table is not
// handed out, because `ok` is then false.
#define BILLIARDS_MIXER_BIND(name) ok = ok && lib.bind(loaded.name, "Mix_" #name);
        BILLIARDS_MIXER_FUNCTIONS(BILLIARDS_MIXER_BIND)
#undef BILLIARDS_MIXER_BIND
        return ok ? &loaded : nullptr;
    }();
    return api;
}

// Rounds to the mixer's scale, where MIX_MAX_VOLUME is 128: 0.5 gives int(64.5) = 64, and a
// product of 2.0 gives 256, cut to 128.
int toMixVolume(float v) { return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }

// Decoded files are cached by full path and owned by this object. It does no locking of its own;
// AudioEngine calls it with its mutex held.
class SdlMixerAudioBackend : public AudioBackend {
public:
    explicit SdlMixerAudioBackend(const MixerApi& api) : _mix(api) {}

    // Must succeed before any other method is used. On failure the two flags record how far it
    // got, and the destructor undoes just that part.
    bool open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logMessage(LogLevel::Info, "audio: SDL audio unavailable: %s", SDL_GetError());
            return false;
        }
        _sdlAudio = true;
        _mix.Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG is optional
        // 44100 Hz stereo with a buffer of 1024 sample frames, which is about 23 ms of sound.
        if (_mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            logMessage(LogLevel::Info, "audio: cannot open an audio device: %s", SDL_GetError());
            return false;
        }
        _open = true;
        _mix.AllocateChannels(kChannels);
        _owner.assign(kChannels, 0);
        _gain.assign(kChannels, 1.0f);
        logMessage(LogLevel::Info, "audio: SDL2_mixer on \"%s\"", SDL_GetCurrentAudioDriver());
        return true;
    }

    ~SdlMixerAudioBackend() override
    {
        // The order matters: playback is halted before the samples it reads are freed, and they
        // are freed while the mixer is still open. The audio subsystem goes last.
        if (_open) {
            _mix.HaltChannel(-1);
            _mix.HaltMusic();
            for (auto& [path, chunk] : _chunks)
                _mix.FreeChunk(chunk);
            for (auto& [path, music] : _musics)
                _mix.FreeMusic(music);
            _mix.CloseAudio();
        }
        if (_sdlAudio) {
            _mix.Quit();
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
        if (_mix.PlayMusic(m, loop ? -1 : 1) != 0) {
            logMessage(LogLevel::Warning, "audio: %s", SDL_GetError());
            return false;
        }
        _mix.VolumeMusic(toMixVolume(_musicVolume));
        return true;
    }

    void pauseMusic() override { _mix.PauseMusic(); }
    void resumeMusic() override { _mix.ResumeMusic(); }
    void stopMusic() override { _mix.HaltMusic(); }
    // Mix_PlayingMusic stays true while the track is paused.
    bool isMusicActive() override { return _mix.PlayingMusic() != 0; }

    void setMusicVolume(float volume) override
    {
        _musicVolume = volume;
        _mix.VolumeMusic(toMixVolume(volume));
    }

    bool preloadEffect(const std::string& fullPath) override { return chunk(fullPath) != nullptr; }

    void unloadEffect(const std::string& fullPath) override
    {
        auto it = _chunks.find(fullPath);
        if (it == _chunks.end())
            return;
        // A channel may still be reading this chunk, so those channels are halted before its
        // memory is freed.
        for (int ch = 0; ch < kChannels; ++ch)
            if (_mix.GetChunk(ch) == it->second)
                _mix.HaltChannel(ch);
        _mix.FreeChunk(it->second);
        _chunks.erase(it);
    }

    bool playEffect(unsigned id, const std::string& fullPath, bool loop, float /*pitch*/, float pan,
                    float gain) override
    {
        Mix_Chunk* c = chunk(fullPath);
        if (!c)
            return false;
        // Channel -1 asks for any free one. For effects the last argument counts extra repeats, so
        // 0 plays once, unlike PlayMusic above, where 1 does.
        int ch = _mix.PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) {
            logMessage(LogLevel::Info, "audio: every channel is busy; effect dropped");
            return false;
        }
        // The channel is known only once PlayChannel has picked it, so owner, volume and panning
        // are set just after the start.
        _owner[ch] = id;
        _gain[ch] = gain;
        _mix.Volume(ch, toMixVolume(gain * _effectsVolume));
        // Linear pan: the far side fades out, the near side stays full.
        auto left = Uint8(255 * std::clamp(1.0f - pan, 0.0f, 1.0f));
        // With pan 0.5 the left side gets 255 * 0.5, cut to 127, and the right side is limited to
        // 255. Pan 0 leaves both at 255.
        auto right = Uint8(255 * std::clamp(1.0f + pan, 0.0f, 1.0f));
        _mix.SetPanning(ch, left, right);
        return true;
    }

    void stopEffect(unsigned id) override
    {
        // An owner entry stays after its effect has ended, so the Playing test skips channels that
        // have fallen silent. An id that is no longer on any channel does nothing.
        for (int ch = 0; ch < kChannels; ++ch)
            if (_owner[ch] == id && _mix.Playing(ch))
                _mix.HaltChannel(ch);
    }

    void stopAllEffects() override { _mix.HaltChannel(-1); }

    void setEffectsVolume(float volume) override
    {
        _effectsVolume = volume;
        // Scales from the stored gain and not from the channel's current volume, so repeated
        // changes do not add up: gain 0.5 at volume 0.5 gives 0.25, or 32 of 128.
        for (int ch = 0; ch < kChannels; ++ch)
            _mix.Volume(ch, toMixVolume(_gain[ch] * volume));
    }

private:
    // Loads on first use, so preloading just fills this cache. A failed load is not cached: the
    // next request tries the file again and logs again. Tracks stay loaded until the backend is
    // destroyed.
    Mix_Music* music(const std::string& path)
    {
        auto it = _musics.find(path);
        if (it != _musics.end())
            return it->second;
        Mix_Music* m = _mix.LoadMUS(path.c_str());
        if (!m) {
            logMessage(LogLevel::Warning, "audio: cannot decode \"%s\": %s", path.c_str(), SDL_GetError());
            return nullptr;
        }
        _musics[path] = m;
        return m;
    }

    // Works like music(), but unloadEffect() can drop a single entry, after which the next request
    // decodes the file anew.
    Mix_Chunk* chunk(const std::string& path)
    {
        auto it = _chunks.find(path);
        if (it != _chunks.end())
            return it->second;
        Mix_Chunk* c = _mix.LoadWAV(path.c_str());
        if (!c) {
            logMessage(LogLevel::Warning, "audio: cannot decode \"%s\": %s", path.c_str(), SDL_GetError());
            return nullptr;
        }
        _chunks[path] = c;
        return c;
    }

    // Refers to the static table in loadMixer(), which is not owned here.
    const MixerApi& _mix;
    // Can be true while _open is false, when the subsystem started but no device could be opened.
    bool _sdlAudio = false;
    bool _open = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::map<std::string, Mix_Music*> _musics;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::vector<unsigned> _owner;  // effect id last started on each channel
    // Gain of the effect last started on each channel, before the effects volume is applied.
    std::vector<float> _gain;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioEngine::createSdlMixerBackend()
{
    const MixerApi* api = loadMixer();
    if (!api)
        return nullptr;
    // If open() fails, the destructor releases whatever was started, and the null result makes
    // createDefaultBackend() fall back to recording.
    auto backend = std::make_unique<SdlMixerAudioBackend>(*api);
    if (!backend->open())
        return nullptr;
    return backend;
}

}  // namespace engine
