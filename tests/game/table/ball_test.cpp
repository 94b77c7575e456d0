// Ball sprites: creation, the frame step (following, rest, spin decay,
// rolling), overlays, pocket entry, hiding, reset and the marker.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ShaderProgram.h"
#include "foundation/TextTable.h"
#include "table/BodyTag.h"
#include "table/Quaternion.h"
#include "table_rig.h"

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDt = 1.0f / 60;
// Speed gained for each unit of roll spin used up: two fifths of the squared radius, as in a solid
// sphere's inertia, with 1024 = 32 * 32 turning square points into square metres.
constexpr float kK = 0.4f * kBallRadius * kBallRadius / 1024.0f;

// Gives null when the sprite has no program state, so a caller that dereferences the result must
// check it first or know that a state exists.
const engine::UniformValue* uniform(BallSprite* b, TextId text)
{
    return b->getProgramState() ? b->getProgramState()->getUniform(TextTable::getText(text)) : nullptr;
}

void expectMatNear(const Mat4& a, const Mat4& b, float tol = 1e-5f)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

// isfinite rejects NaN as well as infinity, so one check catches either result of dividing by a
// zero length.
bool finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Google Test builds a new fixture, and with it a new rig, for each TEST_F, so balls placed by one
// test are not on the table of the next.
class Balls : public ::testing::Test {
protected:
    TableRig rig;
};

}  // namespace

TEST_F(Balls, CreatedWithBodyProgramAndHome)
{
    BallSprite* b = rig.addBall(9, Vec2(300, 200));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ballNumber, 9);
    EXPECT_EQ(b->textureFile, "balls/ball_9.png");
    EXPECT_FLOAT_EQ(b->radius, kBallRadius);
    EXPECT_FLOAT_EQ(b->getScaleX() * b->getContentSize().width, 2 * kBallRadius);
    EXPECT_EQ(b->homePosition, Vec2(300, 200));
    EXPECT_EQ(b->getPhysicsPosition(), Vec2(300, 200) / 32);
    // The cast takes the BodyTag base address. With several bases it can differ from the sprite's
    // own address, and user data is an untyped pointer, so the base type has to match on both
    // sides.
    EXPECT_EQ(bodyTagOf(b->body), static_cast<BodyTag*>(b)) << "the ball is its body's user data";
    EXPECT_EQ(b->getBodyType(), BodyType::Ball);
    EXPECT_NEAR(b->body->GetPosition().x, 300.0f / 32, 1e-6f);
    EXPECT_TRUE(b->onTable);

    ASSERT_NE(b->getShaderProgram(), nullptr);
    EXPECT_EQ(b->getShaderProgram(), GameUtils::getEffectProgram(TextTable::getText(text_ball_program)));
    // A fatal check, because the lines below dereference what uniform() returns.
    ASSERT_NE(uniform(b, text_uniform_brightness), nullptr);
    EXPECT_FLOAT_EQ(uniform(b, text_uniform_brightness)->asFloat(), 0.8f);
    EXPECT_FLOAT_EQ(uniform(b, text_uniform_radius)->asFloat(), kBallRadius);
    EXPECT_EQ(uniform(b, text_uniform_rotation)->asMat4(), Mat4::IDENTITY);
    const Vec3 l = uniform(b, text_shine)->asVec3();
    // The shine is the unit vector from the ball to a point at (447, 220), 1200 high. For this
    // ball that is (147, 20, 1200) over a length of about 1209, so roughly (0.122, 0.017, 0.992)
    // before y is negated.
    Vec3 want = Vec3(447 - 300, 220 - 200, 1200);
    want = want * (1.0f / want.length());
    EXPECT_NEAR(l.x, want.x, 1e-6f);
    EXPECT_NEAR(l.y, -want.y, 1e-6f) << "y negated, as the picture's rows run";
    EXPECT_NEAR(l.z, want.z, 1e-6f);

    EXPECT_EQ(BallSprite::create(99, kBallRadius, Vec2(1, 1), rig.physics.get()), nullptr) << "no such picture";
}

TEST_F(Balls, OverlaysSitBesideTheBallAlongTheLight)
{
    BallSprite* b = rig.addBall(2, Vec2(100, 400));
    ASSERT_TRUE(b->overlaysCreated);
    ASSERT_NE(b->shadow, nullptr);
    ASSERT_NE(b->highlight, nullptr);
    ASSERT_NE(b->marker, nullptr);
    // The overlays hang on the ball's own parent, not on the ball, so they do not inherit its
    // position, visibility or draw order. Every operation on the ball has to carry them along.
    EXPECT_EQ(b->shadow->getParent(), rig.area);
    EXPECT_EQ(b->shadow->getTag(), BallSprite::kOverlayTag);
    EXPECT_EQ(b->highlight->getTag(), BallSprite::kOverlayTag);
    EXPECT_FLOAT_EQ(b->shadow->getScaleX(), kBallRadius / 13.5f);
    EXPECT_FLOAT_EQ(b->highlight->getScaleX(), kBallRadius / 55);
    EXPECT_EQ(b->highlight->getOpacity(), 192);
    EXPECT_FALSE(b->marker->isVisible());

    struct Z { engine::Node* node; int normal, sunk; };
    // Both columns rise from shadow through ball and highlight to marker, so sinking keeps the
    // stack in order. Each sunk value is also below 13, the z of a ball still in play.
    const Z orders[] = {{b->shadow, 11, 7}, {b, 13, 8}, {b->highlight, 14, 9}, {b->marker, 17, 12}};
    for (const Z& z : orders) EXPECT_EQ(z.node->getLocalZOrder(), z.normal);
    b->setOrder(true);
    for (const Z& z : orders) EXPECT_EQ(z.node->getLocalZOrder(), z.sunk);
    b->setOrder(false);

    // Here y is not negated, unlike in the shine uniform. For (100, 400) the unit vector is about
    // (0.275, -0.143), so the highlight moves 0.275 radii right and 0.143 radii down, and the
    // shadow moves by the same amount the opposite way.
    Vec3 n = Vec3(447 - 100, 220 - 400, 1200);
    n = n * (1.0f / n.length());
    const Vec2 along(n.x * kBallRadius, n.y * kBallRadius);
    const Vec2 shadowAt = b->shadow->getPosition(), highlightAt = b->highlight->getPosition();
    EXPECT_NEAR(shadowAt.x, 100 - along.x, 1e-4f);
    EXPECT_NEAR(shadowAt.y, 400 - along.y, 1e-4f);
    EXPECT_NEAR(highlightAt.x, 100 + along.x, 1e-4f);
    EXPECT_NEAR(highlightAt.y, 400 + along.y, 1e-4f);
    EXPECT_EQ(b->marker->getPosition(), Vec2(100, 400));
}

TEST_F(Balls, HomeSpotIsTheFirstPlacement)
{
    // The point (0, 0) doubles as "no home yet", which lets the first later placement set the home
    // and keeps the second from changing it.
    BallSprite* b = rig.addBall(4, Vec2(0, 0));
    EXPECT_EQ(b->homePosition, Vec2(0, 0));
    b->setBallPosition(Vec2(120, 80));
    EXPECT_EQ(b->homePosition, Vec2(120, 80)) << "a home still at (0, 0) takes the given point";
    b->setBallPosition(Vec2(300, 300));
    EXPECT_EQ(b->homePosition, Vec2(120, 80));
    EXPECT_EQ(b->getPosition(), Vec2(300, 300));
    // setBallPosition moves the body along with the sprite; otherwise the next update would pull
    // the sprite back to the old body position.
    EXPECT_NEAR(b->body->GetPosition().y * 32, 300, 1e-3f);
}

TEST_F(Balls, RestBelowATenthOfAMetrePerSecond)
{
    struct Case { float speed; bool awake; };
    // The limit itself still counts as moving: 0.099 puts the body to sleep, 0.1 does not.
    const Case cases[] = {{0.099f, false}, {0.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        BallSprite* b = rig.addBall(1, Vec2(400, 246));
        b->body->SetLinearVelocity(b2Vec2(c.speed, 0));
        // The spin is large on purpose. Rest is decided by speed alone, and what spin is left is
        // then dropped, so it cannot set the ball moving again.
        b->spin = Vec2(40, 0);
        b->update(kDt);
        EXPECT_EQ(b->body->IsAwake(), c.awake);
        if (!c.awake) {
            EXPECT_EQ(b->spin, Vec2(0, 0));
            EXPECT_EQ(b->body->GetLinearVelocity(), b2Vec2(0, 0));
        }
        // Takes this ball off the table before the next case puts another on the same spot.
        b->hide();
    }
}

TEST_F(Balls, FollowsItsBody)
{
    BallSprite* b = rig.addBall(1, Vec2(400, 246));
    // The body is moved behind the sprite's back. update() does not step the world, so the sprite
    // lands exactly at 32 times (10, 5).
    b->body->SetTransform(b2Vec2(10, 5), 0);
    // A speed well above the rest limit keeps update() from treating the ball as stopped.
    b->body->SetLinearVelocity(b2Vec2(3, 0));
    b->update(kDt);
    EXPECT_EQ(b->getPosition(), Vec2(320, 160));
}

TEST_F(Balls, RollSpinDecaysIntoMotion)
{
    struct Case { const char* name; Vec2 spin; Vec2 spinAfter; float gain; };
    const Case cases[] = {
        {"decays by 80 per second", {80, 0}, {78.66667f, 0}, kK * 80 * kDt},
        {"cleared when smaller than a frame's decay", {1, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallSprite* b = rig.addBall(0, Vec2(400, 246));
        b->body->SetLinearVelocity(b2Vec2(5, 0));
        b->spin = c.spin;
        b->update(kDt);
        EXPECT_NEAR(b->spin.x, c.spinAfter.x, 1e-4f);
        EXPECT_EQ(b->spin.y, c.spinAfter.y);
        EXPECT_NEAR(b->body->GetLinearVelocity().x, 5 + c.gain, 1e-6f);
        b->hide();
    }
}

TEST_F(Balls, PictureRollsWithTheMotionOrBySpinAlone)
{
    struct Case { const char* name; Vec2 spin; b2Vec2 v; float w; float aY, aX, aZ; };
    // Radians turned per frame for each metre per second: the distance covered in points divided
    // by the radius, as for rolling without slip.
    const float roll = kDt * 32 / kBallRadius;
    const float against = -40 + 80 * kDt;  // after this frame's decay
    const Case cases[] = {
        {"plain roll along x", {0, 0}, {5, 0}, 0, 5 * roll, 0, 0},
        {"plain roll along y", {0, 0}, {0, -3}, 0, 0, -3 * roll, 0},
        {"side spin turns about the view axis", {0, 0}, {2, 0}, 6, 2 * roll, 0, -6 * kDt},
        {"spin with the motion adds to the roll", {40, 0}, {5, 0}, 0, (40 - 80 * kDt) * kDt + 5 * roll, 0, 0},
        {"spin against the motion rolls by 1.5 x spin only", {-40, 0}, {5, 0}, 0, 1.5f * kDt * against, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallSprite* b = rig.addBall(11, Vec2(400, 246));
        b->body->SetLinearVelocity(c.v);
        b->body->SetAngularVelocity(c.w);
        b->spin = c.spin;
        b->update(kDt);
        const Quaternion q = (Quaternion::fromAxisAngle(Vec3(0, 1, 0), c.aY) *
                              Quaternion::fromAxisAngle(Vec3(1, 0, 0), c.aX)) *
                             Quaternion::fromAxisAngle(Vec3(0, 0, 1), c.aZ);
        expectMatNear(b->getTextureRotation(), q.toMatrix());
        // The shader must get the very matrix the sprite keeps, hence an exact comparison and not
        // a tolerance.
        EXPECT_EQ(uniform(b, text_uniform_rotation)->asMat4(), b->getTextureRotation());
        b->hide();
    }
}

TEST_F(Balls, SetRollMultipliesFromTheLeft)
{
    BallSprite* b = rig.addBall(5, Vec2(400, 246));
    b->setRoll(0.3f, 0, 0);
    // The newer turn goes on the left, so each roll is about the fixed axes of the view.
    // Multiplied from the right, it would be about axes that have already turned with the ball.
    b->setRoll(0, 0.5f, 0);
    const Mat4 want = Quaternion::fromAxisAngle(Vec3(1, 0, 0), 0.5f).toMatrix() *
                      Quaternion::fromAxisAngle(Vec3(0, 1, 0), 0.3f).toMatrix();
    expectMatNear(b->getTextureRotation(), want);
    // Rolling a picture turns it: the front point moves the way the ball goes.
    const Mat4 r = Quaternion::fromAxisAngle(Vec3(0, 1, 0), 0.2f).toMatrix();
    // The front point (0, 0, 1) goes to x = sin 0.2, about 0.199, which matches a ball moving
    // towards positive x.
    EXPECT_GT(r.transformPoint(Vec3(0, 0, 1)).x, 0);
}

TEST_F(Balls, PocketEntryKeepsTheDirectionThenSinksThenGoesToTheTray)
{
    std::vector<BallSprite*> tray;
    // trayLink is static, so the hook serves all balls and not just this one.
    BallSprite::trayLink.addBall = [&](BallSprite* b) { tray.push_back(b); };
    BallSprite* b = rig.addBall(6, Vec2(300, 100));
    b->body->SetLinearVelocity(b2Vec2(3, -4));
    b->spin = Vec2(10, 5);
    b->startPocketing();
    // The entry speed is fixed, whatever the ball's own. Its direction (0.6, -0.8) is scaled to 2,
    // then 10 units are added along the line away from (535, 264). With n about (-0.820, -0.572)
    // the result is near (-7.00, -7.32).
    const Vec2 n = (Vec2(300, 100) - Vec2(535, 264)).getNormalized();
    const b2Vec2 v = b->body->GetLinearVelocity();
    EXPECT_NEAR(v.x, 2 * 0.6f + 10 * n.x, 1e-5f);
    EXPECT_NEAR(v.y, 2 * -0.8f + 10 * n.y, 1e-5f);
    EXPECT_EQ(b->spin, Vec2(2, 1));
    // The narrowed mask lets the ball pass through other balls while it still meets the cushion
    // outline, which keeps it inside the pocket.
    EXPECT_EQ(b->body->GetFixtureList()->GetFilterData().maskBits, 0x0002);

    // The drop is timed by the simulation's steps.
    rig.simulating = true;
    auto* director = engine::Director::getInstance();
    director->stepFrames(4);  // 0.067 s
    EXPECT_EQ(b->getLocalZOrder(), 13);
    director->stepFrames(1);  // past 0.07 s
    EXPECT_EQ(b->getLocalZOrder(), 8) << "drawn below the table image";
    EXPECT_FALSE(b->shadow->isVisible());
    EXPECT_FLOAT_EQ(uniform(b, text_uniform_brightness)->asFloat(), 0.5f);
    // Sinking changes just the looks. The ball counts as on the table until the tray takes it.
    EXPECT_TRUE(b->onTable);
    EXPECT_TRUE(tray.empty());
    director->stepFrames(30);  // 0.57 s after entry
    EXPECT_FALSE(b->onTable);
    ASSERT_EQ(tray.size(), 1u);
    EXPECT_EQ(tray[0], b);
    EXPECT_TRUE(b->isVisible()) << "shown again for the tray";
    EXPECT_FLOAT_EQ(uniform(b, text_uniform_brightness)->asFloat(), 0.8f);
    // In the tray the body collides with nothing and sleeps, so it cannot disturb balls in play.
    EXPECT_EQ(b->body->GetFixtureList()->GetFilterData().maskBits, 0);
    EXPECT_FALSE(b->body->IsAwake());
}

TEST_F(Balls, PocketEntryAtRestStaysFinite)
{
    // A ball already within reach of a pocket when the shot starts, still.
    struct Case { const char* name; Vec2 at; b2Vec2 v; };
    const Case cases[] = {
        {"at rest", {30, 30}, {0, 0}},
        {"all but still", {30, 30}, {1e-7f, -1e-7f}},
        {"on the push origin itself", {535, 264}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallSprite* b = rig.addBall(12, c.at);
        b->body->SetLinearVelocity(c.v);
        b->startPocketing();
        EXPECT_TRUE(finite(b->body->GetLinearVelocity()));
        // Stepping the world spreads a bad velocity into position and angle, where it would show
        // even if the check above had missed it.
        for (int i = 0; i < 30; ++i) rig.physics->world->Step(kDt, 10, 10);
        EXPECT_TRUE(finite(b->body->GetPosition()));
        EXPECT_TRUE(std::isfinite(b->body->GetAngle()));
        b->hide();
    }
}

TEST_F(Balls, ResetDuringTheDropCancelsIt)
{
    int toTray = 0, released = 0;
    BallSprite::trayLink.addBall = [&](BallSprite*) { ++toTray; };
    // Counting releases as well shows that reset tells the tray exactly once, though the ball
    // never got there.
    BallSprite::trayLink.releaseBall = [&](BallSprite*) { ++released; };
    BallSprite* b = rig.addBall(13, Vec2(200, 150));
    b->body->SetLinearVelocity(b2Vec2(5, 0));
    b->startPocketing();
    rig.simulating = true;
    engine::Director::getInstance()->stepFrames(6);
    // Proves that the drop was under way; without it the test could pass with nothing to cancel.
    ASSERT_EQ(b->getLocalZOrder(), 8) << "sunk";
    b->reset();
    // A full second, longer than the 35 frames in which an undisturbed drop reaches the tray, so a
    // timer left running would show up in toTray.
    engine::Director::getInstance()->stepFrames(60);
    EXPECT_EQ(toTray, 0);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(b->onTable);
    EXPECT_EQ(b->getPosition(), Vec2(200, 150));
    EXPECT_EQ(b->getLocalZOrder(), 13);
    EXPECT_EQ(b->body->GetFixtureList()->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(b->spin, Vec2(0, 0));
    EXPECT_EQ(b->getOpacity(), 255);
    // The highlight returns to its own 192, not to the ball's 255.
    EXPECT_EQ(b->highlight->getOpacity(), 192);
    EXPECT_TRUE(b->shadow->isVisible());
}

TEST_F(Balls, HideAndSendToTray)
{
    int toTray = 0;
    BallSprite::trayLink.addBall = [&](BallSprite*) { ++toTray; };
    BallSprite* b = rig.addBall(14, Vec2(200, 150));
    b->body->SetLinearVelocity(b2Vec2(5, 1));
    b->hide();
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(b->onTable);
    // Sprite and body part company here: the picture goes outside the table while the sleeping
    // body stays put.
    EXPECT_EQ(b->getPosition(), Vec2(-100, -100));
    EXPECT_NEAR(b->body->GetPosition().x * 32, 200, 1e-3f) << "the body stays where it was";
    EXPECT_FALSE(b->body->IsAwake());
    EXPECT_FALSE(b->shadow->isVisible());

    // Lying in the tray: shown, somewhere on the rail.
    b->sendToTray();
    EXPECT_EQ(toTray, 1);
    // Stands for the place the tray gives the ball, so that a second sendToTray can be seen to
    // leave it alone while still calling the hook.
    b->setPosition(Vec2(40, 50));
    b->sendToTray();
    EXPECT_TRUE(b->isVisible()) << "not hidden again";
    EXPECT_EQ(b->getPosition(), Vec2(40, 50));
    EXPECT_EQ(toTray, 2);
}

TEST_F(Balls, MarkerShowsAndPulses)
{
    BallSprite* b = rig.addBall(15, Vec2(500, 300));
    const float s = b->getScaleX();
    b->showMarker(false);
    EXPECT_TRUE(b->marker->isVisible());
    // The marker is sized from the ball's scale and not its own, so repeated calls do not make it
    // grow.
    EXPECT_FLOAT_EQ(b->marker->getScaleX(), 2 * s);
    EXPECT_EQ(b->marker->getPosition(), Vec2(500, 300));

    // The pulsing form starts out invisible and smaller, at 1.6 against 2 times the scale, and
    // waits for its timer.
    b->showMarker(true);
    EXPECT_EQ(b->marker->getOpacity(), 0);
    EXPECT_FLOAT_EQ(b->marker->getScaleX(), 1.6f * s);
    const std::string key = TextTable::getText(text_key_marker_pulse);
    EXPECT_TRUE(b->marker->isScheduled(key));
    auto* director = engine::Director::getInstance();
    // One frame more than a second, since 60 added steps of 1/60 can fall just short of 1 in
    // floating point.
    director->stepFrames(61);  // the first pulse after 1 s
    EXPECT_GT(b->marker->getNumberOfRunningActions(), 0u);
    director->stepFrames(60);  // halfway: faded in and scaled up
    EXPECT_GT(b->marker->getOpacity(), 200);
    EXPECT_NEAR(b->marker->getScaleX(), 2 * s, 0.05f);
    b->hideMarker();
    EXPECT_FALSE(b->marker->isVisible());
    // Hiding must also remove the timer, or the next pulse would run on a hidden marker.
    EXPECT_FALSE(b->marker->isScheduled(key));
}

TEST_F(Balls, ReparentMovesTheOverlaysToo)
{
    BallSprite* b = rig.addBall(3, Vec2(500, 300));
    engine::Node* other = engine::Node::create();
    rig.scene->addChild(other);
    b->reparentTo(other);
    EXPECT_EQ(b->getParent(), other);
    EXPECT_EQ(b->shadow->getParent(), other);
    EXPECT_EQ(b->highlight->getParent(), other);
    EXPECT_EQ(b->marker->getParent(), other);
    EXPECT_EQ(b->getLocalZOrder(), 13) << "each keeps its own z";
    // A null parent means the table area, which the ball asks for through this hook.
    BallSprite::trayLink.tableArea = [&] { return rig.area; };
    b->reparentTo(nullptr);
    EXPECT_EQ(b->getParent(), rig.area);
}

TEST_F(Balls, ReappliesItsProgramWhenEffectsAreRebuilt)
{
    BallSprite* b = rig.addBall(7, Vec2(500, 300));
    // A roll away from identity, so a new state holding a default matrix would fail the check
    // below.
    b->setRoll(0.4f, 0.1f, 0);
    engine::ProgramState* before = b->getProgramState();
    // The handlers run inside this call; the new state is checked at once, with no frame between.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        TextTable::getText(text_event_effect_reapply));
    ASSERT_NE(b->getProgramState(), before);
    EXPECT_EQ(uniform(b, text_uniform_rotation)->asMat4(), b->getTextureRotation()) << "every uniform set again";
    EXPECT_FLOAT_EQ(uniform(b, text_uniform_radius)->asFloat(), kBallRadius);
}

TEST_F(Balls, GhostOfAnOffTableBall)
{
    BallSprite* b = rig.addBall(10, Vec2(500, 300));
    // Ignored, because a ball in play must not be moved by its ghost.
    b->showGhostAt(Vec2(10, 10));
    EXPECT_EQ(b->getPosition(), Vec2(500, 300)) << "only for a ball off the table";
    b->hide();
    b->showGhostAt(Vec2(250, 260));
    EXPECT_EQ(b->getPosition(), Vec2(250, 260));
    EXPECT_FALSE(b->onTable);
    EXPECT_EQ(b->getOpacity(), 128);
    EXPECT_EQ(b->shadow->getOpacity(), 128);
    // The ghost is a picture at half opacity whose body meets nothing, so it can be shown over
    // other balls.
    EXPECT_EQ(b->body->GetFixtureList()->GetFilterData().maskBits, 0);
    b->resetTo(Vec2(600, 100));
    EXPECT_TRUE(b->onTable);
    EXPECT_EQ(b->getPosition(), Vec2(600, 100));
}
