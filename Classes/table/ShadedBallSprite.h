#pragma once
// A ball picture turned in three dimensions by the sprite effect program: the
// sprite keeps a rotation matrix and a radius as uniforms instead of rotating
// the node, and sends them only from its draw traversal after a change (so
// several changes between two frames cost one upload).

#include <string>

#include "engine/Math.h"
#include "engine/Sprite.h"
#include "table/Quaternion.h"

class ShadedBallSprite : public engine::Sprite {
public:
    // Null when the picture does not load.
    static ShadedBallSprite* create(const std::string& file, float radius);

    void setRadius(float r);
    float getRadius() const { return radius; }
    // rotationMatrix := rotation(Q(y, yaw) * Q(x, pitch) * Q(z, roll)), radians.
    void setRoll(float yaw, float pitch, float roll);
    void setRoll(const Quaternion& q);
    // Angles in degrees: x turns about the picture's vertical axis, y about
    // its horizontal axis, z about the view axis. The node itself is not rotated.
    void setRotation3D(const engine::Vec3& degrees) override;
    engine::Vec3 getRotation3D() const override { return rotationDegrees; }
    const engine::Mat4& getRotationMatrix() const { return rotationMatrix; }

    // A new state of the sprite effect program; uniforms go at the next draw.
    void applyProgram();
    void updateUniforms();
    bool areUniformsDirty() const { return uniformsDirty; }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    // Straight alpha; opacity does not scale the colour.
    void updateBlendFunc() override;

protected:
    void initEventListeners();

    float radius = 32;
    engine::Mat4 rotationMatrix;
    engine::Vec3 rotationDegrees;
    bool uniformsDirty = true;
};
