/*
 * Carries a shot from aiming to judgement. Gestures from the table and wheel end in setAngle,
 * which stores the angle and has refreshAim pass a fresh prediction to the listeners. shoot locks
 * the controls and starts the stroke; the strike itself happens in onStrokeHit, which reads power,
 * angle and spin at that moment. The physics callbacks then fill the global shot record until
 * onBallsStopped clears the inputs and calls for the verdict. Parts may be null, so the methods
 * test for them, and init must run before the hooks of a mode are set.
 */
#include "table/ShotController.h"

#include <cmath>
#include <cstdlib>

#include <box2d/box2d.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "foundation/TextTable.h"
#include "table/BallTrayNode.h"
#include "table/BilliardContactListener.h"
#include "table/BodyTag.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/FineAimWheel.h"
#include "table/PowerMeter.h"
#include "table/Shooter.h"
#include "table/ShotJudge.h"
#include "table/SpinButton.h"
#include "table/SpinPopup.h"
#include "table/Table.h"
#include "table/TargetBallNode.h"

using namespace engine;

namespace {
ShotRecord& record() { return GameUtils::g_shotRecord; }

// A body without a tag counts as neither ball nor cushion.
bool isBall(const b2Body* body)
{
    const BodyTag* tag = bodyTagOf(body);
    return tag && tag->getBodyType() == BodyType::Ball;
}

bool isCushion(const b2Body* body)
{
    const BodyTag* tag = bodyTagOf(body);
    return tag && tag->getBodyType() == BodyType::Cushion;
}

// Power as the controller keeps it: 0..100, and nothing that is not a
// number becomes a strike.
float clampPower(float f)
{
    // The comparison is negated because every ordered comparison with NaN is false: NaN, zero and
    // negative values all return 0 here. Of the rest, 250 or infinity gives 100 and 40 stays 40.
    if (!(f > 0)) return 0;
    return f >= 100 ? 100 : f;
}
}  // namespace

ShotController* ShotController::getInstance()
{
    // Lives from the first call to the end of the process, which the hooks rely on, since they
    // capture this.
    static ShotController instance;
    return &instance;
}

// --- binding ---

void ShotController::init(const ShotControls& c)
{
    screen = c.screen;
    gameMode = c.gameMode;
    table = c.table;
    // The install calls work on the members, so each must come after the parts it uses have been
    // assigned. A null table or wheel makes its installer do nothing.
    installTableHooks();
    cueBall = table ? table->cueBall : nullptr;
    ballTray = c.ballTray;
    powerMeter = c.powerMeter;
    fineAimWheel = c.fineAimWheel;
    installTrayLink();
    installWheelHooks();
    targetPreview = c.targetPreview;
    spinPopup = c.spinPopup;
    spinButton = c.spinButton;
    hookContactListener();
    dragBaseAngle = 0;
    aimAngle = 0;
    force = 0;
    spinOffset = Vec2();
    // A mode has to set its three hooks after init, or they are lost here.
    angleFilter = nullptr;
    onAimChanged = nullptr;
    onShoot = nullptr;
}

void ShotController::release(const Node* gone)
{
    // A former screen may report its end after a new one has been bound; the comparison keeps that
    // late call from unbinding the new screen. The null test matters when nothing is bound, as
    // null would otherwise equal screen.
    if (!gone || gone != screen) return;
    screen = nullptr;
    table = nullptr;
    cueBall = nullptr;
    fineAimWheel = nullptr;
    powerMeter = nullptr;
    ballTray = nullptr;
    targetPreview = nullptr;
    spinPopup = nullptr;
    spinButton = nullptr;
    gameMode = nullptr;
    // The hooks belong to the screen's mode.
    angleFilter = nullptr;
    onAimChanged = nullptr;
    onShoot = nullptr;
    BallSprite::trayLink = {};
}

void ShotController::installTableHooks()
{
    if (!table) return;
    table->onStopped = [this] { onBallsStopped(); };
    table->onTouchBegan = [this] { beginAimDrag(); };
    table->onAimRotate = [this](float delta) { setAngleFromBase(delta); };
    table->onAimAt = [this](float angle) { settleAim(angle); };
    // The end of a drag passes the current angle, so settleAim makes no turn and just leaves the
    // drag mode and refreshes. A tap passes a new angle through onAimAt and may start a tween.
    table->onAimEnd = [this] { settleAim(aimAngle); };
    table->onCueBallMoved = [this] { refreshAim(aimAngle); };
}

void ShotController::installWheelHooks()
{
    if (!fineAimWheel) return;
    fineAimWheel->onBegan = [this] { beginAimDrag(); };
    fineAimWheel->onRotate = [this](float delta) { rotateBy(delta); };
    fineAimWheel->onEnded = [this] { settleAim(aimAngle); };
}

void ShotController::installTrayLink()
{
    // Read at each call, so a released screen's tray is never reached.
    BallSprite::trayLink.addBall = [this](BallSprite* b) {
        if (ballTray) ballTray->addBall(b);
    };
    // trayLink is shared by all BallSprite objects, so the last screen bound supplies the tray and
    // table area for every ball.
    BallSprite::trayLink.releaseBall = [this](BallSprite* b) {
        if (ballTray) ballTray->releaseBall(b);
    };
    BallSprite::trayLink.tableArea = [this]() -> Node* { return table ? table->tableArea : nullptr; };
}

void ShotController::hookContactListener()
{
    if (!table) return;
    table->physics.setBallHitCallback([this](BallBody* a, BallBody* b) { onBallBallContact(a, b); });
    table->physics.setCushionHitCallback([this](BallBody* b) { onCushionContact(b); });
    table->physics.setPocketedCallback([this](BallBody* b, int pocket) { onBallPocketed(b, pocket); });
}

void ShotController::setTouchEnabled(bool enabled)
{
    if (table) table->setEnabled(enabled);
    if (fineAimWheel) fineAimWheel->setEnabled(enabled);
    if (powerMeter) powerMeter->setEnabled(enabled);
    setSpinButtonActive(enabled);
    if (enabled) {
        if (fineAimWheel) fineAimWheel->show();
        if (powerMeter) powerMeter->show();
        if (spinButton) spinButton->show();
        if (record().ballInHand && cueBall) {
            cueBall->setEnabled(true);
            cueBall->setCueBallMode(CueBallMode::InHand);
            // Returns early so that the lines at the end do not switch the cue ball's dragging off
            // again. When the controls are taken away, those lines run even with ball in hand.
            return;
        }
    } else {
        if (fineAimWheel) fineAimWheel->hide();
        if (powerMeter) powerMeter->hide();
        if (spinButton) spinButton->hide();
    }
    if (!cueBall) return;
    cueBall->setEnabled(false);
    cueBall->setCueBallMode(CueBallMode::Aim);
}

void ShotController::setSpinButtonActive(bool active)
{
    if (!spinButton) return;
    spinButton->button->setEnabled(active);
    spinButton->button->setBright(active);
}

void ShotController::setCueBallMode(CueBallMode mode)
{
    if (cueBall) cueBall->setCueBallMode(mode);
    refreshAim(aimAngle);
}

void ShotController::respotCueBall()
{
    if (!cueBall) return;
    cueBall->reset();
    // For a break shot the home position from reset is final; otherwise the ball is then moved on
    // from the centre of the area.
    if (record().breakShot || !table) return;
    const Size& s = table->tableArea->getContentSize();
    table->respotBall(cueBall, Vec2(s.width / 2, s.height / 2));
}

void ShotController::resetForNewRack()
{
    // The table goes first: the search for the nearest ball reads positions and onTable flags,
    // which must already be those of the new rack.
    if (table) table->reset();
    aimAtNearestBall();
    setForce(0);
    setSpin(Vec2());
}

// --- aim ---

void ShotController::setAngle(float a)
{
    // The first wrap gives the filter a bounded angle; the second is needed because the filter may
    // return any value.
    a = wrapAngle(a);
    if (angleFilter) a = angleFilter(a);
    aimAngle = wrapAngle(a);
    refreshAim(aimAngle);
}

void ShotController::refreshAim(float a)
{
    if (!table) return;
    AimInfo info;
    computeAim(info, a);
    // The hook gets the prediction by non-const reference and runs first, so whatever it changes
    // also reaches the preview and the cue ball.
    if (onAimChanged) onAimChanged(info);
    if (targetPreview) targetPreview->showBall(info.targetBall);
    if (cueBall) cueBall->setAim(info);
}

void ShotController::beginAimDrag()
{
    dragBaseAngle = aimAngle;
    if (cueBall) cueBall->setCueBallMode(CueBallMode::AimDrag);
}

// The delta counts from the start of the drag, not from the last move. With a base of 1.0, deltas
// of 0.1 and then 0.15 end at 1.15.
void ShotController::setAngleFromBase(float delta) { setAngle(dragBaseAngle + delta); }

// Here the delta is a step on top of the current angle: 0.1 and then 0.15 from 1.0 end at 1.25,
// unless angleFilter changes them.
void ShotController::rotateBy(float delta) { setAngle(aimAngle + delta); }

void ShotController::settleAim(float target)
{
    if (cueBall) cueBall->setCueBallMode(CueBallMode::Aim);
    const float d = target - aimAngle;
    // The difference is not reduced to the shorter way here; tweenAngleTo does that. Even a zero
    // difference goes through setAngle, so the aim is refreshed after the mode change.
    if (std::fabs(d) > kSettleThreshold)
        tweenRotateBy(d, nullptr);
    else
        setAngle(target);
}

float ShotController::angleTo(const Vec2& p) const
{
    const Vec2 c = cueBall ? cueBall->getPosition() : Vec2();
    // The result lies in -pi..pi. From a cue ball at (1, 1) to the point (1, 3) it is atan2(2, 0),
    // or pi/2. Without a cue ball the angle is taken from the origin.
    return std::atan2(p.y - c.y, p.x - c.x);
}

BallSprite* ShotController::findNearestBall() const
{
    if (!table || !cueBall) return nullptr;
    const Vec2 c = cueBall->getPosition();
    BallSprite* best = nullptr;
    float bestDistance = 0;
    for (BallSprite* b : table->balls) {
        if (!b->onTable || b == cueBall) continue;
        // Squared distances order the balls just as real ones do and save the square root.
        const float d = c.distanceSquared(b->getPosition());
        if (!best || d < bestDistance) {
            best = b;
            bestDistance = d;
        }
    }
    return best;
}

void ShotController::aimAt(const Vec2& point) { setAngle(angleTo(point)); }

void ShotController::aimAtNearestBall()
{
    if (BallSprite* b = findNearestBall()) {
        // Written straight to aimAngle, so refreshAim has to be called below to pass the change
        // on.
        aimAngle = angleTo(b->getPosition());
    } else {
        const float u = static_cast<float>(std::rand()) / 2147483648.0f;
        aimAngle = u * kTwoPi;
    }
    refreshAim(aimAngle);
}

void ShotController::tweenAngleTo(float target, std::function<void()> done)
{
    // Bounded first, so a huge target cannot keep the loops below turning.
    float d = wrapAngle(target - aimAngle);
    while (d > kPi) d -= kTwoPi;
    while (d < -kPi) d += kTwoPi;
    // From 0.1 to 6.2 the difference of 6.1 exceeds pi and becomes about -0.183, so the aim turns
    // back through zero to about -0.083. setAngle wraps and filters each step.
    if (d == 0 || !table) return;
    // The steps set absolute angles, so an aim change made elsewhere during the tween is
    // overwritten by the next step.
    GameUtils::tweenValue(
        table, TextTable::getText(text_key_aim_tween), [this](float a) { setAngle(a); }, std::move(done), aimAngle,
        aimAngle + d, kTweenSeconds, kTweenStep);
}

void ShotController::tweenAngleFromBase(float delta, std::function<void()> done)
{
    tweenAngleTo(dragBaseAngle + delta, std::move(done));
}

void ShotController::tweenRotateBy(float delta, std::function<void()> done)
{
    tweenAngleTo(aimAngle + delta, std::move(done));
}

void ShotController::tweenAimAt(const Vec2& point, std::function<void()> done)
{
    tweenAngleTo(angleTo(point), std::move(done));
}

void ShotController::stopAimTween()
{
    // Node and key must match those used in tweenAngleTo, or the tween is not found.
    if (table) GameUtils::cancelTween(table, TextTable::getText(text_key_aim_tween));
}

// The cast is unchecked: whatever is stored as the record's shooter must be a Shooter or null.
Shooter* ShotController::shooter() { return static_cast<Shooter*>(record().shooter); }

const std::vector<BallSprite*>* ShotController::allowedTargets() const
{
    const Shooter* s = shooter();
    // Points into the shooter itself, so the result must not be kept beyond the shooter's life.
    return s ? &s->targets : nullptr;
}

void ShotController::computeAim(AimInfo& info, float angle) const
{
    if (!table) {
        // Resets the caller's struct, so no earlier prediction is taken for a current one.
        info = AimInfo{};
        return;
    }
    AimPrediction::computeAim(info, angle, *table, allowedTargets());
}

float ShotController::castAimAtBalls(BallSprite** ballOut, float angle) const
{
    if (!table) {
        if (ballOut) *ballOut = nullptr;
        // Infinity stands for no hit at any distance. ballOut may be null on this path.
        return INFINITY;
    }
    return AimPrediction::castAimAtBalls(ballOut, angle, *table);
}

float ShotController::castAimAtCushions(Vec2& directionOut, float angle) const
{
    // Without a table, directionOut is left as the caller passed it; test the distance before
    // using it.
    return table ? AimPrediction::castAimAtCushions(directionOut, angle, *table) : INFINITY;
}

bool ShotController::isWrongTarget(const BallSprite* ball) const
{
    return AimPrediction::isWrongTarget(ball, allowedTargets());
}

// --- power and spin ---

void ShotController::setForce(float f)
{
    force = clampPower(f);
    if (powerMeter) powerMeter->setForce(force);
    if (cueBall && cueBall->cueStick) cueBall->cueStick->setForce(force);
}

void ShotController::tweenForce(float target, std::function<void()> done)
{
    target = clampPower(target);
    // Compared after clamping, so a request for 150 at power 100 does nothing.
    if (target == force || !powerMeter) return;
    GameUtils::tweenValue(
        powerMeter, TextTable::getText(text_key_power_tween), [this](float f) { setForce(f); }, std::move(done), force,
        target, kTweenSeconds, kTweenStep);
}

void ShotController::stopForceTween()
{
    if (powerMeter) GameUtils::cancelTween(powerMeter, TextTable::getText(text_key_power_tween));
}

void ShotController::setSpin(const Vec2& spinIn)
{
    // One NaN or infinite component drops the whole vector to no spin, as it could not be
    // normalized.
    Vec2 s = std::isfinite(spinIn.x) && std::isfinite(spinIn.y) ? spinIn : Vec2();
    if (s.length() > 1) s.normalize();
    if (spinPopup) spinPopup->setSpin(s);
    if (spinButton) spinButton->setSpin(s);
    const float r = GameUtils::g_tableSpec.ballRadius;
    // The factor is 1/32. An input of (3, 4) is first shortened to (0.6, 0.8); with a ball radius
    // of 0.032 the offset is then (0.0006, 0.0008).
    spinOffset = Vec2(r * s.x * 0.03125f, r * s.y * 0.03125f);
}

// --- the shot ---

void ShotController::shoot()
{
    if (force <= 0) return;
    if (onShoot) onShoot();
    if (cueBall) cueBall->setCueBallMode(CueBallMode::Aim);
    if (targetPreview) targetPreview->setTexture(TextTable::getText(text_default_string));
    Shooter* human = gameMode ? gameMode->getLocalHumanPlayer() : nullptr;
    // Only when the local human is the one shooting; other shooters do not get endTurn from here.
    if (human && human == shooter()) human->endTurn();
    // Runs before the stroke, while the balls still rest where the player aimed.
    fireTouchingContacts();

    if (table) table->setEnabled(false);
    if (cueBall) cueBall->setEnabled(false);
    if (fineAimWheel) fineAimWheel->setEnabled(false);
    if (powerMeter) powerMeter->setEnabled(false);
    setSpinButtonActive(false);
    if (fineAimWheel) fineAimWheel->hide();
    if (powerMeter) powerMeter->hide();
    if (spinButton) spinButton->hide();
    if (spinPopup && !spinPopup->closed) spinPopup->close();

    CueStick* stick = cueBall ? cueBall->cueStick : nullptr;
    if (!stick) {
        // No cue to stroke with (an empty catalogue): the strike at once.
        onStrokeHit();
        onStrokeDone();
        return;
    }
    // Both callbacks come later, when the screen may have been released, so they test the parts
    // again. The power must stay set until the hit; it is cleared in onBallsStopped.
    stick->playStrike([this] { onStrokeHit(); }, [this] { onStrokeDone(); }, kStrokeTime, kStrokeHold, kStrokeReturn);
}

void ShotController::onStrokeHit()
{
    if (!table || !cueBall) return;
    // Off between the hit and the end of the stroke; onStrokeDone turns it on again.
    cueBall->cueStickFollows = false;
    const Vec2 spin = cueBall->cueStick ? cueBall->cueStick->scaleSpin(spinOffset) : spinOffset;
    table->shoot(force, aimAngle, spin);
}

void ShotController::onStrokeDone()
{
    if (cueBall) cueBall->cueStickFollows = true;
}

void ShotController::reportContact(b2Contact* contact)
{
    if (table && table->physics.contactListener) table->physics.contactListener->BeginContact(contact);
}

// Box2D calls BeginContact only when two fixtures start to touch. A ball already resting against
// the cue ball would give no such call at the strike, so those contacts are passed to the listener
// by hand.
void ShotController::fireTouchingContacts()
{
    if (!cueBall || !cueBall->body) return;
    const b2Vec2 c = cueBall->body->GetPosition();
    const b2Vec2 dir(std::cos(aimAngle), std::sin(aimAngle));
    for (b2ContactEdge* e = cueBall->body->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        // IsTouching also ensures that the manifold has a point; without one, Initialize leaves
        // points[0] unset.
        if (!isBall(fa->GetBody()) || !isBall(fb->GetBody()) || !k->IsTouching()) continue;
        b2WorldManifold m;
        m.Initialize(k->GetManifold(), fa->GetBody()->GetTransform(), fa->GetShape()->m_radius,
                     fb->GetBody()->GetTransform(), fb->GetShape()->m_radius);
        // A positive product means the contact lies ahead of the cue ball's centre. Aiming along
        // +x, a contact offset of (0.03, 0) gives 0.03 and is reported, while (-0.03, 0) gives
        // -0.03 and is skipped.
        if (b2Dot(m.points[0] - c, dir) > 0) reportContact(k);
    }
}

void ShotController::onBallsStopped()
{
    setForce(0);
    setSpin(Vec2());
    // Cleared before judging, so that a ball in hand awarded by judgeShot survives for the next
    // turn.
    record().ballInHand = false;
    if (gameMode) gameMode->judgeShot();
}

void ShotController::onCushionContact(BallBody* ball)
{
    ShotRecord& r = record();
    r.cushionHit = true;
    r.cushionContacts += 1;
    // Number 0 is the cue ball. The flag is set only while no object ball has been hit, so the
    // contact handler must record the first hit before it reports cushions.
    if (ball && ball->ballNumber == 0 && !r.firstBallHit) r.cueBallCushionFirst = true;
}

bool ShotController::reportCushionContact(BallBody* ball)
{
    if (!ball || !ball->body) return false;
    for (b2ContactEdge* e = ball->body->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        const bool cushion = isCushion(k->GetFixtureA()->GetBody()) || isCushion(k->GetFixtureB()->GetBody());
        if (!cushion || !k->IsTouching()) continue;
        reportContact(k);
        // One cushion is enough: a ball resting in a corner against two of them is reported once.
        return true;
    }
    return false;
}

void ShotController::onBallBallContact(BallBody* a, BallBody* b)
{
    ShotRecord& r = record();
    // Only the first contact involving the cue ball counts; two object balls touching leave the
    // field empty.
    if (!r.firstBallHit) {
        if (a->ballNumber == 0)
            r.firstBallHit = b;
        else if (b->ballNumber == 0)
            r.firstBallHit = a;
    }
    // A ball struck while it rests against a cushion counts that cushion.
    if (r.cushionHit) return;
    // Ball b is examined only if a touches no cushion, so one collision reports at most one
    // resting contact.
    if (!reportCushionContact(a)) reportCushionContact(b);
}

void ShotController::onBallPocketed(BallBody* ball, int pocketIndex)
{
    ShotRecord& r = record();
    r.anyPocketed = true;
    // Holds every pocketed ball, the cue ball included, in the order of the calls;
    // pocketedObjectBalls below leaves the cue ball out.
    r.pocketedBalls.push_back(ball);
    const bool objectBall = ball->ballNumber != 0;
    if (ball->ballNumber == 0)
        r.cueBallPocketed = true;
    else if (ball->ballNumber == 8)
        r.ball8Pocketed = true;
    else if (ball->ballNumber == 9)
        r.ball9Pocketed = true;

    Shooter* s = shooter();
    // With key 1, ball 8 sets ball8Pocketed, joins both lists, adds one pot and sends the event.
    // The cue ball sends the event too, but adds no pot. Key 0 counts pots only, and other keys do
    // neither.
    switch (GameUtils::g_tableSpecKey) {
    case 0:
        if (objectBall && s) s->potCount += 1;
        break;
    case 1: {
        if (objectBall) {
            r.pocketedObjectBalls.push_back(ball);
            if (s) s->potCount += 1;
        }
        // The table's balls are all sprites; the event names the sprite.
        BallPocketedEvent event{dynamic_cast<BallSprite*>(ball), pocketIndex};
        // The event is a local variable passed by address, so a listener must copy what it wants
        // to keep.
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(event_ball_pocketed),
                                                                           &event);
        break;
    }
    default: break;
    }
}
