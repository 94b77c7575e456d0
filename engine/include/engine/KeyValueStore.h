#pragma once
// Typed values under text keys, kept in one SQLite database file.
//
// The shared store (getInstance) lives in the writable path as
// "keyvalue.sqlite" and is opened on first use, from whatever thread asks
// first. Every call is safe from any thread: one connection, one lock.
//
// Durability: the database runs in WAL mode with full synchronisation, so a
// value is on disk when its set call returns; flush() is kept for callers that
// want an explicit point (it also folds the WAL back into the main file).
//
// Values:
//   - int (64-bit in the file), bool, float, double, string and binary Data.
//   - A missing key gives the caller's default.
//   - Numbers read across kinds (an int read as a double, a double read as an
//     int truncated toward zero, any number as a bool: not zero). A string or
//     binary value read as a number, or a number read as a string or as Data,
//     gives the default / empty Data.
//   - setDataForKey with empty Data removes the key: an empty binary value means
//     nothing is stored, and getDataForKey then gives empty Data.
//
// Damage: a database file that cannot be opened or read (not a database,
// corrupt pages, a header field SQLite does not support, a folder in its
// place) is moved aside as "<file>.damaged-<n>", with a logged line, and a
// fresh database is started. Only passing trouble (busy, out of memory or
// disk, I/O errors, read-only) leaves the file where it is. If no file can be
// used the store keeps working in memory, and logs that once until a file
// opens again; nothing ever throws or aborts.
//
// The shared instance is never destroyed, so detached threads may still use it
// while the process exits.

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/Data.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* kFileName = "keyvalue.sqlite";

    // The shared store, opened lazily at <writable path>/keyvalue.sqlite.
    static KeyValueStore* getInstance();

    // A store of its own at a full path (tests, tools). Opened on first use.
    explicit KeyValueStore(std::string path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    int64_t getInteger64ForKey(const std::string& key, int64_t defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());
    Data getDataForKey(const std::string& key);

    void setIntegerForKey(const std::string& key, int value);
    void setInteger64ForKey(const std::string& key, int64_t value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setDataForKey(const std::string& key, const Data& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Checkpoints the WAL into the database file. Writes are durable without it.
    void flush();

    // Closes the database; the next call opens it again. For the shared store
    // the path is taken again from the writable path (tests use this to
    // simulate a restart).
    void close();

    // The database file in use: empty while closed, ":memory:" when no file could be used.
    std::string getPath();

private:
    KeyValueStore();  // the shared store

    enum class Kind { Missing, Integer, Real, Text, Blob };
    struct Value;

    bool ensureOpenLocked();
    bool openOrReplaceLocked(const std::string& path);
    bool openFileLocked(const std::string& path);
    void openInMemoryLocked();
    void closeLocked();
    void moveAsideLocked(const std::string& path);
    bool recoverLocked(int rc);
    // Under the lock: what the key holds (kind Missing for nothing), a write.
    Value read(const std::string& key);
    void write(const std::string& key, const Value& value);
    // A stored number converted by its kind; anything else gives the default.
    template <class T, class FromInteger, class FromReal>
    T readNumber(const std::string& key, T defaultValue, FromInteger fromInteger, FromReal fromReal);
    bool readLocked(const std::string& key, Value& out);
    void writeLocked(const std::string& key, const Value& value);
    void eraseLocked(const std::string& key);

    std::mutex _mutex;
    bool _shared = false;
    std::string _configuredPath;  // own stores; the shared one follows the writable path
    std::string _path;            // in use while open (":memory:" when the file failed)
    int _lastOpenError = 0;
    bool _memoryReported = false;  // the fall-back to memory has been logged
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _put = nullptr;
    sqlite3_stmt* _erase = nullptr;
};

}  // namespace engine
