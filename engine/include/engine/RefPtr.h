#pragma once
// An owned reference to a Ref: it retains what it is given and releases it
// when it lets go (reset, assignment, destruction). Copies hold a reference
// each; a move hands its reference over. It converts to the plain pointer, so
// it reads like one: `if (p)`, `p->x()`, `p == raw`.
//
//   RefPtr<Scene> scene = Scene::create();  // outlives the autorelease pool
//
// A new pointer is retained before the old one is released, so assigning an
// object that only the old one kept alive is safe.

#include <cstddef>
#include <utility>

#include "engine/Ref.h"

namespace engine {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _p(p)
    {
        if (_p) _p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get())
    {
    }
    ~RefPtr()
    {
        if (_p) _p->release();
    }

    RefPtr& operator=(const RefPtr& o)
    {
        reset(o._p);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept
    {
        if (this != &o) {
            T* old = std::exchange(_p, std::exchange(o._p, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p)
    {
        reset(p);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    void reset(T* p = nullptr)
    {
        if (p) p->retain();
        T* old = std::exchange(_p, p);
        if (old) old->release();
    }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    operator T*() const { return _p; }

private:
    T* _p = nullptr;
};

}  // namespace engine
