/*
 * Queues pocketed balls on a rail of seven points and rolls them along it until they rest at its
 * end or against the ball in front. The order of entries is the order on the rail, and update
 * moves the balls front to back while rolling is set; once all rest, it clears rolling and a
 * sliding tray leaves the view. Adding or releasing a ball, or a touch on the peek area, sets
 * rolling again and brings the tray back.
 */
#include "table/BallTrayNode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/NumberParse.h"
#include "foundation/TextTable.h"
#include "table/BallSprite.h"

using namespace engine;

std::vector<Vec2> g_railPath;
bool g_railPathLoaded = false;

namespace {

constexpr size_t kRailPoints = 7;
constexpr float kArrivedDistance = 0.0001f;
constexpr float kClickGain = 0.3f;

float ballRadius() { return GameUtils::g_tableSpec.ballRadius; }

Vec3 lightAt(const Vec2& p) { return Vec3(p.x, p.y, BallSprite::kLightPosition.z); }

}  // namespace

BallTrayNode* BallTrayNode::create()
{
    return createAutoreleased<BallTrayNode>();
}

BallTrayNode::BallTrayNode() = default;

BallTrayNode::~BallTrayNode() = default;

bool BallTrayNode::init()
{
    if (!Node::init()) return false;
    const char* frame = TextTable::getText(text_frame_tray);
    auto* frames = SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName(frame)) frames->addSpriteFramesWithFile(kTraySheetFile);
    background = Sprite::createWithSpriteFrameName(frame);
    if (background)
        addChild(background);
    else
        logMessage(LogLevel::Error, "tray picture %s is missing; the tray takes no balls", frame);
    initTouchListener();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSide(2);
    scheduleUpdate();
    return true;
}

void BallTrayNode::initTouchListener()
{
    touchListener = EventListenerTouchOneByOne::create();
    if (!touchListener) return;
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* touch, Event*) {
        const bool emptyPeek = peekRect.size.width <= 0 || peekRect.size.height <= 0;
        return slides && hidden && getParent() && !emptyPeek && peekRect.containsPoint(touch->getLocation());
    };
    // Ending and cancelling a claimed touch do the same. With all balls at rest the next update
    // stops the animation at once, so the tray slides in, waits out the hide delay and leaves
    // again.
    touchListener->onTouchEnded = [this](Touch*, Event*) { startRolling(); };
    touchListener->onTouchCancelled = [this](Touch*, Event*) { startRolling(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, background ? static_cast<Node*>(background) : this);
}

float BallTrayNode::pictureHeight() const { return background ? background->getContentSize().height : 0; }

// ------------------------------------------------------------ sides and rail

void BallTrayNode::setSide(TraySide s)
{
    loadRailPath(s);
    const Size picture = background ? background->getContentSize() : Size(0, 0);
    const float w = picture.width, h = picture.height;
    bool known = true;
    float rotation = 0;
    bool flipped = false;
    Size content;
    Vec2 direction;
    int z = -1;
    switch (s) {
    case 0: rotation = -90, flipped = true, content = Size(h, w), direction = Vec2(1, 0); break;
    case 1: rotation = -90, flipped = false, content = Size(h, w), direction = Vec2(-1, 0); break;
    case 2: rotation = 0, flipped = false, content = Size(w, h), direction = Vec2(0, 1); break;
    case 3: rotation = 0, flipped = true, content = Size(w, h), direction = Vec2(0, -1), z = 20; break;
    default: known = false; break;
    }
    if (known) {
        if (background) {
            background->setRotation(rotation);
            background->setFlippedY(flipped);
        }
        setContentSize(content);
        hideDirection = direction;
        setLocalZOrder(z);
    }
    if (background) background->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    // Balls already in the tray are converted from the old side's layout, so side may change only
    // after this loop. Setting lastRollPosition keeps the jump from being drawn as roll.
    for (TrayEntry& e : entries) {
        const Vec2 p = convertBetweenSides(side, s, e.ball->getPosition());
        e.ball->setBallPosition(p);
        e.ball->lastRollPosition = p;
    }
    side = s;
}

// Returns seven points whatever the text holds: numbers are read as x, y pairs, and those after
// the fourteenth are ignored.
std::vector<Vec2> BallTrayNode::parseRailPath(const std::string& text)
{
    std::vector<std::string> fields;
    splitString(text, fields, ",");
    auto number = [&](size_t i) { return i < fields.size() ? narrowToFloat(parseLeadingDouble(fields[i])) : 0.0f; };
    if (fields.size() < 2 * kRailPoints)
        logMessage(LogLevel::Warning, "%s: %zu of %zu numbers; the missing ones read as 0", kRailPathFile,
                   fields.size(), 2 * kRailPoints);
    std::vector<Vec2> points;
    for (size_t i = 0; i < kRailPoints; ++i) points.emplace_back(number(2 * i), number(2 * i + 1));
    return points;
}

void BallTrayNode::loadRailPath(TraySide s)
{
    if (!g_railPathLoaded) {
        g_railPathLoaded = true;
        g_railPath = parseRailPath(FileUtils::getInstance()->getStringFromFile(kRailPathFile));
    }
    path.clear();
    for (const Vec2& p : g_railPath) path.push_back(toSideLayout(s, p));
}

// The rail file uses the layout of side 2. With H = 100, side 1 takes (30, 10) to (10, 70), and
// fromSideLayout takes that back to (100 - 70, 10). Sides 0 and 3 are their own inverse; side 1 is
// not, so the way back needs its own function.
Vec2 BallTrayNode::toSideLayout(TraySide s, const Vec2& p) const
{
    const float H = pictureHeight();
    switch (s) {
    case 0: return Vec2(p.y, p.x);
    case 1: return Vec2(p.y, H - p.x);
    case 3: return Vec2(p.x, H - p.y);
    default: return p;
    }
}

Vec2 BallTrayNode::fromSideLayout(TraySide s, const Vec2& p) const
{
    const float H = pictureHeight();
    switch (s) {
    case 0: return Vec2(p.y, p.x);
    case 1: return Vec2(H - p.y, p.x);
    case 3: return Vec2(p.x, H - p.y);
    default: return p;
    }
}

Vec2 BallTrayNode::convertBetweenSides(TraySide from, TraySide to, const Vec2& p) const
{
    return toSideLayout(to, fromSideLayout(from, p));
}

// One ball radius before the first rail point, on the line from the second through it: points
// (100, 50) and (60, 50) with radius 16 give (116, 50).
Vec2 BallTrayNode::getEntryPoint() const
{
    if (path.empty()) return Vec2(0, 0);
    if (path.size() < 2) return path[0];
    return path[0] + (path[0] - path[1]).getNormalized() * ballRadius();
}

// Gives the entry point as if the tray stood at shownPosition, even while it is slid away. The
// anchor is the centre, so q minus half is the offset from the present place to the shown one,
// zero when the tray is there.
Vec2 BallTrayNode::getEntryPointInParent() const
{
    Node* parent = getParent();
    if (!parent) return getEntryPoint();
    const Vec2 q = convertToNodeSpace(parent->convertToWorldSpace(shownPosition));
    const Vec2 half(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    return parent->convertToNodeSpace(convertToWorldSpace(getEntryPoint() - half + q));
}

// ------------------------------------------------------------ balls

void BallTrayNode::addBall(BallSprite* ball)
{
    if (!background || !ball) return;
    entries.push_back(TrayEntry{ball, 0, false});
    // The light stays where it was in the world.
    const Vec2 light(BallSprite::kLightPosition.x, BallSprite::kLightPosition.y);
    Node* from = ball->getParent();
    // Converted before reparentTo, while getParent() still names the space the light is given in.
    ball->lightPosition = lightAt(from ? convertToNodeSpace(from->convertToWorldSpace(light)) : light);
    ball->updateOverlays();
    ball->reparentTo(this);
    const Vec2 entry = getEntryPoint();
    ball->setBallPosition(entry);
    ball->lastRollPosition = entry;
    if (!rolling) startRolling();
}

void BallTrayNode::giveBack(BallSprite* ball)
{
    ball->reparentTo(nullptr);
    ball->lightPosition = BallSprite::kLightPosition;
    ball->updateOverlays();
}

void BallTrayNode::releaseBall(BallSprite* ball)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].ball != ball) continue;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        giveBack(ball);
        // Only balls behind the gap can move up: releasing the third of five wakes the former
        // fourth and fifth, and the first two stay as they are.
        for (size_t k = i; k < entries.size(); ++k) entries[k].resting = false;
        if (!rolling) startRolling();
        return;
    }
}

void BallTrayNode::releaseAll()
{
    std::vector<TrayEntry> old;
    old.swap(entries);
    for (TrayEntry& e : old) giveBack(e.ball);
    if (!rolling) startRolling();
}

void BallTrayNode::update(float dt)
{
    if (!rolling) return;
    if (slides && hidden) show();
    const float R = ballRadius();
    const float touching = 2 * R;
    size_t restingCount = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        TrayEntry& e = entries[i];
        if (e.resting) {
            // A ball that comes to rest further down is counted only in the next frame, so the
            // animation stops one frame later.
            ++restingCount;
            continue;
        }
        if (path.empty()) continue;
        const Vec2 p = e.ball->getPosition();
        Vec2 prev;
        if (i > 0) {
            prev = entries[i - 1].ball->getPosition();
            if (prev.distance(p) <= touching) continue;  // waits behind the ball in front
        }
        const size_t index = std::min(static_cast<size_t>(std::max(e.nextPoint, 0)), path.size() - 1);
        const Vec2 target = path[index];
        const Vec2 u = (target - p).getNormalized();
        const float step = std::min(target.distance(p), kRollSpeed * dt);
        Vec2 q = p + u * step;
        if (i > 0 && q.distance(prev) <= touching) {
            // Stop where the centres are exactly 2R apart on the way in.
            const float b = (prev - p).dot(u);
            // The smaller root is the first contact along u. With R = 10 and the front ball 30
            // straight ahead, b = 30, disc = 900 + 400 - 900 = 400, and the ball moves 30 - 20 =
            // 10, leaving 20 between the centres. The max keeps rounding from giving the square
            // root a negative argument.
            const float disc = std::max(0.0f, b * b + 4 * R * R - prev.distanceSquared(p));
            q = p + u * (b - std::sqrt(disc));
            // Rest passes back only from a resting ball; behind one still moving, this ball tries
            // again in the next frame. Resting balls are skipped above, so the click sounds once
            // per stop.
            if (entries[i - 1].resting) {
                GameUtils::playEffect(sfx_ball_click, false, 1, 0, kClickGain);
                e.resting = true;
            }
        }
        if (q.distance(target) < kArrivedDistance) {
            if (index + 1 < path.size())
                e.nextPoint = static_cast<int>(index) + 1;
            else
                e.resting = true;
        }
        e.ball->setBallPosition(q);
        e.ball->rollByDisplacement();
    }
    if (restingCount == entries.size()) stopAnimation();
}

// ------------------------------------------------------------ sliding

void BallTrayNode::setTrayEnabled(bool enabled)
{
    slides = enabled;
    if (touchListener) touchListener->setEnabled(enabled);
    // show() refuses unless rolling is set; if no ball has to move, the next update clears it
    // again and sends the tray away.
    rolling = true;
    show();
}

void BallTrayNode::startRolling()
{
    rolling = true;
    if (slides) show();
}

void BallTrayNode::stopAnimation()
{
    rolling = false;
    if (slides) hide();
}

void BallTrayNode::show()
{
    if (!slides || !hidden || !rolling) return;
    // Drops a departure still waiting out its delay, which would otherwise carry the tray off
    // again.
    stopAllActions();
    runAction(MoveTo::create(kSlideSeconds, shownPosition));
    hidden = false;
}

void BallTrayNode::hide()
{
    if (!slides || hidden) return;
    // On sides 0 and 1 the picture is turned, so its height is the tray's width there: a height of
    // 60 moves the tray 70 px along hideDirection on every side.
    const Vec2 away = shownPosition + hideDirection * (pictureHeight() + 10);
    runAction(Sequence::create(DelayTime::create(kHideDelay), MoveTo::create(kSlideSeconds, away)));
    // Set at once, while the tray is still in view, so that show() can call it back during the
    // delay.
    hidden = true;
}
