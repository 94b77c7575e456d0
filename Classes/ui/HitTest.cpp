/*
 * Answers whether a node is shown and whether a touch meets a rectangle on it, the latter by
 * turning the touch into a line and intersecting that with the node's plane in node space.
 */
#include "ui/HitTest.h"

#include "engine/Director.h"
#include "engine/Node.h"

using namespace engine;

bool isVisible(const Node* node)
{
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    return true;
}

bool isScreenPointInRect(const Vec2& point, const Node* node, const Rect& rect, Vec3* out)
{
    // Touches come through the running scene's view; with none there is nothing to hit.
    if (!node || !Director::getInstance()->getRunningScene())
        return false;
    if (rect.size.width <= 0 || rect.size.height <= 0)
        return false;
    const Mat4 toNode = node->getWorldToNodeTransform();
    const Vec4 n4 = toNode.transform(Vec4(point.x, point.y, -1, 1));
    const Vec4 f4 = toNode.transform(Vec4(point.x, point.y, 1, 1));
    const Vec3 nearP(n4.x, n4.y, n4.z);
    const Vec3 farP(f4.x, f4.y, f4.z);
    const Vec3 e = farP - nearP;
    const Vec3 a(rect.origin.x, rect.origin.y, 0);
    const Vec3 b(rect.size.width, 0, 0);
    const Vec3 c(0, rect.size.height, 0);
    const Vec3 normal = b.cross(c);
    const float denominator = normal.dot(e);
    if (denominator == 0)
        return false;
    // Solves normal dot (nearP + e * t - a) = 0 for t. With an identity transform nearP.z is -1
    // and e.z is 2, so t is 0.5 and the meeting point has z 0.
    const float t = (normal.dot(a) - normal.dot(nearP)) / denominator;
    const Vec3 p = nearP + e * t;
    if (out)
        *out = p;
    return rect.containsPoint(Vec2(p.x, p.y));
}
