/*
 * Reads and writes the tag pointer that Box2D carries as an integer; a null body is tolerated.
 */
#include "table/BodyTag.h"

#include <box2d/box2d.h>

BodyTag* bodyTagOf(const b2Body* body)
{
    if (!body) return nullptr;
    return reinterpret_cast<BodyTag*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

void setBodyTag(b2Body* body, BodyTag* tag)
{
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(tag);
}
