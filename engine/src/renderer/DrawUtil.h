#pragma once
// Small helpers the drawing nodes share.

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/ShaderProgram.h"

namespace engine::drawutil {

// The node's displayed colour and opacity as a vertex colour; with
// `premultiply` the RGB is scaled by the opacity.
inline Color4B vertexColor(const Node* n, bool premultiply = false)
{
    Color3B c = n->getDisplayedColor();
    uint8_t a = n->getDisplayedOpacity();
    if (premultiply) {
        c.r = static_cast<uint8_t>(c.r * a / 255);
        c.g = static_cast<uint8_t>(c.g * a / 255);
        c.b = static_cast<uint8_t>(c.b * a / 255);
    }
    return Color4B(c.r, c.g, c.b, a);
}

// Whether vertices go in node space (the program positions them with the MVP).
inline bool programUsesMVP(const ProgramState* state)
{
    return state && state->getProgram() && state->getProgram()->usesMVP();
}

// Node space to world space unless the program does it.
inline void placeVertices(Vertex* v, size_t n, const Mat4& transform, bool nodeSpace)
{
    if (nodeSpace) return;
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = transform.transformPoint(Vec3(v[i].x, v[i].y, v[i].z));
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].z = p.z;
    }
}

inline const uint16_t* quadIndices()
{
    static const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    return idx;
}

// Queues `look` (node, texture, program, blend, transform, colour) with these
// node-space vertices, placed in world space first unless the program does it.
inline void addVertices(Renderer* renderer, TrianglesDraw look, Vertex* v, size_t count, const uint16_t* indices,
                        size_t indexCount, float globalZ)
{
    placeVertices(v, count, look.transform, programUsesMVP(look.programState));
    look.vertices = v;
    look.vertexCount = count;
    look.indices = indices;
    look.indexCount = indexCount;
    renderer->addTriangles(look, globalZ);
}

// The same for one quad: lower left, lower right, upper left, upper right.
inline void addQuad(Renderer* renderer, const TrianglesDraw& look, Vertex (&v)[4], float globalZ)
{
    addVertices(renderer, look, v, 4, quadIndices(), 6, globalZ);
}

}  // namespace engine::drawutil
