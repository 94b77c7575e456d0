#pragma once
// Reference counting with autorelease.
//
// An object starts with a count of 1, owned by whoever made it. `release` at 0
// destroys it at once. `autorelease` hands that first reference to the pool,
// which the Director drains at the end of every frame: a factory-made object
// that nobody retained by then is destroyed.
//
// Factory pattern used across the engine and the game:
//     static T* create(...) {
//         auto* p = new (std::nothrow) T();
//         if (p && p->init(...)) { p->autorelease(); return p; }
//         delete p; return nullptr;
//     }
// A Ref that was never autoreleased may also be deleted directly.
//
// Counts are not atomic: Ref objects belong to the engine thread.

#include <cstdint>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _refCount; }

protected:
    Ref() = default;

private:
    unsigned _refCount = 1;
};

// The pool of objects waiting for their autorelease. One per process, drained
// by the Director after drawing each frame (and by tests when they want).
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased while draining
    // wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// The factory pattern: new (nothrow), then `init(object)`; an object that
// initialised is autoreleased, one that did not is deleted and null returned.
//   return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
template <class T, class Init>
T* createWith(Init&& init)
{
    auto* p = new (std::nothrow) T();
    if (p && init(p)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// The same with the object's own init(args...).
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    return createWith<T>([&](T* p) { return p->init(std::forward<Args>(args)...); });
}

}  // namespace engine
