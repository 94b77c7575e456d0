#pragma once
// ClippingNode: its children are drawn only where its stencil node draws (or
// only where it does not, inverted). The stencil node is not a child: it is
// drawn into the stencil buffer with the clipping node's transform, never on
// screen. With an alpha threshold below 1, only stencil pixels whose alpha is
// above it count (textured shapes); at 1 every drawn pixel counts.
//
// Inside a clipping node drawing keeps the visit order; the clipping node as
// a whole is ordered by its own global z. Up to 8 nested levels clip.
// Without a stencil node the children draw unclipped.

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool init() override;

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    void setInverted(bool inverted);
    bool isInverted() const { return _inverted; }
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return _alphaThreshold; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onExit() override;

private:
    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1;
};

}  // namespace engine
