/*
 * Implements reference counting, with a pool that postpones releases. autorelease() does not add a
 * reference: it hands one of the caller's to the pool, which drops it at the next clear(). An
 * object queued twice is released twice.
 */
#include "engine/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(_refCount > 0 && "retain of a destroyed object");
    ++_refCount;
}

void Ref::release()
{
    assert(_refCount > 0 && "release of a destroyed object");
    if (--_refCount == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear()
{
    // Releasing can run destructors that autorelease more objects. The swap sends those to the
    // emptied member list for the next clear(), so the loop's vector does not change underneath
    // it.
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* o : draining) o->release();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
