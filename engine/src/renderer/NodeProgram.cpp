// Drawing parts of core classes: a node's program state and LayerColor.
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "renderer/DrawUtil.h"

namespace engine {

void Node::setProgramState(ProgramState* state)
{
    // A null state is allowed and clears the current one. The new state is retained before the old
    // one is released, so it stays alive throughout the swap.
    if (state == _programState) return;
    if (state) state->retain();
    if (_programState) _programState->release();
    _programState = state;
    requestRedraw();
}

ShaderProgram* Node::getShaderProgram() const
{
    return _programState ? _programState->getProgram() : nullptr;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (!renderer || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    Color4B c = drawutil::vertexColor(this);
    // Zero alpha ends the draw, except under ADDITIVE and DISABLE, where the quad is still queued.
    if (c.a == 0 && _blendFunc != BlendFunc::ADDITIVE && _blendFunc != BlendFunc::DISABLE) return;
    float w = _contentSize.width, h = _contentSize.height;
    // Corners run bottom left, bottom right, top left, top right, in node space. The transform
    // travels separately to addQuad().
    Vertex v[4] = {{0, 0, 0, c, 0, 1}, {w, 0, 0, c, 1, 1}, {0, h, 0, c, 0, 0}, {w, h, 0, c, 1, 0}};
    drawutil::addQuad(renderer,
                      {.node = this, .programState = _programState, .blend = _blendFunc, .transform = transform, .color = c},
                      v, _globalZOrder);
}

}  // namespace engine
