#pragma once
// A vector that retains what it holds: append retains, erase/clear/destruction
// release. Moving an element from one RefVector to another never destroys it
// as long as it is appended to the new list before it is erased from the old.

#include <algorithm>
#include <vector>

#include "engine/Ref.h"

namespace engine {

template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : _items(o._items) { for (T* p : _items) p->retain(); }
    RefVector& operator=(const RefVector& o)
    {
        if (this != &o) {
            for (T* p : o._items) p->retain();
            clear();
            _items = o._items;
        }
        return *this;
    }
    RefVector(RefVector&& o) noexcept : _items(std::move(o._items)) { o._items.clear(); }
    ~RefVector() { clear(); }

    void pushBack(T* p)
    {
        if (!p) return;
        p->retain();
        _items.push_back(p);
    }
    void insert(size_t index, T* p)
    {
        if (!p) return;
        p->retain();
        _items.insert(_items.begin() + static_cast<long>(std::min(index, _items.size())), p);
    }
    void erase(size_t index)
    {
        if (index >= _items.size()) return;
        T* p = _items[index];
        _items.erase(_items.begin() + static_cast<long>(index));
        p->release();
    }
    // Removes the first occurrence; true when it was there.
    bool eraseObject(T* p)
    {
        auto it = std::find(_items.begin(), _items.end(), p);
        if (it == _items.end()) return false;
        _items.erase(it);
        p->release();
        return true;
    }
    void popBack()
    {
        if (!_items.empty()) erase(_items.size() - 1);
    }
    void clear()
    {
        std::vector<T*> old;
        old.swap(_items);
        for (T* p : old) p->release();
    }
    bool contains(const T* p) const { return std::find(_items.begin(), _items.end(), p) != _items.end(); }
    long indexOf(const T* p) const
    {
        auto it = std::find(_items.begin(), _items.end(), p);
        return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
    }

    T* at(size_t i) const { return _items.at(i); }
    T* operator[](size_t i) const { return _items[i]; }
    T* front() const { return _items.front(); }
    T* back() const { return _items.back(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    const std::vector<T*>& items() const { return _items; }

private:
    std::vector<T*> _items;
};

}  // namespace engine
