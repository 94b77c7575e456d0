/*
 * Holds the table picture, the pockets and the balls, and runs the physics from strike to rest.
 * init() builds the cushions, fits the picture to the table area and places the cue ball. shoot()
 * strikes and sets isSimulating; update() then steps the physics until it reports rest, and
 * onAllStopped() tells the listener. Sprites live in tableArea, whose origin is the lower left
 * corner of the playing surface, while the node itself spans the outer frame. The sizes come from
 * GameUtils::g_tableSpec, which must be filled before a table is made.
 */
#include "table/Table.h"

#include <cmath>
#include <cstdlib>

#include <box2d/box2d.h>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "table/CueBallSprite.h"
#include "table/ShotGeometry.h"

using namespace engine;

// Shared by all tables; init() loads entry 0. The built-in style is added only while the list is
// empty.
std::vector<TableStyle> g_tableStyles;

namespace {

float ballRadius() { return GameUtils::g_tableSpec.ballRadius; }

// Each pocket's sprite turn (clockwise degrees) and how far its mark sits
// towards the table, in pocket order.
struct PocketMark {
    float degrees;
    float inset;
};
constexpr PocketMark kPocketMarks[6] = {{135, 8}, {90, 18}, {45, 8}, {-45, 8}, {-90, 18}, {-135, 8}};

// Returns copies, so changing the result leaves g_tableStyles alone; the result is empty when no
// style has this kind.
std::vector<TableStyle> stylesOfKind(TableStyleKind kind)
{
    Table::ensureDefaultStyle();
    std::vector<TableStyle> out;
    for (const TableStyle& s : g_tableStyles)
        if (s.kind == kind) out.push_back(s);
    return out;
}

}  // namespace

Table* Table::create()
{
    return createAutoreleased<Table>();
}

Table::Table() : physics(GameUtils::g_tableSpec) {}

Table::~Table()
{
    // The simulation goes before the balls are let go (member order), so a
    // ball that outlives the table keeps no body.
    if (cueBall) cueBall->table = nullptr;
}

void Table::ensureDefaultStyle()
{
    if (!g_tableStyles.empty()) return;
    TableStyle s;
    s.name = TextTable::getText(text_default_style_name);
    s.image = TextTable::getText(text_default_style_image);
    // The list is empty at this point, so the kind is 0.
    s.kind = static_cast<TableStyleKind>(g_tableStyles.size());
    s.playRect = Rect(90, 100, 1079, 529);
    s.outerRect = Rect(22, 30, 1212, 667);
    g_tableStyles.push_back(s);
}

bool Table::init()
{
    if (!Node::init()) return false;
    tableArea = Node::create();
    if (!tableArea) return false;
    addChild(tableArea);
    tableSprite = Sprite::create();
    if (!tableSprite) return false;
    tableSprite->setAnchorPoint(Vec2(0, 0));
    tableArea->addChild(tableSprite, 10);

    physics.buildTable();
    ensureDefaultStyle();
    loadTexture(g_tableStyles[0]);
    // Must follow loadTexture(): the head spot is taken from the size of tableArea, which is set
    // there.
    placeCueBall(getHeadSpot());
    initTouchListener();
    scheduleUpdate();
    return true;
}

void Table::loadTexture(const TableStyle& s)
{
    style = s;
    const float w = GameUtils::g_tableSpec.tableWidth, h = GameUtils::g_tableSpec.tableHeight;
    tableArea->setContentSize(Size(w, h));
    tableSprite->setTexture(s.image);
    // A degenerate play rectangle would scale by infinity: keep scale 1.
    const float sx = s.playRect.size.width > 0 ? w / s.playRect.size.width : 1.0f;
    const float sy = s.playRect.size.height > 0 ? h / s.playRect.size.height : 1.0f;
    // Width and height scale separately, so the picture's play rectangle covers the table exactly
    // even when the proportions differ.
    tableSprite->setScale(sx, sy);
    // Both origins are scaled from picture to table units. With a scale of 2, a play origin of 90
    // and an outer origin of 22 become 180 and 44: the area sits 136 inside the node and the
    // picture is shifted by -180, which brings its play corner onto the area's origin.
    const Vec2 play(s.playRect.origin.x * sx, s.playRect.origin.y * sy);
    const Vec2 outer(s.outerRect.origin.x * sx, s.outerRect.origin.y * sy);
    setContentSize(Size(s.outerRect.size.width * sx, s.outerRect.size.height * sy));
    tableArea->setPosition(play - outer);
    tableSprite->setPosition(Vec2(-play.x, -play.y));
    layoutPockets();
}

void Table::loadTexture(const std::string& image, TableStyleKind kind, const Rect& playRect, const Rect& outerRect)
{
    TableStyle s;
    s.name = TextTable::getText(text_parts_style_name);
    s.image = image;
    s.kind = kind;
    s.playRect = playRect;
    s.outerRect = outerRect;
    loadTexture(s);
}

void Table::layoutPockets()
{
    // The sprites are made once; loading another style only moves them. If the first one could not
    // be made, the next call tries again.
    if (!pocketSprites[0]) {
        for (int i = 0; i < 6; ++i) {
            Sprite* s = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_pocket));
            if (!s) {
                log("table: pocket frame '%s' is missing", TextTable::getText(text_frame_pocket));
                // The six pockets share one frame name, so the rest are not tried; empty slots are
                // skipped below.
                break;
            }
            s->setRotation(kPocketMarks[i].degrees);
            tableArea->addChild(s);
            pocketSprites[i] = s;
        }
    }
    Vec2 marks[6];
    getPocketMarkPositions(marks);
    for (int i = 0; i < 6; ++i)
        if (pocketSprites[i]) pocketSprites[i]->setPosition(marks[i]);
}

void Table::getPocketMarkPositions(Vec2 out[6]) const
{
    ShotGeometry::pocketCentres(out);
    for (int i = 0; i < 6; ++i) {
        const float a = degreesToRadians(kPocketMarks[i].degrees);
        // The sprite's turn also gives the direction towards the table: 135 degrees yields (0.707,
        // 0.707), so the bottom-left mark moves 5.66 right and up, and 90 degrees moves the
        // bottom-middle mark 18 straight up.
        out[i] += Vec2(-std::cos(a), std::sin(a)) * kPocketMarks[i].inset;
    }
}

// The frame's width on each side of the playing surface. The built-in style at scale 1 gives left
// 68, bottom 70, right 1212 - 68 - 1079 = 65 and top 667 - 70 - 529 = 68.
Table::Margins Table::getMargins() const
{
    const Size& own = getContentSize();
    const Size& area = tableArea->getContentSize();
    const Vec2& at = tableArea->getPosition();
    Margins m;
    m.top = own.height - at.y - area.height;
    m.right = own.width - at.x - area.width;
    m.bottom = at.y;
    m.left = at.x;
    return m;
}

Vec2 Table::getHeadSpot() const
{
    const Size& s = tableArea->getContentSize();
    return Vec2(0.25f * s.width, 0.5f * s.height);
}

// Used for the cue ball as well, so loops over `balls` include it.
void Table::adoptBall(BallSprite* ball)
{
    // One draw after another (the order the arguments used to be taken in),
    // so a seed gives the same roll with every compiler.
    const float roll = kPi * BallSprite::randomSigned();
    const float pitch = BallSprite::randomSigned();
    const float yaw = BallSprite::randomSigned();
    ball->setRoll(yaw, pitch, roll);
    ball->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    ball->createOverlays(tableArea);
    tableArea->addChild(ball);
    balls.pushBack(ball);
}

BallSprite* Table::addBall(BallNumber number, const Vec2& p)
{
    BallSprite* ball = BallSprite::create(number, ballRadius(), p, &physics);
    if (!ball) return nullptr;
    adoptBall(ball);
    return ball;
}

CueBallSprite* Table::placeCueBall(const Vec2& p)
{
    // A table has one cue ball. A later call sets only its home position and returns the same
    // ball.
    if (cueBall) {
        cueBall->homePosition = p;
        return cueBall;
    }
    CueBallSprite* ball = CueBallSprite::create(ballRadius(), p, &physics);
    if (!ball) return nullptr;
    // A plain back pointer, which the destructor clears in case the ball outlives the table.
    ball->table = this;
    cueBall = ball;
    adoptBall(ball);
    installCueBallHooks();
    return ball;
}

void Table::shoot(float force, float angle, const Vec2& s)
{
    GameUtils::playEffect(sfx_cue_strike, false, 1, 0, 1);
    if (cueBall) physics.strike(*cueBall, force, angle, s);
    // Comes after the strike, so the balls are already set moving when onShot runs. Without a cue
    // ball the simulation still starts, and ends at the first step that reports rest.
    startSimulation();
}

// Hides the aiming aids and disables the table and the cue ball before onShot, so the listener
// finds the table already locked.
void Table::startSimulation()
{
    isSimulating = true;
    if (cueBall) cueBall->setCueBallMode(CueBallMode::Hidden);
    for (BallSprite* b : balls) b->hideMarker();
    setEnabled(false);
    if (cueBall) cueBall->setEnabled(false);
    if (onShot) onShot();
}

void Table::update(float)
{
    // Read once, at the first update of any table, and kept; later changes of the frame interval
    // do not reach the physics. The frame's own duration is ignored, so each frame advances one
    // equal step.
    static const float fixedStep = Director::getInstance()->getAnimationInterval();
    if (!isSimulating) return;
    if (!physics.step(fixedStep)) onAllStopped();
}

void Table::onAllStopped()
{
    // Cleared before the callback, so a shot started from onStopped is not cancelled on return.
    isSimulating = false;
    if (onStopped) onStopped();
}

// Ends a running shot without calling onStopped. The cue ball gets its aim mode after the ball
// loop, and onReset comes last so the listener sees the finished state.
void Table::reset()
{
    isSimulating = false;
    for (BallSprite* b : balls) b->reset();
    if (cueBall) cueBall->setCueBallMode(CueBallMode::Aim);
    if (onReset) onReset();
}

void Table::drawPhysicsDebug()
{
    const std::string name = TextTable::getText(text_debug_bounds_node);
    // The drawing node is found again by name and cleared, so repeated calls redraw one node
    // instead of stacking new ones.
    auto* draw = dynamic_cast<DrawNode*>(tableArea->getChildByName(name));
    if (!draw) {
        draw = DrawNode::create();
        if (!draw) return;
        draw->setLineWidth(2);
        draw->setName(name);
        draw->setGlobalZOrder(10);
        tableArea->addChild(draw);
    }
    draw->clear();
    const Color4F magenta(1, 0, 1, 1), orange(1, 0.5f, 0, 1);
    constexpr float k = Physics::kPixelsPerMetre;
    for (int i = 0; i < ShotGeometry::kOutlineVertexCount; ++i) {
        b2Vec2 a, b;
        // Box2D works in metres, so points are scaled back to pixels; an index without an edge is
        // skipped.
        if (physics.cushionEdge(i, a, b)) draw->drawLine(Vec2(a.x * k, a.y * k), Vec2(b.x * k, b.y * k), magenta);
    }
    auto circle = [&](b2Body* body, const Color4F& colour) {
        // Looks only at the body's first fixture, and draws nothing for a missing body or another
        // shape.
        const b2Fixture* f = body ? body->GetFixtureList() : nullptr;
        if (!f || f->GetType() != b2Shape::e_circle) return;
        const auto* shape = static_cast<const b2CircleShape*>(f->GetShape());
        // The circle's centre is stored relative to the body, so the body's transform is applied
        // to get its place on the table.
        const b2Vec2 c = b2Mul(body->GetTransform(), shape->m_p);
        draw->drawCircle(Vec2(c.x * k, c.y * k), shape->m_radius * k, body->GetAngle(), 16, true, colour);
    };
    for (BallSprite* b : balls)
        if (b->onTable) circle(b->body, magenta);
    for (b2Body* p : physics.pocketBodies) circle(p, orange);
}

std::vector<TableStyle> Table::getStylesOfKindOne() { return stylesOfKind(1); }

std::vector<TableStyle> Table::getStylesOfKindZero() { return stylesOfKind(0); }
