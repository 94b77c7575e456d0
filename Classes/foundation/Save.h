#pragma once
// The stored form of a record's JSON text, and where it goes.
//
// Blob (c = length of zlib's compress() stream of the text, n = text length):
//   [0]      0x6D  marker, in place of the zlib header's first byte
//   [1]      0x01  format, in place of its second byte
//   [2, c)   the rest of the zlib stream (deflate data, Adler-32)
//   [c, c+4) n, signed 32-bit little-endian
// then scrambleBytes() over all c + 4 bytes. The shuffle exchanges fixed,
// disjoint pairs of positions (never 0 or 1), so it is its own inverse.
//
// A load takes a copy of the stored value and checks it: at least 6 bytes;
// unshuffled when it starts with 0x6D 0x01 (a value without the marker is
// read as an unshuffled blob); header bytes set back to 0x78 0x9C; n > 0 and
// no larger than deflate can produce from what is there; the inflated text
// must be exactly n bytes. Any failed check leaves the out text unchanged;
// a load never changes what is stored.
//
// Saves never block the caller: each non-empty save runs on its own detached
// thread. Saves of one key stay in request order: each takes a sequence
// number when it is asked for, and a job stores only when its number is newer
// than what was last stored under that key (an older job that finishes late
// is dropped). An empty text clears the value at once, and counts as the
// newest request. waitForJobs() gives still-running jobs a bounded time and
// then flushes the store; it runs by itself when the process exits normally.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Data.h"

namespace engine {
class KeyValueStore;
}

class Save {
public:
    using Bytes = std::vector<uint8_t>;

    struct KeyValueSaveJob {
        std::string text;
        std::string key;
        uint64_t sequence = 0;
    };
    struct FileSaveJob {
        std::string text;
        std::string path;
        uint64_t sequence = 0;
    };

    static void saveToKeyValueStore(const std::string& text, const std::string& key);
    static bool loadFromKeyValueStore(std::string& text, const std::string& key);
    static void saveToFile(const std::string& text, const std::string& path);
    static bool loadFromFile(std::string& text, const std::string& path);

    // The steps of a save, for callers (and tests) that run them by hand:
    // prepare takes the job's place in the order of its key; run stores it
    // unless a newer save of that key has been stored already.
    static KeyValueSaveJob prepareKeyValueSave(const std::string& text, const std::string& key);
    static void runKeyValueSaveJob(const KeyValueSaveJob& job);
    static FileSaveJob prepareFileSave(const std::string& text, const std::string& path);
    static void runFileSaveJob(const FileSaveJob& job);

    // Waits up to `seconds` for running save jobs, then flushes the store.
    // True when none was left running.
    static bool waitForJobs(double seconds);
    static int runningJobs();

    static std::optional<Bytes> frameBlob(const std::string& text);
    // The load checks on a stored value; the text, or nothing.
    static std::optional<std::string> unframeBlob(const Bytes& stored);
    static void scrambleBytes(uint8_t* bytes, size_t length);
    static void swap(uint8_t* a, uint8_t* b);

    static engine::KeyValueStore* getKeyValueStore();

    // Held around every key-value read and write made here. Never destroyed,
    // so a job still running at exit cannot outlive it.
    static std::mutex& _mutex;

private:
    static uint64_t nextSequence(const std::string& slot);
    static void startJob();
};

// Held by a file save for its whole run: file saves run one at a time.
extern std::mutex& g_fileSaveMutex;
