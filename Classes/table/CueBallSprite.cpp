/*
 * Builds the cue ball together with the nodes for aiming and placing it, and keeps them in step.
 * Those nodes are siblings of the ball, not children, so they move only when updateOverlays or
 * setAim places them. setCueBallMode decides which of them show, and setAim stores the angle by
 * which the stick and the aim line are turned. Dragging runs through one touch listener, which
 * shares the dragging flag with setEnabled.
 */
#include "table/CueBallSprite.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "table/AimGuideNode.h"
#include "table/AimPrediction.h"
#include "table/CueStick.h"
#include "table/Table.h"

using namespace engine;

namespace {

constexpr uint8_t kRingOpacity = 225;

Sprite* ringSprite(TextId frameText)
{
    Sprite* s = Sprite::createWithSpriteFrameName(TextTable::getText(frameText));
    if (!s) return nullptr;
    s->setAnchorPoint(Vec2(0.5f, 0.5f));
    s->setOpacity(kRingOpacity);
    s->setScale(1.5f);
    return s;
}

}  // namespace

CueBallSprite::CueBallSprite() = default;

CueBallSprite::~CueBallSprite() = default;

CueBallSprite* CueBallSprite::create(float radius, const Vec2& position, Physics* physics)
{
    return createWith<CueBallSprite>([&](CueBallSprite* ball) {
        // A failure here rejects the ball before any touch listener is registered for it.
        if (!ball->initWithFile(GameUtils::ballTextureName(0)) || !ball->initBall(0, radius, position, physics))
            return false;
        ball->createDragListener();
        return true;
    });
}

void CueBallSprite::createOverlays(Node* parent)
{
    BallSprite::createOverlays(parent);
    if (!parent) return;
    const Vec2 p = getPosition();
    // Each node is made only while its pointer is empty, so a repeated call adds no second copy
    // but does retry one that could not be made before.
    if (!cueStick) {
        // Null only without a cue catalogue: the ball then aims without a stick.
        cueStick = CueStick::create(0);
        if (cueStick) {
            cueStick->setPosition(p);
            parent->addChild(cueStick, 21);
        }
    }
    if (!aimGuide) {
        aimGuide = AimGuideNode::create();
        if (aimGuide) {
            aimGuide->setPosition(p);
            parent->addChild(aimGuide, 19);
        }
    }
    if (!aimLine) {
        aimLine = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_aim_line));
        if (aimLine) {
            // Anchored at the middle of its left edge, the line starts at the ball's centre and
            // swings around it when rotated.
            aimLine->setAnchorPoint(Vec2(0, 0.5f));
            aimLine->setOpacity(128);
            parent->addChild(aimLine, 19);
        }
    }
    if (!placementRing) {
        placementRing = ringSprite(text_frame_placement_ring);
        if (placementRing) parent->addChild(placementRing, 19);
    }
    if (!blockedRing) {
        blockedRing = ringSprite(text_frame_blocked_ring);
        if (blockedRing) parent->addChild(blockedRing, 20);
    }
    if (!handHint) createHandHint(parent);
    // Comes last because the mode sets the visibility of the nodes just made.
    setCueBallMode(CueBallMode::Hidden);
}

void CueBallSprite::createHandHint(Node* parent)
{
    handHint = Sprite::create();
    if (!handHint) return;
    handHint->setAnchorPoint(Vec2(0.5f, 0.5f));
    handHint->setOpacity(kRingOpacity);
    // The hand is drawn at full size for a ball radius of 20; a radius of 15 scales it to 0.75.
    handHint->setScale(GameUtils::g_tableSpec.ballRadius / 20.0f);
    // Press, then a pause with the hand faded out. Without its frames the
    // hint stays an empty sprite.
    Animation* animation = GameUtils::getFrameAnimation(TextTable::getText(text_anim_hand_hint),
                                                        TextTable::getText(text_format_hand_hint), 0, 3, 0.88f);
    if (Animate* press = Animate::create(animation)) {
        // The final FadeTo undoes the FadeOut; without it the hand would stay invisible from the
        // second round on.
        handHint->runAction(RepeatForever::create(Sequence::create(press, FadeOut::create(0.016f),
                                                                   DelayTime::create(1.0f),
                                                                   FadeTo::create(0.016f, kRingOpacity))));
    }
    parent->addChild(handHint, 19);
}

void CueBallSprite::setOrder(bool sunk)
{
    // The base class sets its order first; for a ball that is not sunk, the lines below then
    // override it, so this call has to stay ahead of them.
    BallSprite::setOrder(sunk);
    if (sunk) return;
    setLocalZOrder(15);
    if (highlight) highlight->setLocalZOrder(16);
}

void CueBallSprite::updateOverlays()
{
    BallSprite::updateOverlays();
    const Vec2 p = getPosition();
    if (aimGuide) aimGuide->setPosition(p);
    if (placementRing) placementRing->setPosition(p);
    if (blockedRing) blockedRing->setPosition(p);
    if (handHint) handHint->setPosition(p);
    if (cueStick && cueStickFollows) {
        cueStick->setPosition(p);
        // cueAngle is in radians and is negated on its way to degrees. For an angle of pi/2 the
        // stick gets 90 and the aim line -90, half a turn apart, so the stick lies opposite the
        // direction of aim.
        cueStick->setRotation(180 - cueAngle * kDegreesPerRadian);
    }
    if (aimLine && aimLine->isVisible()) {
        aimLine->setPosition(p);
        aimLine->setRotation(-cueAngle * kDegreesPerRadian);
    }
}

void CueBallSprite::setCueBallMode(CueBallMode m)
{
    // A request made during the simulation is stored as Hidden and not remembered, so the wanted
    // mode has to be requested again once the shot is over.
    mode = (table && table->isSimulating) ? CueBallMode::Hidden : m;
    bool stick = false, guide = false, line = false, ring = false, blocked = false, hand = false;
    switch (mode) {
    case CueBallMode::Hidden:
        break;
    case CueBallMode::Aim:
        stick = guide = true;
        break;
    case CueBallMode::AimDrag:
        stick = guide = line = true;
        break;
    case CueBallMode::InHand:
        stick = guide = hand = true;
        break;
    case CueBallMode::Placing:
        ring = true;
        break;
    case CueBallMode::PlacingBlocked:
        ring = blocked = true;
        break;
    default:
        // Not a mode: everything stays as it is.
        updateOverlays();
        return;
    }
    if (cueStick) {
        if (stick) cueStick->setVisible(true);
        else cueStick->hide();
    }
    if (aimGuide) aimGuide->setVisible(guide);
    if (aimLine) aimLine->setVisible(line);
    if (placementRing) placementRing->setVisible(ring);
    if (blockedRing) blockedRing->setVisible(blocked);
    if (handHint) {
        handHint->setVisible(hand);
        // Pausing keeps the endless press animation from running while the hand is hidden.
        if (hand) handHint->resume();
        else handHint->pause();
    }
    // Has to follow the visibility changes: updateOverlays places the aim line only when it is
    // visible, so a line that has just appeared gets its position and angle here.
    updateOverlays();
}

void CueBallSprite::setAim(const AimInfo& aim)
{
    // The whole prediction is dropped, the angle included, because updateOverlays turns the stick
    // by cueAngle and would otherwise swing it in mid-stroke.
    if (cueStick && cueStick->isStriking()) return;
    cueAngle = aim.aimAngle;
    if (aimGuide) {
        // The guide node sits on the ball, so the ghost position is passed relative to it: a ghost
        // at (300, 200) with the ball at (100, 200) becomes (200, 0).
        aimGuide->setGuide(aim.ghostPosition - getPosition(), radius, aim.cueDirection, aim.cueGuideLength,
                           aim.objectDirection, aim.objectGuideLength, aim.wrongTarget);
    }
    if (cueStick) {
        cueStick->setPosition(getPosition());
        cueStick->setRotation(180 - cueAngle * kDegreesPerRadian);
    }
    if (aimLine && aimLine->isVisible()) {
        aimLine->setPosition(getPosition());
        aimLine->setRotation(-cueAngle * kDegreesPerRadian);
    }
}

void CueBallSprite::setEnabled(bool enabled)
{
    if (dragListener) dragListener->setEnabled(enabled);
    // This does not depend on the argument: switching the listener on during a drag ends that drag
    // too. The flag is cleared before onDrop, so a setEnabled call made from the hook does not
    // drop a second time.
    if (dragging) {
        dragging = false;
        if (onDrop) onDrop();
    }
}

void CueBallSprite::createDragListener()
{
    if (dragListener) return;
    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        Node* parent = getParent();
        if (!parent) return false;
        // The touch is brought into the parent's space because getPosition is expressed there.
        const Vec2 p = parent->convertToNodeSpace(touch->getLocation());
        if (p.distance(getPosition()) > kGrabDistance) return false;
        // The hook runs while dragging is still false, so a setEnabled call made from onGrab does
        // not lead to onDrop.
        if (onGrab) onGrab();
        dragging = true;
        return true;
    };
    // A drag cut off by setEnabled(false) ignores the rest of its touch, even
    // when the listener is switched on again before the finger lifts.
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (dragging && onDrag) onDrag(touch);
    };
    // A cancelled touch ends the drag just as a lifted finger does.
    auto end = [this](Touch*, Event*) {
        if (!dragging) return;
        dragging = false;
        if (onDrop) onDrop();
    };
    listener->onTouchEnded = end;
    listener->onTouchCancelled = end;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    dragListener = listener;
}
