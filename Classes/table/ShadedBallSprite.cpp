/*
 * Draws a ball picture as a turned sphere by feeding a rotation matrix and a radius to a shader.
 * The setters store a value, raise the shared uniformsDirty flag and ask for a redraw; visit sends
 * both uniforms just before the sprite is drawn. A custom event builds a fresh program state,
 * which raises the flag again.
 */
#include "table/ShadedBallSprite.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/ShaderProgram.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

ShadedBallSprite* ShadedBallSprite::create(const std::string& file, float radius)
{
    return createWith<ShadedBallSprite>([&](ShadedBallSprite* s) {
        if (!s->initWithFile(file)) return false;
        s->setContentSize(s->getBoundingBox().size);
        s->setCascadeOpacityEnabled(true);
        s->applyProgram();
        s->setRadius(radius);
        s->initEventListeners();
        return true;
    });
}

void ShadedBallSprite::setRadius(float r)
{
    radius = r;
    uniformsDirty = true;
    requestRedraw();
}

void ShadedBallSprite::setRoll(float yaw, float pitch, float roll)
{
    setRoll(Quaternion::fromYawPitchRoll(yaw, pitch, roll));
}

void ShadedBallSprite::setRoll(const Quaternion& q)
{
    rotationMatrix = q.toMatrix();
    uniformsDirty = true;
    requestRedraw();
}

void ShadedBallSprite::setRotation3D(const Vec3& degrees)
{
    // Kept for getRotation3D alone: the setRoll overloads change the matrix without updating these
    // degrees. For example, (90, 0, 0) gives a yaw of pi/2 and no pitch or roll.
    rotationDegrees = degrees;
    setRoll(degreesToRadians(degrees.x), degreesToRadians(degrees.y), degreesToRadians(degrees.z));
}

void ShadedBallSprite::applyProgram()
{
    // When no program is found, the current program state stays in place. A new state has not been
    // given this sprite's values yet, hence the dirty flag afterwards.
    if (ShaderProgram* program = GameUtils::getEffectProgram(TextTable::getText(text_sprite_effect_program)))
        setProgramState(ProgramState::create(program));
    uniformsDirty = true;
}

void ShadedBallSprite::updateUniforms()
{
    if (ProgramState* state = getProgramState()) {
        state->setUniformMat4(TextTable::getText(text_uniform_rotation), rotationMatrix);
        state->setUniformFloat(TextTable::getText(text_uniform_radius), radius);
    }
    uniformsDirty = false;
}

void ShadedBallSprite::initEventListeners()
{
    auto* listener =
        EventListenerCustom::create(TextTable::getText(text_event_effect_reapply), [this](EventCustom*) { applyProgram(); });
    if (listener) Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ShadedBallSprite::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Must precede Sprite::visit, so that this frame's draw already uses the new values.
    if (uniformsDirty) updateUniforms();
    Sprite::visit(renderer, parentTransform, parentFlags);
}

void ShadedBallSprite::updateBlendFunc()
{
    setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    setOpacityModifyRGB(false);
}
