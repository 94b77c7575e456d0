/*
 * Wraps one byte vector that is the sole state, so the null test, pointer and size always agree.
 */
#pragma once
// Owned bytes. An empty Data means "nothing": nothing stored under a key,
// a file that could not be read.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

class Data {
public:
    Data() = default;
    Data(const void* bytes, size_t size) { copy(bytes, size); }
    explicit Data(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}

    void copy(const void* bytes, size_t size)
    {
        const auto* b = static_cast<const uint8_t*>(bytes);
        // A null pointer gives an empty result whatever the size; the source must not lie inside
        // this object's own buffer, which assign forbids.
        _bytes.assign(b, b + (b ? size : 0));
    }
    void clear() { _bytes.clear(); }

    const uint8_t* getBytes() const { return _bytes.empty() ? nullptr : _bytes.data(); }
    uint8_t* getBytes() { return _bytes.empty() ? nullptr : _bytes.data(); }
    size_t getSize() const { return _bytes.size(); }
    bool isNull() const { return _bytes.empty(); }

    std::vector<uint8_t>& bytes() { return _bytes; }
    const std::vector<uint8_t>& bytes() const { return _bytes; }
    // The move empties this object, so isNull() turns true, and pointers from getBytes() now refer
    // to the returned vector's storage.
    std::vector<uint8_t> takeBytes() { return std::move(_bytes); }

    bool operator==(const Data& o) const { return _bytes == o._bytes; }

private:
    std::vector<uint8_t> _bytes;
};

}  // namespace engine
