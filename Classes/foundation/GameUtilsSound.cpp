// Sound and music, gated by the stored settings.
#include <cfloat>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"

using namespace engine;

// Plays sounds and music through the audio engine, but only while the matching switch in the
// settings store is on. The volume setters keep engine and store in step: they pass the volume on,
// derive the switch from it and mark the store dirty when a value changed. The clock value
// declared here is shared by all throttled effects.
int64_t GameUtils::g_lastEffectClock = 0;

namespace {

constexpr float kThrottleSeconds = 0.1f;

// A volume strictly above single-precision epsilon counts as switched on.
bool isAudible(float volume) { return volume > FLT_EPSILON; }

// A missing settings store counts as sound off, so callers need no null test of their own.
bool soundOn()
{
    SettingsStore* s = SettingsStore::getInstance();
    return s && s->soundOn;
}

bool musicOn()
{
    SettingsStore* s = SettingsStore::getInstance();
    return s && s->musicOn;
}

// Launch preload list, in order, after the music.
// A sound named by a text, or by a fixed path.
struct EffectRef {
    constexpr EffectRef(TextId text) : text(text) {}
    constexpr EffectRef(const char* path) : path(path) {}
    const char* file() const { return path ? path : TextTable::getText(text); }
    TextId text{};
    const char* path = nullptr;
};
constexpr EffectRef kPreloadedEffects[] = {
    sfx_popup_open,   sfx_click,  sfx_ball_click, sfx_popup_close,  sfx_bonus,         sfx_shots_lost,  sfx_cue_strike,
    sfx_result_lost,  sfx_denied, sfx_item_fly,   sfx_pocket_soft,  sfx_pocket_medium, sfx_pocket_fast, sfx_pocket_hard,
    sfx_counter_tick, sfx_unlock, sfx_wheel_tick, sfx_level_select, sfx_result_won,    sfx_combo,       sfx_star,
};

}  // namespace

// Returns 0 when sound is off or no file is given; otherwise the value comes from the engine.
unsigned GameUtils::playEffect(const char* file, bool loop, float pitch, float pan, float gain)
{
    if (!soundOn() || !file) return 0;
    return AudioEngine::getInstance()->playEffect(file, loop, pitch, pan, gain);
}

// Lets at most one effect through per 0.1 seconds, counted over all files together, so one sound
// can suppress a different one. After a sound at 1000000, a call at 1050000 is dropped and one at
// 1100000 plays. Dropped calls do not move the clock, so a steady stream still sounds at
// intervals.
unsigned GameUtils::playEffectThrottled(const char* file, bool loop, float pitch, float pan, float gain)
{
    if (!soundOn()) return 0;
    int64_t now = Clock::processorMicros();
    int64_t elapsed = now - g_lastEffectClock;
    // A clock that went backwards (a restarted count) counts as elapsed.
    if (elapsed >= 0 && static_cast<float>(elapsed) / 1000000.0f < kThrottleSeconds) return 0;
    g_lastEffectClock = now;
    return playEffect(file, loop, pitch, pan, gain);
}

void GameUtils::playMusic(const char* file, bool loop)
{
    if (!musicOn() || !file) return;
    AudioEngine::getInstance()->playBackgroundMusic(file, loop);
}

void GameUtils::startMusic()
{
    if (!musicOn()) return;
    AudioEngine* audio = AudioEngine::getInstance();
    // A paused track still counts as current: resuming it never restarts the music.
    if (audio->isBackgroundMusicPlaying())
        audio->resumeBackgroundMusic();
    else
        audio->playBackgroundMusic(TextTable::getText(music_background), true);
}

void GameUtils::resumeMusic()
{
    if (!musicOn()) return;
    AudioEngine::getInstance()->resumeBackgroundMusic();
}

void GameUtils::setMusicVolume(float volume)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(volume);
    SettingsStore* s = SettingsStore::getInstance();
    if (!s) return;
    // The old switch is read before it is overwritten, since the start of the music below depends
    // on the change from off to on and not on the volume alone.
    bool wasOn = s->musicOn;
    bool on = isAudible(volume);
    if (wasOn != on) {
        // Must be stored before startMusic is called further down, because that function checks
        // this switch and would return without playing.
        s->musicOn = on;
        s->dirty = true;
    }
    if (!on)
        audio->pauseBackgroundMusic();
    else if (!wasOn)
        startMusic();
    if (s->musicVolume != volume) {
        s->musicVolume = volume;
        s->dirty = true;
    }
}

void GameUtils::setEffectsVolume(float volume)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setEffectsVolume(volume);
    SettingsStore* s = SettingsStore::getInstance();
    if (!s) return;
    // The switch follows from the volume, so a volume of 0 also makes playEffect return early
    // instead of playing silently.
    bool on = isAudible(volume);
    if (s->soundOn != on) {
        s->soundOn = on;
        s->dirty = true;
    }
    if (on) audio->stopAllEffects();
    if (s->soundVolume != volume) {
        s->soundVolume = volume;
        s->dirty = true;
    }
}

// Does not look at the settings, so sounds are already loaded if the player switches them on
// later.
void GameUtils::preloadSounds()
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadBackgroundMusic(TextTable::getText(music_background));
    for (const EffectRef& e : kPreloadedEffects) audio->preloadEffect(e.file());
}

void GameUtils::loadSettingsAndApplyVolumes()
{
    int64_t start = Clock::processorMicros();
    SettingsStore* settings = SettingsStore::getInstance();
    // The result is unused: the call is made here so that the store's first access falls inside
    // the measured time.
    LevelResultsStore::getInstance();
    float seconds = static_cast<float>(Clock::processorMicros() - start) / 1000000.0f;
    log(TextTable::getText(text_format_load_time_log), static_cast<double>(seconds));
    // Without settings the engine keeps the volumes it has. With them only the volumes are
    // applied; no music is started here.
    if (!settings) return;
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(settings->musicVolume);
    audio->setEffectsVolume(settings->soundVolume);
}
