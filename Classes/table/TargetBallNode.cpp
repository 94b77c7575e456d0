/*
 * Shows one ball picture inside a ring, scaled to a fixed diameter. showBall() turns a ball or
 * null into a texture name, and setTexture() compares that with the stored name to decide whether
 * to swap the picture, show the node or hide it. Any change of picture or radius goes through
 * layout(), which works out size, scale and centring again.
 */
#include "table/TargetBallNode.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "table/BallSprite.h"

using namespace engine;

namespace {

constexpr float kRingScale = 1.1f;

const char* noBall() { return TextTable::getText(text_default_string); }
}  // namespace

TargetBallNode* TargetBallNode::create(float radius)
{
    return createWith<TargetBallNode>([&](TargetBallNode* n) { return n->initWithFile(radius); });
}

bool TargetBallNode::initWithFile(float r)
{
    if (!Node::init()) return false;
    radius = r;
    ballImage = Sprite::create(TextTable::getText(text_image_target_placeholder));
    ring = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_target_ring));
    if (!ballImage || !ring) {
        log("target preview: picture '%s' or ring '%s' is missing", TextTable::getText(text_image_target_placeholder),
            TextTable::getText(text_frame_target_ring));
        return false;
    }
    addChild(ballImage);
    ring->setScale(kRingScale);
    ring->setCascadeOpacityEnabled(true);
    addChild(ring, 1);
    textureName = noBall();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // With cascading set here and on the ring, fading the node fades both pictures along with it.
    setCascadeOpacityEnabled(true);
    layout();
    return true;
}

void TargetBallNode::layout()
{
    const Size picture = ballImage->getContentSize();
    setContentSize(picture);
    // A picture 64 wide with radius 16 gets scale 32 / 64 = 0.5. A picture without width keeps the
    // previous scale, which avoids a division by zero.
    if (picture.width > 0) setScale(2 * radius / picture.width);
    const Vec2 centre(picture.width / 2, picture.height / 2);
    ballImage->setPosition(centre);
    ring->setPosition(centre);
    GameUtils::applySpriteEffect(ballImage);
}

void TargetBallNode::setTexture(const std::string& name)
{
    if (name == textureName) return;
    const bool none = name == noBall();
    if (!none) {
        ballImage->setTexture(name);
        // The new picture may have another size, so the scale is worked out again before the node
        // is shown.
        layout();
    }
    if (none)
        hide();
    else if (textureName == noBall())
        show();
    // Stored last, because the branch above needs the old name to tell whether the preview was
    // hidden.
    textureName = name;
}

void TargetBallNode::showBall(const BallSprite* ball) { setTexture(ball ? ball->textureFile : noBall()); }

void TargetBallNode::setRadius(float newRadius)
{
    radius = newRadius;
    layout();
}

void TargetBallNode::show() { setVisible(true); }

void TargetBallNode::hide() { setVisible(false); }
