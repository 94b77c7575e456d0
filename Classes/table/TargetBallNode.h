#pragma once
// The target-ball preview of the game screen's side panel: the ball the aim
// would hit first, its own picture inside a ring, or nothing when the aim
// meets a cushion first. The shot controller feeds it after every aim
// refresh and hides it at the strike.
//
// After creation it shows the placeholder picture (text 38) with no ball
// named (textureName is text 40), so a first showBall(null) changes nothing.
// From then on: a ball aimed at shows its picture; none hides the node; a
// new ball replaces the picture and keeps the node shown. The picture is
// always drawn 2 x radius wide in the parent, whatever its own width, and
// stays centred on the node's anchor (0.5, 0.5).

#include <string>

#include "engine/Node.h"

namespace engine {
class Sprite;
}

class BallSprite;

class TargetBallNode : public engine::Node {
public:
    // Null when the placeholder picture or the ring frame does not load.
    static TargetBallNode* create(float radius);

    virtual bool initWithFile(float radius);

    // The ball's own picture (BallSprite::textureFile), or none for null.
    void showBall(const BallSprite* ball);
    // A picture by file name; text 40 (the empty text) hides the preview.
    // The same name again does nothing, so aiming at one ball twice neither
    // reloads its texture nor lays the node out again.
    void setTexture(const std::string& name);
    void setRadius(float newRadius);
    void show();
    void hide();
    // Content size from the picture, scale 2 x radius / picture width,
    // picture and ring centred, the picture's effect program.
    void layout();

    float radius = 0;
    engine::Sprite* ballImage = nullptr;
    engine::Sprite* ring = nullptr;
    std::string textureName;
};
