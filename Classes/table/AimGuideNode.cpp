/*
 * Turns an aim prediction into circles and lines on one child node. The origin is the cue ball's
 * centre, so the ghost position is also the vector from the cue ball to the contact.
 */
#include "table/AimGuideNode.h"

#include "table/GuideShapesNode.h"

using namespace engine;

AimGuideNode* AimGuideNode::create()
{
    return createAutoreleased<AimGuideNode>();
}

bool AimGuideNode::init()
{
    if (!Node::init()) return false;
    // Lets a fade of this node reach the shapes below it.
    setCascadeOpacityEnabled(true);
    shapes = GuideShapesNode::create();
    if (!shapes) return false;
    shapes->setPosition(Vec2(0, 0));
    addChild(shapes);
    return true;
}

void AimGuideNode::setGuide(const Vec2& ghost, float radius, const Vec2& cueDirection, float cueLength,
                            const Vec2& objectDirection, float objectLength, bool wrongTarget)
{
    shapes->clear();
    drawGuide(ghost, radius, cueDirection, cueLength, objectDirection, objectLength, wrongTarget);
}

void AimGuideNode::drawGuide(const Vec2& ghost, float r, const Vec2& cueDirection, float cueLength,
                             const Vec2& objectDirection, float objectLength, bool wrongTarget)
{
    // Line width follows the ball size: a radius of 23.5 gives 10.
    const float w = r / 2.35f;
    shapes->drawCircle(ghost, r, wrongTarget ? Color3B(255, 0, 0) : Color3B(255, 255, 255), 2);
    // Draws the line only if more than 4 lies between the two rims. With r = 20 the limit is 44: a
    // ghost 50 away gets a line from 20 to 30, one 42 away gets none. This also keeps a zero
    // vector from being normalised.
    if (ghost.length() > 2 * r + 4) {
        const Vec2 u = ghost.getNormalized();
        shapes->drawLine(u * r, ghost - u * r, w, 0);
    }
    const Vec2 cueStart = ghost + cueDirection * r;
    shapes->drawLine(cueStart, cueStart + cueDirection * cueLength, w, 1);
    // Two radii reach the object ball's centre and a third its far rim, where its path begins.
    const Vec2 objectStart = ghost + objectDirection * (3 * r);
    shapes->drawLine(objectStart, objectStart + objectDirection * objectLength, w, 1);
}

void AimGuideNode::clear() { shapes->clear(); }
