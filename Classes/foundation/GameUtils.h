#pragma once
// Process-wide state of play and the helpers every subsystem shares.
//
// The game-state values are static members of GameUtils, read and written on
// the engine thread only. The screens set them before they open the game
// screen; the game modes read them; the shot controller fills g_shotRecord.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "foundation/EncodedInt.h"
#include "foundation/ShotRecord.h"

namespace engine {
class Animation;
class Image;
class Node;
class ShaderProgram;
class Sprite;
class Texture2D;
namespace ui {
class ListView;
}  // namespace ui
}  // namespace engine

// One of the game's effect programs: its name (a text, also its key in the
// shader cache) and its fragment source (loaded with the text table).
struct EffectProgramEntry {
    std::string name;
    const char* fragmentSource = "";
};

// The answer of a remote image fetch: status 0 with the texture (null when
// the body was no image), or -1 with null when the download failed.
using ImageFetchCallback = std::function<void(int status, engine::Texture2D* texture)>;

// Table geometry in table pixels; the same for every key.
struct TableSpec {
    float ballRadius = 20.076218f;
    float tableWidth = 992.0f;
    float tableHeight = 492.0f;
    float cornerPocketOffset = -10.0f;
    float middlePocketOffset = 2.0f;
    float cornerMouthWidth = 75.7536f;
    float middleMouthWidth = 81.6432f;
};

// 0 tutorial, 1 level challenge, 2 editor; also read as the kind of play.
using TableSpecKey = int;
// 0 level challenge, 1 level editor, 2 tutorial.
using GameType = int;
// 0, 1 or 2: the computer players' aim error.
using SkillLevel = int;

class GameUtils {
public:
    static TableSpec getTableSpec(TableSpecKey key);
    // Remembers the key, then takes its geometry.
    static void setTableSpec(TableSpecKey key);

    // Writes every stored record that changed.
    static void saveAllRecords();

    // The game's own random generator (not the C library's): a linear
    // congruential generator, multiplier 214013, increment 2531011, returning
    // bits 16..30 of the new state. The same seed always gives the same
    // sequence, so generated levels match on every device.
    static void setRandomSeed(int seed);
    static int nextRandom();  // 0..32767
    // low + nextRandom() mod (high - low + 1), for high >= low. For other
    // arguments the result follows the same 32-bit arithmetic (n = 0 gives
    // low + r); generated levels depend on it, so it stays as it is.
    static int randomInRange(int low, int high);

    // --- Sound and music (GameUtilsSound.cpp; roles in GameSounds.h) ---
    // Every request is dropped while its stored switch (SettingsStore::soundOn
    // or musicOn) is off; the first request may be what loads the settings.

    // Plays an effect with exactly these arguments; 0 (nothing asked of the
    // audio engine) while sound is off, else the engine's id (never 0).
    static unsigned playEffect(const char* file, bool loop, float pitch, float pan, float gain);
    // As playEffect, but at most once per 0.1 s of processor time: a request
    // sooner than that after the last one that played is dropped (returns 0)
    // and does not restart the interval. The processor clock is read as a
    // 64-bit microsecond count, and a clock that went backwards counts as
    // elapsed, so the throttle never locks up.
    static unsigned playEffectThrottled(const char* file, bool loop, float pitch, float pan, float gain);
    // Background music with the loop flag, when music is on.
    static void playMusic(const char* file, bool loop);
    // When music is on: resumes the current track (playing or paused: it is
    // never restarted), else starts music_background looping.
    static void startMusic();
    // When music is on, resumes the paused track.
    static void resumeMusic();
    // Sets the engine volume; a volume above 1.1920929e-7 switches music on
    // (starting it when it was off), anything else off (pausing it). Changes
    // of the stored switch and volume mark the settings dirty.
    static void setMusicVolume(float volume);
    // The same for effects; every call that leaves sound on stops all effects.
    static void setEffectsVolume(float volume);
    // Preloads the music, then every effect of the launch list, in order.
    static void preloadSounds();
    // Launch step: loads the settings and the level results (logging the time
    // taken) and hands the stored volumes to the audio engine. Starts nothing.
    static void loadSettingsAndApplyVolumes();

    // Processor-clock reading (microseconds) of the last throttled effect that played.
    static int64_t g_lastEffectClock;

    // --- Named tweens and frame animations (GameUtilsTween.cpp) ---

    // Runs a float linearly from `from` to `to` on the node's schedule, under
    // a key unique to (key, node). Tick length h = max(interval, the frame
    // interval); N = duration / h ticks (at least one). Ticks 1..N-1 get
    // from + (to - from) * k / N; the last gets exactly `to`, then onDone
    // runs. Starting the same key on the same node replaces the running
    // tween without calling its callbacks. Either callback may be empty.
    static void tweenValue(engine::Node* node, const std::string& key, std::function<void(float)> onStep,
                           std::function<void()> onDone, float from, float to, float duration, float interval);
    // Stops the tween without calling its callbacks.
    static void cancelTween(engine::Node* node, const std::string& key);
    // The animation cached under `name`; else one built from the frames named
    // frameFormat % i, starting at the first of first..last+1 that exists and
    // running on while frames exist (even past last), with duration spread
    // evenly and the original frame put back at the end; cached under `name`.
    // null (nothing cached) when no frame is found.
    static engine::Animation* getFrameAnimation(const char* name, const char* frameFormat, int first, int last,
                                                float duration);

    // Ticks run per full tween key; reset when a tween starts, erased when it
    // finishes, kept when it is cancelled.
    static std::map<std::string, int> g_tweenStepCounts;

    // --- Effect programs (GameUtilsEffects.cpp) ---
    // Nine fragment programs over the engine's no-MVP vertex shader, cached
    // by name. Every operation below registers them first when needed.

    // The cached program, else built now for a registered name; null for a
    // name that is not one of the nine (nothing built).
    static engine::ShaderProgram* getEffectProgram(const std::string& name);
    // Builds and caches all nine (replacing cached ones), then installs the
    // renderer listener. Launch only.
    static void createAllEffectPrograms();
    // Rebuilds the programs in place whenever the GL context is made anew.
    static void installRendererListener();
    // Rebuilds every cached effect program in place (same objects), tells
    // the effects to re-apply themselves, then rebuilds the grey-scale program.
    static void rebuildEffectPrograms();

    // Ball-picture effect: own program state, straight-alpha blending, identity
    // rotation and half the displayed width as radius.
    static void applySpriteEffect(engine::Sprite* sprite);
    // Soft side edges; one program state shared by every sprite that has it.
    static void applyWidthEffect(engine::Sprite* sprite);
    // A tiling overlay texture that scrolls across the sprite: `motion` is
    // ten times its speed in texture widths a second, `params` its tint.
    // Re-applied (scroll restarted) after the programs are rebuilt.
    static void applyAnimatedOverlayEffect(engine::Sprite* sprite, const std::string& overlayFile, float opacity,
                                           const engine::Vec2& motion, const engine::Vec4& params);
    // A fixed overlay texture, multiplied (A) or screened (B) over the
    // picture; `extra` is kept for the re-apply and has no effect.
    static void applyOverlayEffectA(engine::Sprite* sprite, const std::string& overlayFile, float opacity, float extra,
                                    const engine::Vec4& params);
    static void applyOverlayEffectB(engine::Sprite* sprite, const std::string& overlayFile, float opacity, float extra,
                                    const engine::Vec4& params);
    // Colour amount (0 grey, 1 unchanged); keeps the sprite's state when it
    // already has this program.
    static void applyScalarEffect(engine::Sprite* sprite, float value);
    // A new state of the engine's plain position-texture-colour program (its
    // no-MVP variant): the sprite drawn without any effect. Null is ignored.
    static void useDefaultProgram(engine::Sprite* sprite);

    // Registered programs, in registry order.
    static std::vector<EffectProgramEntry> g_effectPrograms;

    // --- Node, label and list helpers (GameUtilsNodes.cpp) ---

    // Pre-order walk: the node, then each child subtree in children order.
    static void forEachNode(engine::Node* node, const std::function<void(engine::Node*)>& fn);
    // The same, with the depth: `depth` for the node, one more per level below.
    static void forEachNode(engine::Node* node, const std::function<void(engine::Node*, int)>& fn, int depth);
    // Sets the text of any kind of text node; anything else is left alone.
    static void setLabelText(engine::Node* node, const std::string& text);
    // setLabelText on the direct child of that name, when there is one.
    static void setChildLabelText(engine::Node* node, const std::string& childName, const std::string& text);
    // False when the node or an ancestor is hidden; true for null.
    static bool isVisible(engine::Node* node);
    // Every button in the tree plays the click sound when a touch on it ends
    // (replacing its touch callback).
    static void addClickSoundToButtons(engine::Node* node);
    // The texture file of a numbered ball.
    static std::string ballTextureName(int ballNumber);
    // 1234567 -> "1,234,567"; separators only ever between digits.
    static std::string formatThousands(int value);

    // List views. The mouse wheel scrolls the list by 120 units a notch (a
    // list with nothing to scroll stays put).
    static void enableMouseWheelScroll(engine::ui::ListView* list);
    // On every scroll event, calls back with the first and last index of the
    // items to treat as visible: those in view and one more on each side.
    static void watchVisibleItems(engine::ui::ListView* list, std::function<void(int first, int last)> callback);
    // Shows only the items in that range (vertical lists; nothing for horizontal ones).
    static void cullListItems(engine::ui::ListView* list);

    // A black full-screen overlay on the node that fades out in 0.3 s
    // (nothing when one is still there).
    static void showFadeOverlay(engine::Node* node);
    // Outlines the node's content rectangle.
    static void showDebugBounds(engine::Node* node, const engine::Color4F& color);
    // Draws the node into an image of `size` (the visible size when zero) and,
    // at the next frame, saves it as PNG from a thread of its own under the
    // first free numbered name in the capture folder.
    static void capture(engine::Node* node, const engine::Size& size);
    // Capture saves still running on their threads.
    static int pendingCaptureSaves();
    // The capture file name for number n: `format` (a printf format taking one
    // int) with n, or "" when it would not fit in 79 characters or the format
    // does not take exactly one int.
    static std::string captureFileName(const char* format, int n);
    // The saving step (owns and releases the image). False when no name fits,
    // the folder or the name would lead out of the writable path, or the save
    // fails; the capture folder is not created here.
    static bool saveCapturedImage(engine::Image* image);

    // --- Remote images (GameUtilsRemoteImage.cpp) ---

    // The texture for an image URL: from the texture cache when it holds the
    // cache file's path (the callback runs at once), else downloaded with a
    // GET into the image cache folder and loaded (the callback runs on the
    // engine thread when the answer is in). Only a 2xx answer is stored, and
    // through a temporary file, so a cut or failed write never leaves a
    // broken cache file. Nothing happens for an empty URL or callback; a
    // cache folder text that names no folder inside the writable path fails
    // at once (-1, null).
    static void fetchRemoteImage(const std::string& url, ImageFetchCallback callback);
    // The URL as a file name: unsafe bytes replaced by '_', an image suffix
    // unless it ends in an accepted extension, at most the last 200 characters.
    static std::string cacheFileNameForUrl(const std::string& url);

    static TableSpec g_tableSpec;
    static TableSpecKey g_tableSpecKey;
    static GameType g_gameType;
    static SkillLevel g_skillLevel;
    static EncodedInt g_currentLevel;  // never stored
    // The level the level map centres and offers on its next build, -1 for
    // none: set when the player continues after a result and at the
    // tutorial's end, cleared by the map once used.
    static int g_mapFocusLevel;
    static int g_selectedCueIndex;
    static int32_t g_randomSeed;
    static bool g_appStarted;
    static ShotRecord g_shotRecord;
};
