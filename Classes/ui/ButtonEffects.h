#pragma once
// ButtonEffects: decorations added to any node as named child sprites (the
// names are texts of the text table): a shine sweep, two animated glows
// shaped like the button's own image, a tinted additive overlay and a
// corner overlay.
//
// Adding never replaces: when the node already has a child of that name the
// add does nothing. Removing takes the child out with cleanup (its actions
// stop); without one it does nothing.

#include <string>

#include "engine/Math.h"

namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

class ButtonEffects {
public:
    // A light that waits `delay`, then turns, swells and drifts 7 pixels to
    // the right over `period`, forever. `start` with both coordinates at the
    // smallest normal float means the default place (35 % across, 75 % up).
    // Its peak scale is height / 80 * 1.2, at most 2, and it rests at a fifth of that.
    static void addShine(engine::Node* node, const engine::Vec2& start, float period, float delay);
    static void removeShine(engine::Node* node);
    static void addGlow(engine::Node* node, engine::SpriteFrame* frame, float opacity);
    static void removeGlow(engine::Node* node);
    static void addSecondGlow(engine::Node* node, engine::SpriteFrame* frame, float opacity);
    static void removeSecondGlow(engine::Node* node);
    // A copy of the frame at the node's origin with a scrolling overlay texture.
    static void addFrameEffect(engine::Node* node, engine::SpriteFrame* frame, const std::string& name,
                               const std::string& overlayFile, float opacity, const engine::Vec2& motion,
                               const engine::Vec4& params);
    // The image drawn additively at twice its size over the node's centre.
    static void addOverlay(engine::Node* node, const std::string& image, const std::string& overlayFile,
                           float opacity, const engine::Vec4& params);
    static void removeOverlay(engine::Node* node);
    static void addCornerOverlay(engine::Node* node, const std::string& image, const std::string& overlayFile,
                                 float opacity, const engine::Vec4& params);
    static void removeCornerOverlay(engine::Node* node);

    // The default-place marker of addShine.
    static bool isDefaultShinePosition(const engine::Vec2& start);
};
