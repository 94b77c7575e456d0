/*
 * Builds a cue archive in memory and returns it as a string that a test can serve as a response
 * body. The sample entries pair a generated layout with two pictures read from the shipped cue,
 * makeTar lays them out in 512-byte blocks, and gzip compresses the result. sampleArchive runs the
 * whole chain, while tests for bad archives call the steps with their own entries or cut the bytes
 * in between.
 */
#pragma once
// Sample cue archives made at test time: a small ustar writer, gzip through
// the engine, a layout and a picture taken from the shipped cue art.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/ZipUtils.h"

using Bytes = std::vector<uint8_t>;

struct TarEntry {
    std::string name;
    std::string body;
    char type = '0';
};

// A ustar archive of the entries, ended by two zero blocks.
inline Bytes makeTar(const std::vector<TarEntry>& entries)
{
    Bytes out;
    for (const TarEntry& e : entries) {
        uint8_t h[512] = {};
        // The header starts zeroed, so a shorter name ends in NUL; a name over 100 bytes loses its
        // tail.
        std::memcpy(h, e.name.data(), std::min<size_t>(e.name.size(), 100));
        std::snprintf(reinterpret_cast<char*>(h + 100), 8, "%07o", 0644);
        std::snprintf(reinterpret_cast<char*>(h + 108), 8, "%07o", 0);
        std::snprintf(reinterpret_cast<char*>(h + 116), 8, "%07o", 0);
        std::snprintf(reinterpret_cast<char*>(h + 124), 12, "%011o", static_cast<unsigned>(e.body.size()));
        std::snprintf(reinterpret_cast<char*>(h + 136), 12, "%011o", 0);
        h[156] = static_cast<uint8_t>(e.type);
        std::memcpy(h + 257, "ustar", 6);
        h[263] = '0';
        h[264] = '0';
        // The checksum counts its own field as eight spaces, so the blanks must be in place before
        // the sum is taken.
        std::memset(h + 148, ' ', 8);
        unsigned sum = 0;
        for (uint8_t b : h) sum += b;
        std::snprintf(reinterpret_cast<char*>(h + 148), 8, "%06o", sum);
        h[155] = ' ';
        out.insert(out.end(), h, h + 512);
        out.insert(out.end(), e.body.begin(), e.body.end());
        // Pads the body to a whole block: a 700-byte body after its header makes 1212 bytes, which
        // grow to 1536.
        out.resize((out.size() + 511) / 512 * 512, 0);
    }
    out.resize(out.size() + 1024, 0);
    return out;
}

inline std::string asString(const Bytes& b) { return std::string(b.begin(), b.end()); }

inline std::string gzip(const Bytes& data)
{
    return asString(engine::ZipUtils::compressGZip(data.data(), data.size()));
}

inline std::string shippedFile(const std::string& name)
{
    return engine::FileUtils::getInstance()->getStringFromFile(name);
}

// A cue layout in the game's layout format: a cue sprite and its shadow.
inline std::string sampleLayout(const std::string& cueType = "Sprite")
{
    return R"({"root": {"type": "Node", "children": [
        {"type": "Sprite", "name": "cue_shadow", "image": "cue_shadow.png", "anchor": [0, 0.5], "z": -1},
        {"type": ")" +
           cueType + R"(", "name": "cue", "image": "cue_body.png", "anchor": [0, 0.5]}]},
      "timeline": {"fps": 60, "length": 60, "tracks": [
        {"node": "cue_shadow", "property": "opacity", "keys": [[0, 120], [60, 200]]}]}})";
}

inline std::vector<TarEntry> sampleEntries()
{
    // The layout goes first and fits one block, so its entry takes 1024 bytes; the download tests
    // cut an archive by that figure.
    return {{"cue.json", sampleLayout()},
            {"cue_body.png", shippedFile("cues/cue_1/cue_body.png")},
            {"cue_shadow.png", shippedFile("cues/cue_1/cue_shadow.png")}};
}

inline std::string sampleArchive() { return gzip(makeTar(sampleEntries())); }
