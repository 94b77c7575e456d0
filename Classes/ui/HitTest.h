#pragma once
// Touch hit tests that hold whatever a node's transform is.

#include "engine/Math.h"

namespace engine {
class Node;
}

// The node and every ancestor are visible; true for a null node.
bool isVisible(const engine::Node* node);

// Whether the touch `point` (world coordinates) falls inside `rect`, a
// rectangle of the node's own space, edges included. The touch is a line
// along the depth axis through the point; it is taken into node space and
// met with the node's plane (z = 0 there), so rotated, scaled and tilted
// nodes are all handled. `out`, when given, receives the meeting point in
// node space. False when no scene is running (there is no view to touch),
// for an empty rectangle, and for a line parallel to the plane.
bool isScreenPointInRect(const engine::Vec2& point, const engine::Node* node, const engine::Rect& rect,
                         engine::Vec3* out = nullptr);
