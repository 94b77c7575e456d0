/*
 * Decorates a node with child sprites, each under a fixed or given node name that acts as its
 * on-off state. An add call does nothing when a child of that name exists, and the matching remove
 * call finds the child by the same name, so no pointers are kept. To change an effect's opacity or
 * image, remove it and add it again. The shine runs on engine actions, while glows and overlays
 * get their look from the GameUtils effect calls.
 */
#include "ui/ButtonEffects.h"

#include <algorithm>
#include <cfloat>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {
// How far the shine drifts while it turns.
constexpr float kShineDrift = 7.0f;

bool hasChild(Node* node, TextId nameText) { return node->getChildByName(TextTable::getText(nameText)) != nullptr; }

void removeNamed(Node* node, TextId nameText)
{
    // A null node or an effect that was never added is accepted, so callers can remove without
    // checking.
    if (!node) return;
    if (Node* child = node->getChildByName(TextTable::getText(nameText))) node->removeChild(child, true);
}

Sprite* additiveSprite(const std::string& image, TextId nameText)
{
    Sprite* s = Sprite::create(image);
    if (!s) return nullptr;
    s->setBlendFunc(BlendFunc::ADDITIVE);
    s->setName(TextTable::getText(nameText));
    return s;
}

void addOverlaySprite(Node* node, const std::string& image, TextId nameText, bool corner,
                      const std::string& overlayFile, float opacity, const Vec4& params)
{
    if (!node || hasChild(node, nameText)) return;
    Sprite* s = additiveSprite(image, nameText);
    if (!s) return;
    // The corner form sits unscaled on the node's lower-left corner; the other is doubled and
    // centred. The centre is computed once, so the node needs its final content size before the
    // call and a later resize does not move the sprite.
    if (corner) {
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(Vec2::ZERO);
    } else {
        s->setScale(2);
        s->setPosition(Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
    }
    node->addChild(s);
    if (corner)
        GameUtils::applyOverlayEffectB(s, overlayFile, opacity, 1.0f, params);
    else
        GameUtils::applyOverlayEffectA(s, overlayFile, opacity, 1.0f, params);
}
}  // namespace

// FLT_MIN is the smallest positive normal float, not a negative number, so it marks "no position
// given" while (0, 0) stays usable as a real start. The exact comparison works because the marker
// is passed on unchanged, never computed.
bool ButtonEffects::isDefaultShinePosition(const Vec2& start) { return start.x == FLT_MIN && start.y == FLT_MIN; }

void ButtonEffects::addShine(Node* node, const Vec2& start, float period, float delay)
{
    if (!node || hasChild(node, text_button_shine_node)) return;
    Sprite* shine = additiveSprite(TextTable::getText(text_button_shine_image), text_button_shine_node);
    if (!shine) return;
    node->addChild(shine);
    const float w = node->getContentSize().width, h = node->getContentSize().height;
    // Size follows the node's height up to a limit: 80 high gives 1.2, while 160 would give 2.4
    // and is held at 2. The shine starts and ends each sweep at a fifth of that.
    const float peak = std::min(h / 80.0f * 1.2f, 2.0f);
    // A node of 200 x 80 without a given start gets (70, 60), and the drift ends at (77, 60).
    const Vec2 from = isDefaultShinePosition(start) ? Vec2(0.35f * w, 0.75f * h) : start;
    const Vec2 to = from + Vec2(kShineDrift, 0);
    shine->setScale(peak / 5);
    shine->setVisible(false);
    // All three parts last one period, so the turn, the swell and the drift end together. Place
    // puts the shine back at its start each round; without it MoveTo would find it already at the
    // end and the drift would show only once.
    auto* sweep =
        Spawn::create(RotateBy::create(period, 360),
                      Sequence::create(ScaleTo::create(period / 2, peak), ScaleTo::create(period / 2, peak / 5)),
                      Sequence::create(Place::create(from), MoveTo::create(period, to)));
    // The delay is inside the loop, so it comes before each sweep: period 2 and delay 3 repeat
    // every 5 seconds. The shine is hidden during the wait.
    shine->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(delay), Show::create(), sweep, Hide::create())));
}

void ButtonEffects::removeShine(Node* node) { removeNamed(node, text_button_shine_node); }

void ButtonEffects::addGlow(Node* node, SpriteFrame* frame, float opacity)
{
    addFrameEffect(node, frame, TextTable::getText(text_button_glow_node), TextTable::getText(text_overlay_glow),
                   opacity, Vec2(2, 0), Vec4(1, 1, 1, 1));
}

void ButtonEffects::removeGlow(Node* node) { removeNamed(node, text_button_glow_node); }

void ButtonEffects::addSecondGlow(Node* node, SpriteFrame* frame, float opacity)
{
    // Has its own node name, so it can be on a node together with the first glow; its motion runs
    // along y instead of x.
    addFrameEffect(node, frame, TextTable::getText(text_button_second_glow_node),
                   TextTable::getText(text_button_second_glow_overlay), opacity, Vec2(0, 0.45f), Vec4(1, 1, 1, 1));
}

void ButtonEffects::removeSecondGlow(Node* node) { removeNamed(node, text_button_second_glow_node); }

void ButtonEffects::addFrameEffect(Node* node, SpriteFrame* frame, const std::string& name,
                                   const std::string& overlayFile, float opacity, const Vec2& motion, const Vec4& params)
{
    if (!node || !frame || node->getChildByName(name))
        return;
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    if (!s)
        return;
    // Anchored at its lower-left corner and left at the node's origin, so a frame of the node's
    // own size covers it exactly.
    s->setAnchorPoint(Vec2::ZERO);
    s->setName(name);
    node->addChild(s, 0);
    GameUtils::applyAnimatedOverlayEffect(s, overlayFile, opacity, motion, params);
}

void ButtonEffects::addOverlay(Node* node, const std::string& image, const std::string& overlayFile, float opacity,
                               const Vec4& params)
{
    addOverlaySprite(node, image, text_button_overlay_node, false, overlayFile, opacity, params);
}

void ButtonEffects::removeOverlay(Node* node) { removeNamed(node, text_button_overlay_node); }

void ButtonEffects::addCornerOverlay(Node* node, const std::string& image, const std::string& overlayFile,
                                     float opacity, const Vec4& params)
{
    addOverlaySprite(node, image, text_button_corner_overlay_node, true, overlayFile, opacity, params);
}

void ButtonEffects::removeCornerOverlay(Node* node) { removeNamed(node, text_button_corner_overlay_node); }
