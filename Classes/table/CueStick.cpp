/*
 * Shows one cue, moves it for pull-back and stroke, and swaps its look when the cue's files
 * arrive. setCue copies the cue into spec and tries the layout; failing that, it builds the
 * default image and requests the archive, whose event leads through onDownloadFinished back to
 * loadCueLayout. Both builders begin with clearLook, so pullNode, cueSprite, shadow and the held
 * actions belong to one look at a time. Pull-back and stroke move pullNode, not the stick, so the
 * stick keeps its place at the ball.
 */
#include "table/CueStick.h"

#include <cmath>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleSystem.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

constexpr float kToastSeconds = 3.0f;
constexpr float kLightHeight = 1200.0f;
constexpr float kFixedShadowX = 10.0f, kFixedShadowY = -15.0f;
constexpr float kStrokeEaseRate = 4.0f;
constexpr float kFollowThrough = 100.0f;

const char* text(TextId id) { return TextTable::getText(id); }

float ballRadius() { return GameUtils::g_tableSpec.ballRadius; }

void showToast(const std::string& message) { HostBridge::postMessage(message, kToastSeconds); }

}  // namespace

CueStick* CueStick::create(int index)
{
    if (g_cueList.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(g_cueList.size())) index = 0;
    return create(g_cueList[static_cast<size_t>(index)]);
}

CueStick* CueStick::create(const CueSpec& spec)
{
    return createAutoreleased<CueStick>(spec);
}

CueStick::CueStick() = default;

CueStick::~CueStick() = default;

bool CueStick::init(const CueSpec& cue)
{
    if (!Node::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    // Must precede setCue: a layout that builds calls updateShadow, which already reads the light
    // position.
    lightPosition = Vec2(visible.width * 0.5f, visible.height * 0.5f);
    setCue(cue);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    initEventListeners();
    return true;
}

void CueStick::setPosition(const Vec2& position) { Node::setPosition(position); }

void CueStick::setRotation(float degrees)
{
    Node::setRotation(degrees);
    updateShadow();
}

// ------------------------------------------------------------ choosing the cue

void CueStick::setCue(const CueSpec& cue)
{
    spec = cue;
    if (!isCueCurrent(spec)) {
        if (spec.source == CueSource::Asset) spec.source = CueSource::Downloaded;
        buildDefault();
        requestDownload(spec);
        return;
    }
    // A false result means either no layout file, which leaves the previous look standing, or a
    // layout that did not build, which has already put up the default look. The buildDefault below
    // covers the first case. An asset cue then gets a second try among the downloaded files before
    // its archive is requested.
    if (loadCueLayout()) return;
    buildDefault();
    if (spec.source == CueSource::Asset) {
        spec.source = CueSource::Downloaded;
        if (loadCueLayout()) return;
    }
    requestDownload(spec);
}

void CueStick::setCueById(int id)
{
    if (spec.id == id) return;
    if (const CueSpec* found = findCue(id)) setCue(*found);
}

SpriteFrame* CueStick::getSpriteFrame() const { return cueSprite ? cueSprite->getSpriteFrame() : nullptr; }

bool CueStick::loadCueLayout()
{
    const std::string path = getCueLayoutPath(spec);
    auto* fu = FileUtils::getInstance();
    if (!fu->isFileExist(path)) return false;
    const std::string folder = getCuePath(spec);
    // insert reports true just the first time a folder is seen, so rebuilding a cue or making a
    // second stick adds no duplicate search path.
    if (g_cueSearchPaths.insert(folder).second) fu->addSearchPath(folder);
    return buildFromLayout(path);
}

// Drops the whole tree, then the plain pointers into it, which would otherwise dangle. The held
// actions go too, as they were made for the old pull node; isStriking is false afterwards.
void CueStick::clearLook()
{
    removeAllChildren();
    clearActions();
    pullNode = nullptr;
    cueSprite = nullptr;
    shadow = nullptr;
}

bool CueStick::buildFromLayout(const std::string& path)
{
    clearLook();
    pullNode = Node::create();
    pullNode->setCascadeOpacityEnabled(true);
    addChild(pullNode);

    LayoutTimeline* timeline = nullptr;
    Node* layout = LayoutLoader::load(path, &timeline);
    if (!layout) {
        logMessage(LogLevel::Warning, "cue %d: layout %s did not load; default look", spec.id, path.c_str());
        buildDefault();
        return false;
    }
    layout->setPosition(Vec2(0, 0));
    layout->setCascadeOpacityEnabled(true);
    pullNode->addChild(layout);
    if (timeline) {
        timeline->gotoFrameAndPlay(0, true);
        layout->runAction(timeline);
    }

    // The layout comes from a download: its cue node is used as a sprite only
    // when it is one.
    auto* sprite = dynamic_cast<Sprite*>(layout->getChildByName(text(text_cue_sprite_node)));
    Node* shade = layout->getChildByName(text(text_cue_shadow_node));
    if (!sprite || !shade) {
        logMessage(LogLevel::Warning, "cue %d: layout %s lacks its cue sprite or shadow; default look", spec.id,
                   path.c_str());
        buildDefault();
        return false;
    }
    cueSprite = sprite;
    shadow = shade;

    if (Node* particles = layout->getChildByName(text(text_cue_particles_node)))
        for (Node* child : particles->getChildren())
            if (auto* system = dynamic_cast<ParticleSystem*>(child))
                system->setPositionType(ParticleSystem::PositionType::FREE);

    // The order matters: the anchor is computed from the content width, and the shadow from where
    // that anchor puts the pull node. The event goes last, when the new look is complete.
    setContentSize(Size(cueSprite->getContentSize().width, 1));
    applyAnchorMode(anchorMode);
    updateShadow();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(text(text_cue_changed_event),
                                                                       cueSprite->getSpriteFrame());
    return true;
}

void CueStick::buildDefault()
{
    clearLook();
    pullNode = Node::create();
    pullNode->setCascadeOpacityEnabled(true);
    addChild(pullNode);
    Node* inner = Node::create();
    inner->setCascadeOpacityEnabled(true);
    pullNode->addChild(inner);
    cueSprite = Sprite::create(text(text_cue_default_image));
    if (cueSprite) {
        cueSprite->setAnchorPoint(Vec2(0, 0.5f));
        inner->addChild(cueSprite);
    } else {
        logMessage(LogLevel::Error, "cue image %s is missing", text(text_cue_default_image));
    }
    setContentSize(Size(cueSprite ? cueSprite->getContentSize().width : 0, 1));
    applyAnchorMode(anchorMode);
}

// The negative anchor pushes the content away from the stick's position: with a ball radius of 10
// and a width of 260 it is -(10 + 3) / 260 = -0.05, so the tip lies 0.05 * 260 = 13 points off. A
// width of 0, left when the default image is missing, would divide by zero and takes the centred
// anchor instead.
void CueStick::applyAnchorMode(int mode)
{
    anchorMode = mode;
    const float width = getContentSize().width;
    if (mode == 1 || width == 0)
        setAnchorPoint(Vec2(0.5f, 0.5f));
    else
        setAnchorPoint(Vec2(-(ballRadius() + 3) / width, 0.5f));
}

// ------------------------------------------------------------ power and stroke

void CueStick::setForce(float power)
{
    if (pullNode) pullNode->setPosition(Vec2(power, 0));
}

// The first move starts from wherever setForce left the pull node, so a pull of 80 points covers
// four times the distance of a pull of 20 in the same t1, and more power looks faster.
void CueStick::playStrike(std::function<void()> onHit, std::function<void()> onDone, float t1, float t2, float t3)
{
    if (isStriking()) return;
    strikeAction = nullptr;
    auto* stroke = Sequence::create(
        EaseIn::create(MoveTo::create(t1, Vec2(0, 0)), kStrokeEaseRate), CallFunc::create([onHit] {
            if (onHit) onHit();
        }),
        DelayTime::create(t2), MoveTo::create(t3, Vec2(kFollowThrough, 0)), CallFunc::create([this, onDone] {
            // Hidden before onDone runs, so a callback that shows the stick again has the last
            // word.
            setVisible(false);
            if (onDone) onDone();
        }),
        Place::create(Vec2(0, 0)), CallFunc::create([this] {
            // A download finished during the stroke: take its look now
            // that the stroke is over (next frame, outside this action).
            if (!reloadAfterStrike) return;
            reloadAfterStrike = false;
            scheduleOnce([this](float) { reloadDownloadedLook(); }, 0, "cue_reload_look");
        }));
    strikeAction = stroke;
    if (pullNode) pullNode->runAction(strikeAction);
}

bool CueStick::isStriking() const { return strikeAction && !strikeAction->isDone(); }

void CueStick::hide()
{
    if (!isStriking()) setVisible(false);
}

// Callbacks the stroke has not reached yet will not run, the stick is not hidden, and the pull
// node stays where the stroke left it.
void CueStick::stopStrike()
{
    if (!strikeAction) return;
    if (pullNode) pullNode->stopAction(strikeAction);
    // A stroke cut off never finishes; drop it so the next one can start.
    strikeAction = nullptr;
}

void CueStick::movePullTo(float x, float duration)
{
    if (!pullNode) return;
    if (!pullMoveAction) {
        pullMoveAction = MoveTo::create(duration, Vec2(x, 0));
    } else {
        pullNode->stopAction(pullMoveAction);
    }
    pullNode->runAction(pullMoveAction);
}

void CueStick::stopPullMove()
{
    if (pullNode && pullMoveAction) pullNode->stopAction(pullMoveAction);
}

void CueStick::clearActions()
{
    strikeAction = nullptr;
    pullMoveAction = nullptr;
}

// ------------------------------------------------------------ statistics

float CueStick::getGuideScale() const { return static_cast<float>(spec.guide) * 50.0f / 100.0f; }

// Half of getGuideScale: a guide of 80 gives 80 * 25 / 100 = 20 here and 40 there.
float CueStick::getCushionGuideLength() const { return static_cast<float>(spec.guide) * 25.0f / 100.0f; }

// An aim of 100 still yields only 0.8 of x; with an aim of 50, an x of 10 becomes 10 * 0.8 * 50 /
// 100 = 4.
float CueStick::scaleAim(float x) const { return x * 0.8f * static_cast<float>(spec.aim) / 100.0f; }

Vec2 CueStick::scaleSpin(const Vec2& v) const
{
    const float s = static_cast<float>(spec.spin);
    return Vec2(s * v.x / 100.0f, s * v.y / 100.0f);
}

// ------------------------------------------------------------ shadow

void CueStick::updateShadow()
{
    if (!pullNode || !shadow) return;
    if (!shadowFollowsLight) {
        shadow->setPosition(Vec2(kFixedShadowX, kFixedShadowY));
        return;
    }
    const Vec2 w = pullNode->convertToWorldSpace(Vec2(0, 0));
    // The shadow shifts by 2R times the x and y of the unit vector from the light to the pull
    // node, and by a further R / 2 down. With R = 13 and the light 500 points to the left, (500,
    // 0, -1200) has length 1300, so the shift is 2 * 13 * 500 / 1300 = 10 points right and 6.5
    // down.
    Vec3 d = Vec3(w.x, w.y, 0) - Vec3(lightPosition.x, lightPosition.y, kLightHeight);
    const float len = d.length();
    if (len > 0) d = d * (1.0f / len);
    const float r = ballRadius();
    const Vec2 target(w.x + 2 * r * d.x, w.y + 2 * r * d.y - r / 2);
    // The shift was worked out in world axes; converting the target keeps the shadow falling the
    // same way however the stick is turned, whereas the fixed offset above turns with the stick.
    shadow->setPosition(pullNode->convertToNodeSpace(target));
}

void CueStick::setShadowFollowsLight(bool follows)
{
    shadowFollowsLight = follows;
    updateShadow();
}

// ------------------------------------------------------------ events

void CueStick::initEventListeners()
{
    auto* listener = EventListenerCustom::create(text(text_cue_download_event),
                                                 [this](EventCustom* event) { onDownloadFinished(event); });
    if (listener) Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void CueStick::onDownloadFinished(EventCustom* event)
{
    const auto* result = static_cast<const CueDownloadResult*>(event ? event->getUserData() : nullptr);
    if (!result) return;
    // A failure is announced whichever cue it concerns; a success matters only to a stick that
    // holds that cue.
    if (result->result != 0) {
        showToast(StringUtils::format(text(text_cue_download_failed), result->cueId));
        return;
    }
    if (result->cueId != spec.id) return;
    if (isStriking()) {
        // The last step of playStrike picks this flag up; rebuilding now would remove the pull
        // node the stroke runs on.
        reloadAfterStrike = true;
        return;
    }
    reloadDownloadedLook();
}

void CueStick::reloadDownloadedLook()
{
    // Set first, because loadCueLayout finds the folder through spec.source. If the layout file is
    // absent the current look stays; if it does not build, the default look replaces it.
    spec.source = CueSource::Downloaded;
    showToast(text(loadCueLayout() ? text_cue_ready : text_cue_layout_failed));
}
