#pragma once
// A map that retains what it holds, the keyed counterpart of RefVector: insert
// retains (and releases the value it replaces), erase, clear and destruction
// release. The caches by name keep their objects in one.

#include <map>
#include <utility>

#include "engine/Ref.h"

namespace engine {

template <class K, class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    // Retains `value` under `key` and releases what was there; null is ignored.
    void insert(const K& key, T* value)
    {
        if (!value) return;
        value->retain();
        auto [it, added] = _items.try_emplace(key, value);
        if (added) return;
        T* old = it->second;
        it->second = value;
        old->release();
    }
    // null when absent. Any key type that compares with K, so a lookup by a
    // literal builds no key object.
    template <class Q>
    T* find(const Q& key) const
    {
        auto it = _items.find(key);
        return it == _items.end() ? nullptr : it->second;
    }
    template <class Q>
    bool contains(const Q& key) const
    {
        return _items.find(key) != _items.end();
    }
    // Releases the value under `key`; false when there was none.
    bool erase(const K& key)
    {
        auto it = _items.find(key);
        if (it == _items.end()) return false;
        T* old = it->second;
        _items.erase(it);
        old->release();
        return true;
    }
    // Empties the map first, then releases, so a release that reaches back
    // into the map finds it empty.
    void clear()
    {
        std::map<K, T*, std::less<>> old;
        old.swap(_items);
        for (auto& [key, value] : old) value->release();
    }

    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::map<K, T*, std::less<>> _items;
};

}  // namespace engine
