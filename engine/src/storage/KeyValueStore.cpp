/*
 * Keeps typed values under string keys in a SQLite table and converts what it finds to the type
 * the caller asks for. Public calls take _mutex and then use the functions ending in Locked, which
 * expect it to be held and must not take it again. The database opens on first use through
 * ensureOpenLocked(), so it may be closed at any time and comes back with the next call that needs
 * it. A damaged file is moved aside and replaced by an empty one; if no file can be opened, values
 * go to a database in memory.
 */
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

// Only the field that matches kind carries meaning. Missing stands for an absent key and also for
// a stored NULL.
struct KeyValueStore::Value {
    Kind kind = Kind::Missing;
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes;  // text or blob
};

namespace {

// Errors that say nothing about the file (busy, out of memory or disk, I/O
// trouble): the file is kept. Any other failure to open (corrupt, not a
// database, an unsupported header field, a folder in the way) means the file
// cannot be used as it is.
bool isPassingTrouble(int rc)
{
    // The low byte is the primary code, so an extended code such as 266 (a failed read) is judged
    // as 10, SQLITE_IOERR.
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
        return true;
    default:
        return false;
    }
}

// Pins instead of wrapping: with a 32-bit int, 3000000000 gives 2147483647.
int clampToInt(int64_t v)
{
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Casting a double outside the int64_t range is undefined, so NaN and both far ends are settled
// before the cast. The cast itself cuts toward zero: -2.9 becomes -2.
int64_t realToInteger(double d)
{
    if (std::isnan(d)) return 0;
    // The limit is 2^63, because a double cannot hold 2^63 - 1 exactly. The test is >= since 2^63
    // itself no longer fits.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

int execSimple(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance()
{
    // Never destroyed: save threads may still write while the process exits.
    static KeyValueStore* instance = new KeyValueStore();
    return instance;
}

// The shared store keeps no path of its own; ensureOpenLocked() asks FileUtils for the folder at
// each opening.
KeyValueStore::KeyValueStore() : _shared(true) {}

// Nothing is opened here, so a bad path only shows at the first read or write.
KeyValueStore::KeyValueStore(std::string path) : _configuredPath(std::move(path)) {}

KeyValueStore::~KeyValueStore()
{
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
}

void KeyValueStore::closeLocked()
{
    // Statements belong to the connection and go first. Finalizing a null statement does nothing,
    // so this also cleans up after an opening that stopped halfway, and may run twice.
    sqlite3_finalize(_get);
    sqlite3_finalize(_put);
    sqlite3_finalize(_erase);
    _get = _put = _erase = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _path.clear();
}

// Opens the file and proves it readable; on failure _lastOpenError says why.
bool KeyValueStore::openFileLocked(const std::string& path)
{
    // SQLite usually hands back a handle even when opening fails, so each failure has to go
    // through closeLocked(). That also leaves _db null, which ensureOpenLocked() reads as "not
    // open".
    auto fail = [this](int rc) {
        _lastOpenError = rc;
        closeLocked();
        return false;
    };
    std::error_code ec;
    // A folder at this path is refused with a code that isPassingTrouble() does not list, so
    // openOrReplaceLocked() will move it aside.
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return fail(SQLITE_CANTOPEN);
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(_db, 0);
    // Waits up to two seconds for another connection's lock before a call gives SQLITE_BUSY.
    sqlite3_busy_timeout(_db, 2000);
    if ((rc = execSimple(_db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    // In WAL mode FULL syncs the log at each commit, so a finished write survives a power cut at
    // the price of slower writes.
    if ((rc = execSimple(_db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    // The value column has no declared type, so SQLite keeps integers, reals, text and blobs as
    // they were bound. readLocked() relies on this to tell the kinds apart.
    if ((rc = execSimple(_db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)")) != SQLITE_OK)
        return fail(rc);

    // A damaged page deep in the file only shows when it is read: check now,
    // not in the middle of a save.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    bool ok = false;
    // A sound file gives the single row "ok"; a damaged one gives rows that describe the trouble,
    // which leave ok false and end as SQLITE_CORRUPT.
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(check, 0);
        if (t && std::string(reinterpret_cast<const char*>(t)) == "ok") ok = true;
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return fail(rc);
    if (!ok) return fail(SQLITE_CORRUPT);

    // Prepared once and reused by each read, write and delete until closeLocked(). They come after
    // the table is created, since preparing them needs it to exist.
    if ((rc = sqlite3_prepare_v2(_db, "SELECT value FROM kv WHERE key = ?1", -1, &_get, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &_put, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1", -1, &_erase, nullptr)) != SQLITE_OK)
        return fail(rc);
    _path = path;
    return true;
}

void KeyValueStore::openInMemoryLocked()
{
    if (!openFileLocked(":memory:"))
        logMessage(LogLevel::Error, "KeyValueStore: cannot open even an in-memory database");
}

void KeyValueStore::moveAsideLocked(const std::string& path)
{
    std::error_code ec;
    std::string aside;
    // Takes the first free number, so earlier damaged copies are kept: with .damaged-1 present,
    // this one becomes .damaged-2.
    for (int n = 1; n < 1000; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path, aside, ec);
    if (ec) {
        logMessage(LogLevel::Error, "KeyValueStore: cannot move damaged %s aside: %s", path.c_str(),
                   ec.message().c_str());
        // The old content is given up so that the path becomes free. If this fails too, the next
        // opening fails and the store falls back to memory.
        fs::remove_all(path, ec);
    } else {
        logMessage(LogLevel::Warning, "KeyValueStore: damaged database moved aside to %s; starting a fresh one",
                   aside.c_str());
    }
    // A WAL belongs to the file it was written for; never replay it into a fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path + suffix;
        if (fs::exists(side, ec)) {
            std::error_code ignored;
            // SQLite looks for a log under the database name plus "-wal", so the side files take
            // the new name too and the damaged copy keeps its own log.
            fs::rename(side, aside + suffix, ignored);
            if (ignored) fs::remove(side, ignored);
        }
    }
}

// The file as it is, or else (when it is damaged) a fresh one in its place.
bool KeyValueStore::openOrReplaceLocked(const std::string& path)
{
    if (openFileLocked(path)) return true;
    const int rc = _lastOpenError;
    std::error_code ec;
    // After passing trouble the file may be good and must stay where it is; without a file there
    // is nothing to move. Either way the caller turns to memory.
    if (isPassingTrouble(rc) || !fs::exists(path, ec)) return false;
    logMessage(LogLevel::Warning, "KeyValueStore: cannot read %s (%s)", path.c_str(), sqlite3_errstr(rc));
    moveAsideLocked(path);
    return openFileLocked(path);
}

bool KeyValueStore::ensureOpenLocked()
{
    // A database in memory counts as open too. The file is not tried again until closeLocked() has
    // run, and that discards the values held in memory.
    if (_db) return true;
    std::string path = _shared ? FileUtils::getInstance()->getWritablePath() + kFileName : _configuredPath;
    if (openOrReplaceLocked(path)) {
        _memoryReported = false;
        return true;
    }
    // Logged once per spell of trouble; opening the file successfully arms the message again.
    if (!_memoryReported)
        logMessage(LogLevel::Error, "KeyValueStore: cannot open %s (%s); values are kept in memory only",
                   path.c_str(), sqlite3_errstr(_lastOpenError));
    _memoryReported = true;
    openInMemoryLocked();
    return _db != nullptr;
}

// A file that goes bad while open: move it aside and start again, once.
bool KeyValueStore::recoverLocked(int rc)
{
    if ((rc & 0xFF) != SQLITE_CORRUPT && (rc & 0xFF) != SQLITE_NOTADB) return false;
    // A copy, because closeLocked() clears _path.
    std::string path = _path;
    if (path.empty() || path == ":memory:") return false;
    logMessage(LogLevel::Warning, "KeyValueStore: %s went bad (%s)", path.c_str(), sqlite3_errstr(rc));
    closeLocked();
    moveAsideLocked(path);
    // True means that some database is open and the caller may repeat its statement. It may be
    // empty or in memory, as nothing is carried over from the damaged file.
    return ensureOpenLocked();
}

bool KeyValueStore::readLocked(const std::string& key, Value& out)
{
    out = Value();
    // The second round runs only after recoverLocked() has succeeded. A read that hit a damaged
    // file then usually finds the key missing, and the caller gets its default.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureOpenLocked()) return false;
        sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(_get);
        if (rc == SQLITE_ROW) {
            switch (sqlite3_column_type(_get, 0)) {
            case SQLITE_INTEGER:
                out.kind = Kind::Integer;
                out.integer = sqlite3_column_int64(_get, 0);
                break;
            case SQLITE_FLOAT:
                out.kind = Kind::Real;
                out.real = sqlite3_column_double(_get, 0);
                break;
            case SQLITE_TEXT: {
                out.kind = Kind::Text;
                // The length comes from SQLite and not from a terminator, so text with zero bytes
                // inside comes back whole.
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(_get, 0));
                out.bytes.assign(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(_get, 0)));
                break;
            }
            case SQLITE_BLOB: {
                out.kind = Kind::Blob;
                const auto* b = static_cast<const char*>(sqlite3_column_blob(_get, 0));
                int n = sqlite3_column_bytes(_get, 0);
                // SQLite returns a null pointer for a blob of length zero. The kind is still Blob,
                // so the key counts as present.
                if (b && n > 0) out.bytes.assign(b, static_cast<size_t>(n));
                break;
            }
            default:
                break;
            }
            // The key is the primary key, so there is no second row to step to and one row counts
            // as finished.
            rc = SQLITE_DONE;
        }
        // Ends the read, which would otherwise hold back a checkpoint. The column pointers die
        // here, so the bytes must have been copied before.
        sqlite3_reset(_get);
        sqlite3_clear_bindings(_get);
        if (rc == SQLITE_DONE) return out.kind != Kind::Missing;
        logMessage(LogLevel::Warning, "KeyValueStore: read of '%s' failed: %s", key.c_str(), sqlite3_errstr(rc));
        if (!recoverLocked(rc)) return false;
    }
    return false;
}

// Each write is its own transaction and replaces the former value together with its type. Failures
// are logged and not reported to the caller.
void KeyValueStore::writeLocked(const std::string& key, const Value& value)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureOpenLocked()) return;
        sqlite3_bind_text(_put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        switch (value.kind) {
        case Kind::Integer: sqlite3_bind_int64(_put, 2, value.integer); break;
        case Kind::Real: sqlite3_bind_double(_put, 2, value.real); break;
        case Kind::Text:
            sqlite3_bind_text(_put, 2, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
            break;
        case Kind::Blob:
            sqlite3_bind_blob(_put, 2, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
            break;
        case Kind::Missing: sqlite3_bind_null(_put, 2); break;
        }
        int rc = sqlite3_step(_put);
        sqlite3_reset(_put);
        sqlite3_clear_bindings(_put);
        if (rc == SQLITE_DONE) return;
        logMessage(LogLevel::Warning, "KeyValueStore: write of '%s' failed: %s", key.c_str(), sqlite3_errstr(rc));
        if (!recoverLocked(rc)) return;
    }
}

void KeyValueStore::eraseLocked(const std::string& key)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureOpenLocked()) return;
        sqlite3_bind_text(_erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(_erase);
        sqlite3_reset(_erase);
        sqlite3_clear_bindings(_erase);
        // Deleting a key that does not exist also ends in SQLITE_DONE.
        if (rc == SQLITE_DONE) return;
        logMessage(LogLevel::Warning, "KeyValueStore: delete of '%s' failed: %s", key.c_str(), sqlite3_errstr(rc));
        if (!recoverLocked(rc)) return;
    }
}

KeyValueStore::Value KeyValueStore::read(const std::string& key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    Value v;
    readLocked(key, v);
    return v;
}

void KeyValueStore::write(const std::string& key, const Value& value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    writeLocked(key, value);
}

template <class T, class FromInteger, class FromReal>
T KeyValueStore::readNumber(const std::string& key, T defaultValue, FromInteger fromInteger, FromReal fromReal)
{
    // Numbers convert between integer and real, but text and blobs do not: "42" stored as a string
    // gives the default.
    const Value v = read(key);
    if (v.kind == Kind::Integer) return fromInteger(v.integer);
    if (v.kind == Kind::Real) return fromReal(v.real);
    return defaultValue;
}

int64_t KeyValueStore::getInteger64ForKey(const std::string& key, int64_t defaultValue)
{
    return readNumber(
        key, defaultValue, [](int64_t i) { return i; }, realToInteger);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue)
{
    // Goes by way of int64_t so that a real is cut and pinned in two steps: 3.9 gives 3, and 1e300
    // ends as the largest int.
    return readNumber(key, defaultValue, clampToInt, [](double r) { return clampToInt(realToInteger(r)); });
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue)
{
    return readNumber(
        key, defaultValue, [](int64_t i) { return i != 0; }, [](double r) { return r != 0.0; });
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue)
{
    // Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
    return readNumber(
        key, defaultValue, [](int64_t i) { return static_cast<double>(i); }, [](double r) { return r; });
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue)
{
    return readNumber(
        key, defaultValue, [](int64_t i) { return static_cast<float>(i); },
        [](double r) { return static_cast<float>(r); });
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    // Not const, so that the text can be moved out instead of copied.
    Value v = read(key);
    return v.kind == Kind::Text ? std::move(v.bytes) : defaultValue;
}

Data KeyValueStore::getDataForKey(const std::string& key)
{
    const Value v = read(key);
    return v.kind == Kind::Blob ? Data(v.bytes.data(), v.bytes.size()) : Data();
}

void KeyValueStore::setInteger64ForKey(const std::string& key, int64_t value)
{
    Value v;
    v.kind = Kind::Integer;
    v.integer = value;
    write(key, v);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) { setInteger64ForKey(key, value); }

void KeyValueStore::setBoolForKey(const std::string& key, bool value) { setInteger64ForKey(key, value ? 1 : 0); }

void KeyValueStore::setDoubleForKey(const std::string& key, double value)
{
    Value v;
    v.kind = Kind::Real;
    // SQLite stores NaN as NULL, so a NaN written here reads back as Missing and the getters
    // return their default.
    v.real = value;
    write(key, v);
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) { setDoubleForKey(key, value); }

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value)
{
    Value v;
    v.kind = Kind::Text;
    v.bytes = value;
    write(key, v);
}

void KeyValueStore::setDataForKey(const std::string& key, const Data& value)
{
    if (value.isNull()) {
        // deleteValueForKey() takes _mutex itself, which is why no lock may be held at this point.
        deleteValueForKey(key);
        return;
    }
    Value v;
    v.kind = Kind::Blob;
    v.bytes.assign(reinterpret_cast<const char*>(value.getBytes()), value.getSize());
    write(key, v);
}

bool KeyValueStore::hasKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    Value v;
    return readLocked(key, v);
}

void KeyValueStore::deleteValueForKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    eraseLocked(key);
}

void KeyValueStore::flush()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!ensureOpenLocked()) return;
    // Copies the log into the database file and cuts the log to zero length. SQLITE_BUSY is no
    // loss, since the commits stay in the log.
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        logMessage(LogLevel::Warning, "KeyValueStore: flush failed: %s", sqlite3_errstr(rc));
}

void KeyValueStore::close()
{
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
}

// Empty until the first use and after close(); ":memory:" while the store has fallen back to
// memory.
std::string KeyValueStore::getPath()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _path;
}

}  // namespace engine
