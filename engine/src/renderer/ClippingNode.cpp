/*
 * Clips a node's own drawing and its children to the shape of a stencil node. The stencil is held
 * apart from the child list, so this class retains it and passes enter and exit on to it. During
 * visit the renderer receives Begin, the stencil's drawing, Apply, the content and then End, all
 * inside one group.
 */
#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create()
{
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    ClippingNode* n = create();
    if (n) n->setStencil(stencil);
    return n;
}

ClippingNode::~ClippingNode()
{
    if (_stencil) {
        if (_stencil->isRunning()) _stencil->onExit();
        _stencil->release();
    }
}

bool ClippingNode::init()
{
    return Node::init();
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil) return;
    // Retaining comes before the old stencil's release, because that release may free a node that
    // was the only other holder of the new one.
    if (stencil) stencil->retain();
    if (_stencil) {
        if (_stencil->isRunning()) _stencil->onExit();
        _stencil->release();
    }
    _stencil = stencil;
    if (_stencil && isRunning()) _stencil->onEnter();
    requestRedraw();
}

void ClippingNode::setInverted(bool inverted)
{
    if (inverted == _inverted) return;
    _inverted = inverted;
    requestRedraw();
}

void ClippingNode::setAlphaThreshold(float threshold)
{
    if (threshold == _alphaThreshold) return;
    _alphaThreshold = threshold;
    requestRedraw();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onExit()
{
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    // Without a stencil nothing is clipped and the ordinary visit runs. Returning before pushGroup
    // keeps push and pop paired.
    if (!_stencil || !renderer) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    renderer->pushGroup(_globalZOrder, false);
    renderer->addStencilStep(StencilStep::Begin, _globalZOrder, _inverted, _alphaThreshold);
    _stencil->visit(renderer, transform, parentFlags);
    renderer->addStencilStep(StencilStep::Apply, _globalZOrder, _inverted, _alphaThreshold);
    sortAllChildren();
    const auto& kids = getSortedChildren();
    size_t i = 0;
    // Children with a negative local order go behind the node's own drawing: with orders -1, 0, 2
    // this loop stops at i = 1 and the last loop visits the other two.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) kids[i]->visit(renderer, transform, parentFlags);
    draw(renderer, transform, parentFlags);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, transform, parentFlags);
    renderer->addStencilStep(StencilStep::End, _globalZOrder, _inverted, _alphaThreshold);
    renderer->popGroup();
}

}  // namespace engine
