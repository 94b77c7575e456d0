/*
 * Draws a simulated ball: each frame step of the BallBody part ends in onFrameStepped, which
 * copies the body's position to the sprite, turns the picture by the step's roll and moves the
 * overlays along. Leaving play goes through hide() and sendToTray(), coming back through reset(),
 * and onTable tells in between whether the body is stepped. The overlays are siblings of the ball
 * in its parent, not its children, so code that moves, hides, fades or reparents the ball has to
 * do the same to them.
 */
#include "table/BallSprite.h"

#include <cmath>
#include <cstdlib>

#include <box2d/box2d.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Scheduler.h"
#include "engine/ShaderProgram.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "table/Physics.h"

using namespace engine;

BallSprite::TrayLink BallSprite::trayLink;

namespace {

constexpr float kBrightness = 0.8f;
constexpr float kSunkBrightness = 0.5f;
const Vec2 kOffTable(-100, -100);

std::string text(TextId id) { return TextTable::getText(id); }

// Overlay sizes and offsets and the tray's roll use this shared table radius, read at each call;
// the sprite's scale, the body and the shader use the ball's own radius member.
float tableBallRadius() { return GameUtils::g_tableSpec.ballRadius; }

const Vec3 kAxisX(1, 0, 0), kAxisY(0, 1, 0);

}  // namespace

BallSprite::BallSprite() = default;

BallSprite::~BallSprite() = default;

BallSprite* BallSprite::create(BallNumber number, float radius, const Vec2& position, Physics* physics)
{
    return create(GameUtils::ballTextureName(number), number, radius, position, physics);
}

BallSprite* BallSprite::create(const std::string& file, float radius, const Vec2& position, Physics* physics)
{
    return create(file, 1, radius, position, physics);
}

BallSprite* BallSprite::create(const std::string& file, BallNumber number, float radius, const Vec2& position,
                               Physics* physics)
{
    return createWith<BallSprite>([&](BallSprite* ball) {
        return ball->initWithFile(file) && ball->initBall(number, radius, position, physics);
    });
}

// The order matters: the body is made from radius, the shader state also reads it, and
// setBallPosition can move only a body that already exists. The home spot is written outright
// because setBallPosition fills it only while it is still (0, 0).
bool BallSprite::initBall(BallNumber number, float r, const Vec2& position, Physics* world)
{
    physics = world;
    setRadius(r);
    createBody();
    ballNumber = number;
    setProgram();
    setBallPosition(position);
    homePosition = position;
    return true;
}

bool BallSprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    texture->setAntiAliasTexParameters();
    if (!Sprite::initWithTexture(texture)) return false;
    radius = texture->getContentSize().width / 2;
    lightPosition = kLightPosition;
    textureRotation = Mat4::IDENTITY;
    lastRollPosition = Vec2(0, 0);
    homePosition = Vec2(0, 0);
    onTable = true;
    shadow = highlight = marker = nullptr;
    textureFile = file;
    overlaysCreated = false;
    auto* listener = EventListenerCustom::create(text(text_event_effect_reapply), [this](EventCustom*) {
        setProgram();
    });
    if (listener)
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// The flag keeps a later entry, such as one after reparentTo, from running createOverlays again,
// which would put the ball back into the on-table Z order.
void BallSprite::onEnter()
{
    Sprite::onEnter();
    if (!overlaysCreated && getParent()) createOverlays(getParent());
}

void BallSprite::createOverlays(Node* parent)
{
    const float r = tableBallRadius();
    if (!shadow) {
        shadow = Sprite::createWithSpriteFrameName(text(text_frame_shadow));
        if (shadow) {
            shadow->setTag(kOverlayTag);
            shadow->setScale(r / 13.5f);
            parent->addChild(shadow);
        }
    }
    if (!highlight) {
        highlight = Sprite::createWithSpriteFrameName(text(text_frame_highlight));
        if (highlight) {
            highlight->setTag(kOverlayTag);
            highlight->setOpacity(192);
            highlight->setScale(r / 55.0f);
            parent->addChild(highlight);
        }
    }
    if (!marker) {
        marker = Sprite::createWithSpriteFrameName(text(text_frame_marker));
        if (marker) {
            marker->setVisible(false);
            parent->addChild(marker);
        }
    }
    setOrder(false);
    overlaysCreated = true;
    updateOverlays();
}

Vec3 BallSprite::lightDirection() const
{
    Vec3 d = lightPosition - getPosition3D();
    const float len = d.length();
    return len > 0 ? d * (1.0f / len) : d;
}

void BallSprite::updateOverlays()
{
    const Vec3 n = lightDirection();
    const float r = tableBallRadius();
    const Vec2 p = getPosition();
    // A ball right under the light gets no offset. With z 0, a ball 400 px left of the light at
    // height 1200 has n.x = 400 / 1265 = 0.316, so at radius 16 the highlight sits 5 px to its
    // right and the shadow 5 px to its left.
    const Vec2 along(n.x * r, n.y * r);
    if (shadow) shadow->setPosition(p - along);
    if (highlight) highlight->setPosition(p + along);
    if (marker) marker->setPosition(p);
    if (ProgramState* state = getProgramState()) state->setUniformVec3(text(text_shine), Vec3(n.x, -n.y, n.z));
}

void BallSprite::setOrder(bool sunk)
{
    if (shadow) shadow->setLocalZOrder(sunk ? 7 : 11);
    setLocalZOrder(sunk ? 8 : 13);
    if (highlight) highlight->setLocalZOrder(sunk ? 9 : 14);
    if (marker) marker->setLocalZOrder(sunk ? 12 : 17);
}

void BallSprite::setTexture(const std::string& file)
{
    Sprite::setTexture(file);
    setProgram();
    textureFile = file;
}

// The picture's width spans the diameter: 64 px at radius 16 gives a scale of 2 * 16 / 64 = 0.5.
// Without a texture only radius changes.
void BallSprite::setRadius(float r)
{
    radius = r;
    const float width = getTexture() ? getTexture()->getContentSize().width : 0;
    if (width > 0) setScale(2 * r / width);
}

void BallSprite::setProgram()
{
    ShaderProgram* program = GameUtils::getEffectProgram(text(text_ball_program));
    if (!program) return;
    ProgramState* state = ProgramState::create(program);
    if (!state) return;
    setProgramState(state);
    const Vec3 n = lightDirection();
    state->setUniformVec3(text(text_shine), Vec3(n.x, -n.y, n.z));
    state->setUniformMat4(text(text_uniform_rotation), textureRotation);
    state->setUniformFloat(text(text_uniform_brightness), kBrightness);
    state->setUniformFloat(text(text_uniform_radius), radius);
}

void BallSprite::setBrightness(float brightness)
{
    if (ProgramState* state = getProgramState()) state->setUniformFloat(text(text_uniform_brightness), brightness);
}

b2Body* BallSprite::createBody()
{
    if (!physics) return nullptr;
    return physics->addBall(*this, radius / Physics::kPixelsPerMetre);
}

void BallSprite::setBallPosition(const Vec2& p)
{
    if (homePosition == Vec2(0, 0)) homePosition = p;
    setPosition(p);
    setBodyPosition(p);
    updateOverlays();
}

Vec2 BallSprite::getPhysicsPosition() const { return getPosition() / Physics::kPixelsPerMetre; }

void BallSprite::setRoll(float yaw, float pitch, float roll)
{
    setRoll(Quaternion::fromYawPitchRoll(yaw, pitch, roll));
}

// The new turn is multiplied on the left, so it acts about the view's fixed axes after all earlier
// turns. On the right it would act about axes already turned with the ball, and the picture would
// not roll the way the ball travels.
void BallSprite::setRoll(const Quaternion& q)
{
    textureRotation = q.toMatrix() * textureRotation;
    if (ProgramState* state = getProgramState()) state->setUniformMat4(text(text_uniform_rotation), textureRotation);
}

// Rolling turns the ball by way / radius: 8 px to the right at radius 16 is 0.5 rad about the y
// axis. Whoever makes the ball jump must also set lastRollPosition, or the next call turns the
// jump into roll.
void BallSprite::rollByDisplacement()
{
    const Vec2 d = getPosition() - lastRollPosition;
    const float r = tableBallRadius();
    setRoll(Quaternion::fromAxisAngle(kAxisY, d.x / r) * Quaternion::fromAxisAngle(kAxisX, d.y / r));
    updateOverlays();
    lastRollPosition = getPosition();
}

void BallSprite::update(float dt) { frameStep(dt); }

// frameStep calls this only with a body, so body needs no check. The position goes to the sprite
// alone: the body is its source here, and setBallPosition would write it back.
void BallSprite::onFrameStepped(const Vec3& roll)
{
    const b2Vec2 p = body->GetPosition();
    setPosition(Vec2(p.x * Physics::kPixelsPerMetre, p.y * Physics::kPixelsPerMetre));
    setRoll(Quaternion::fromYawPitchRoll(roll.x, roll.y, roll.z));
    updateOverlays();
}

void BallSprite::onSunk()
{
    setOrder(true);
    if (shadow) shadow->setVisible(false);
    if (highlight) highlight->setVisible(false);
    setBrightness(kSunkBrightness);
}

void BallSprite::onDropEnded()
{
    hide();
    sendToTray();
}

// Shows the ball again as a picture only: onTable stays false and the body meets nothing. A ball
// still on the table goes through hide() first to get there; after onDropEnded that is already
// done.
void BallSprite::sendToTray()
{
    if (onTable) hide();
    if (shadow) shadow->setVisible(true);
    if (highlight) highlight->setVisible(true);
    if (marker) marker->setVisible(false);
    setVisible(true);
    setBrightness(kBrightness);
    if (trayLink.addBall) trayLink.addBall(this);
}

void BallSprite::hide()
{
    setVisible(false);
    takeOffTable();
    hideOverlays();
    setPosition(kOffTable);
}

// Also undoes the dimming of onSunk and the opacities left by showGhostAt and the marker pulse;
// 192 is the highlight's opacity from createOverlays.
void BallSprite::reset()
{
    putBackOnTable();
    setBrightness(kBrightness);
    setBallPosition(homePosition);
    setOrder(false);
    setVisible(true);
    hideMarker();
    if (shadow) shadow->setVisible(true);
    if (highlight) highlight->setVisible(true);
    if (trayLink.releaseBall) trayLink.releaseBall(this);
    setOpacity(255);
    if (shadow) shadow->setOpacity(255);
    if (highlight) highlight->setOpacity(192);
    if (marker) marker->setOpacity(255);
}

void BallSprite::forEachOverlay(const std::function<void(Sprite*)>& fn) const
{
    for (Sprite* s : {shadow, highlight, marker})
        if (s) fn(s);
}

void BallSprite::hideOverlays()
{
    forEachOverlay([](Sprite* s) { s->setVisible(false); });
}

void BallSprite::showMarker(bool pulse)
{
    if (!marker) return;
    const float s = getScaleX();
    marker->setPosition(getPosition());
    marker->setRotation(0);
    marker->setScale(2 * s);
    marker->setVisible(true);
    if (!pulse) return;
    marker->setOpacity(0);
    marker->setScale(1.6f * s);
    Sprite* ring = marker;
    // After a delay of 1 s a pulse starts every 3 s. It lasts 2 s (0.9 + 0.2 + 0.9 for the fades,
    // 1 + 1 for the scale), which leaves 1 s of pause. The lambda keeps the scale read at this
    // call.
    ring->schedule(
        [ring, s](float) {
            ring->runAction(Spawn::create(RotateBy::create(2.0f, 180.0f),
                                          Sequence::create(FadeIn::create(0.9f), DelayTime::create(0.2f),
                                                           FadeOut::create(0.9f)),
                                          Sequence::create(ScaleTo::create(1.0f, 2 * s), ScaleTo::create(1.0f, 1.6f * s))));
        },
        3.0f, Scheduler::REPEAT_FOREVER, 1.0f, text(text_key_marker_pulse));
}

void BallSprite::hideMarker()
{
    if (!marker) return;
    marker->unschedule(text(text_key_marker_pulse));
    marker->setVisible(false);
}

void BallSprite::setMarkerShown(bool shown)
{
    if (!marker) return;
    if (shown) showMarker(true);
    else hideMarker();
}

// Positions are carried over as plain numbers, not converted, so a caller that changes the
// coordinate space has to place the ball anew.
void BallSprite::reparentTo(Node* parent)
{
    if (!parent && trayLink.tableArea) parent = trayLink.tableArea();
    if (!parent || parent == getParent()) return;
    Node* nodes[4] = {this, shadow, highlight, marker};
    for (Node* n : nodes) {
        if (!n) continue;
        // The old parent may hold the last reference; retaining keeps the node alive between
        // removal and addChild.
        n->retain();
        n->removeFromParentAndCleanup(true);
        parent->addChild(n);
        n->release();
    }
}

float BallSprite::randomSigned() { return static_cast<float>(std::rand()) / 2147483648.0f * 2 - 1; }

// reset() restores contacts, onTable and full opacity, so the empty mask, the cleared onTable and
// the fading must come after it. With onTable false again, frameStep leaves the ghost alone.
void BallSprite::showGhostAt(const Vec2& p)
{
    if (onTable) return;
    reset();
    setFilter(0x0001, 0x0000, 0);
    setBallPosition(p);
    onTable = false;
    const float r1 = randomSigned(), r2 = randomSigned(), r3 = randomSigned();
    setRoll(r1, r2, kPi * r3);
    setOpacity(128);
    forEachOverlay([](Sprite* s) { s->setOpacity(128); });
}

void BallSprite::resetTo(const Vec2& p)
{
    reset();
    setBallPosition(p);
}
