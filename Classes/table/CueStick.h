#pragma once
// CueStick: the cue drawn behind the cue ball.
//
// Looks:
//   - layout look: the cue's layout file (text 287 in the cue's folder, our
//     layout format, LayoutLoader.h) with a sprite child named text 292 (the
//     cue), a child named text 293 (its shadow), optionally a child named
//     text 295 whose particle systems keep their particles in the world, and
//     optionally a timeline that loops. Used when the cue's files are present
//     and current; each build dispatches the cue-look event (text 296) with
//     the cue sprite's frame as data.
//   - default look: one image (text 288), no shadow, no event. Used while the
//     cue's archive is fetched, and whenever a layout does not build, so a
//     stick always shows a cue.
//
// Geometry: content size (cue width, 1); the anchor puts the content's left
// end (the cue's tip) R + 3 points from the stick's position along its x axis
// (R: the table's ball radius), so a stick placed at the ball's centre and
// turned to 180 - aim degrees lies behind the ball. The pull node inside
// carries the look; its x is the pull-back in points (setForce).
//
// Stroke (playStrike): the pull node moves to 0 over t1 (ease-in, rate 4),
// the hit callback runs, a pause of t2, a move to 100 over t3, the stick
// hides, the done callback runs and the pull node goes back to 0. A second
// stroke while one plays is ignored. A finished download that would rebuild
// the look during a stroke waits for the stroke's end, so the hit is never
// cut off.
//
// Downloads (CueDownload.cpp): a cue whose files are missing or not current
// gets the default look and its archive is requested. The archive (a gzip'd
// ustar file) is unpacked into a fresh folder beside the cue's folder, the
// digest file (text 284: the MD5 of the archive address) is written and
// checked there, every file of the archive must have landed, and only then
// does the folder replace the old one. Any failure (no answer, a status
// outside 2xx, not gzip, a damaged or refused archive, a file that did not
// unpack, a write error) leaves the old folder as it was. The cue-archive
// event (text 298, a CueDownloadResult) follows every answer. Every stick in
// a running scene then shows a centre toast for 3 s (HostBridge::postMessage):
// text 299 with the cue id on failure, else text 300 when the new look built
// and text 301 when it did not.
// An install holds the cue's lock file ("<folder>.lock" beside the folder,
// FileLock.h) from unpacking to commit; while another game process holds it,
// this install is dropped (a failure) and its unpack is left alone. Under
// the lock, and at loadCatalogue for each catalogue cue, an install that
// stopped part-way is mended first: a lone "<folder>.previous" becomes the
// folder again, one beside a live folder and any "<folder>.incoming" go.
// Folder texts that do not name a folder inside the writable path (missing,
// absolute, with "..", or not fitting the cue id) give "" paths and no
// install.
//
// Engine thread only.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "table/CueSpec.h"

namespace engine {
class Action;
class EventCustom;
class Sprite;
class SpriteFrame;
}  // namespace engine

class CueStick : public engine::Node {
public:
    // By catalogue index; an index outside g_cueList becomes 0. Null when
    // g_cueList is empty.
    static CueStick* create(int index);
    static CueStick* create(const CueSpec& spec);

    CueStick();
    ~CueStick() override;

    virtual bool init(const CueSpec& spec);
    using engine::Node::init;

    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    // The rotation, then the shadow follows the light.
    void setRotation(float degrees) override;

    // --- choosing the cue ---
    void setCue(const CueSpec& spec);
    // Nothing when the stick holds this id already or g_cueList lacks it.
    void setCueById(int id);
    // The cue sprite's frame; null without a cue sprite.
    engine::SpriteFrame* getSpriteFrame() const;
    const CueSpec& getSpec() const { return spec; }

    // --- power and stroke ---
    // Pull-back in points (the caller clamps it to 0..100).
    void setForce(float power);
    void playStrike(std::function<void()> onHit, std::function<void()> onDone, float t1, float t2, float t3);
    bool isStriking() const;
    // Hides the stick, except while a stroke plays (the stroke hides it).
    void hide();
    void stopStrike();
    void movePullTo(float x, float duration);
    void stopPullMove();
    void clearActions();

    // --- statistics of the cue ---
    float getGuideScale() const;
    float getCushionGuideLength() const;
    float scaleAim(float x) const;
    engine::Vec2 scaleSpin(const engine::Vec2& offset) const;

    // --- shadow ---
    void updateShadow();
    void setShadowFollowsLight(bool follows);
    void setLightPosition(const engine::Vec2& position) { lightPosition = position; }

    // --- the catalogue and the downloads (CueDownload.cpp) ---
    // Reads the catalogue (once per process) and copies it into g_cueList,
    // mending first any catalogue cue whose install stopped part-way.
    static void loadCatalogue();
    // Parses catalogue text into `out` (appending); the rules are in CueSpec.h.
    static void parseCatalogue(const std::string& text, std::vector<CueSpec>& out);
    static const CueSpec* findCue(int id);
    // The cue's folder, ending with '/'; "" (logged) for a downloaded cue
    // whose folder text names no folder inside the writable path.
    static std::string getCuePath(CueSource source, int id);
    static std::string getCuePath(const CueSpec& spec) { return getCuePath(spec.source, spec.id); }
    static std::string getCueLayoutPath(const CueSpec& spec);
    static bool isCueCurrent(const CueSpec& spec);
    static bool isCueReady(const CueSpec& spec);
    static void requestDownload(const CueSpec& spec);
    static void downloadMissingCues();
    // Handles an archive answer for cue `cueId` fetched from `url`: checks,
    // unpacks and commits it; true when the new folder is in place.
    static bool installArchive(bool succeeded, long status, const std::vector<uint8_t>& body,
                               const std::string& url, int cueId);

    engine::Node* pullNode = nullptr;
    engine::Sprite* cueSprite = nullptr;
    engine::Node* shadow = nullptr;
    engine::Vec2 lightPosition;
    bool shadowFollowsLight = true;
    CueSpec spec;
    engine::RefPtr<engine::Action> strikeAction;
    engine::RefPtr<engine::Action> pullMoveAction;
    int anchorMode = 0;

protected:
    void applyAnchorMode(int mode);
    bool loadCueLayout();
    bool buildFromLayout(const std::string& path);
    void buildDefault();
    void initEventListeners();
    void onDownloadFinished(engine::EventCustom* event);
    void reloadDownloadedLook();
    void clearLook();

    // A finished download arrived during a stroke: reload at its end.
    bool reloadAfterStrike = false;
};
