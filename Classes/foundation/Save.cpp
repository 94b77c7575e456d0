/*
 * Stores texts compressed, in the key-value store or in a file, normally on detached threads. A
 * save takes a sequence number on the caller's thread, then a job frames the text with frameBlob
 * and writes it only if claimSlot finds no newer save recorded for that slot. Loads run on the
 * caller's thread and undo the framing with unframeBlob. Save::_mutex guards the sequence maps and
 * the entries read and written in the key-value store, g_fileSaveMutex serialises file jobs, and a
 * separate mutex guards the count of running jobs that waitForJobs watches.
 */
#include "foundation/Save.h"

#include <zlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <new>
#include <system_error>
#include <thread>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

using engine::Data;
using engine::FileUtils;
using engine::KeyValueStore;

// Allocated and never deleted, so a detached job still running at process exit does not lock a
// destroyed mutex.
std::mutex& Save::_mutex = *new std::mutex;
std::mutex& g_fileSaveMutex = *new std::mutex;

namespace {

constexpr uint8_t kMarker = 0x6D;
constexpr uint8_t kFormat = 0x01;
constexpr uint8_t kZlibHeader0 = 0x78;
constexpr uint8_t kZlibHeader1 = 0x9C;
// Two header bytes and the length field: anything shorter cannot be a blob.
constexpr size_t kSmallestBlob = 6;

// Disjoint position pairs, the larger positions rising. Never 0 or 1.
constexpr struct {
    uint16_t p, q;
} kShufflePairs[] = {
    {2, 7},   {3, 11},  {4, 13},  {5, 17},  {6, 19},  {8, 23},  {9, 29},  {10, 31},
    {12, 37}, {14, 41}, {15, 43}, {16, 47}, {18, 53}, {20, 59}, {21, 61}, {22, 67},
    {24, 71}, {25, 73}, {26, 79}, {27, 83}, {28, 89}, {30, 97},
};

// Counts of running jobs, and the order of saves per key or path. Never
// destroyed: detached jobs may still finish while the process exits.
struct JobState {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
    std::once_flag exitHook;
};
JobState& jobs()
{
    static JobState* state = new JobState;
    return *state;
}

// Guarded by Save::_mutex.
std::map<std::string, uint64_t>& requestedSequences()
{
    static auto* m = new std::map<std::string, uint64_t>;
    return *m;
}
std::map<std::string, uint64_t>& storedSequences()
{
    static auto* m = new std::map<std::string, uint64_t>;
    return *m;
}

std::string keySlot(const std::string& key) { return "kv:" + key; }
std::string fileSlot(const std::string& path) { return "file:" + path; }

// True (and recorded) when `sequence` is newer than what was stored in `slot`. Save::_mutex held.
bool claimSlot(const std::string& slot, uint64_t sequence)
{
    // Starts at 0 for a new slot while sequences start at 1, so a first save passes. If save 2
    // claims the slot before save 1, stored is 2 and save 1 is dropped.
    uint64_t& stored = storedSequences()[slot];
    if (sequence <= stored) return false;
    stored = sequence;
    return true;
}

void waitAtExit() { Save::waitForJobs(1.0); }

// Expects startJob to have counted the job already. The count falls only after run returns, so
// waitForJobs does not report idle while a write call is still in progress.
template <class Job, class Run>
void runCounted(const Job& job, const Run& run)
{
    run(job);
    std::lock_guard<std::mutex> lock(jobs().mutex);
    --jobs().running;
    jobs().done.notify_all();
}

template <class Job, class Run>
void runDetached(const Job& job, Run run)
{
    try {
        std::thread([job, run] { runCounted(job, run); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: store on the caller's thread rather than lose the save.
        runCounted(job, run);
    }
}

}  // namespace

void Save::swap(uint8_t* a, uint8_t* b)
{
    uint8_t t = *a;
    *a = *b;
    *b = t;
}

void Save::scrambleBytes(uint8_t* bytes, size_t length)
{
    // No position occurs twice, so running the same swaps again restores the bytes. The larger
    // positions rise, so the first that does not fit ends the loop: 12 bytes swap 2 with 7 and 3
    // with 11, then stop at 13.
    for (const auto& pair : kShufflePairs) {
        if (pair.q >= length) break;
        swap(bytes + pair.p, bytes + pair.q);
    }
}

std::optional<Save::Bytes> Save::frameBlob(const std::string& text)
{
    // Limited to 31 bits because unframeBlob reads the length as a signed 32-bit value and rejects
    // zero and negatives.
    if (text.empty() || text.size() > 0x7FFFFFFFu) return std::nullopt;
    uLong bound = compressBound(static_cast<uLong>(text.size()));
    Bytes blob;
    try {
        blob.resize(bound + 4);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    uLongf c = bound;
    if (compress(blob.data(), &c, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size())) !=
            Z_OK ||
        c < 2)
        return std::nullopt;
    blob.resize(c + 4);
    auto n = static_cast<uint32_t>(text.size());
    // The length goes last, low byte first: 300 is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) blob[c + i] = static_cast<uint8_t>(n >> (8 * i));
    // Replaces the two zlib header bytes. The shuffle leaves positions 0 and 1 alone, so
    // unframeBlob can test the marker before undoing the swaps.
    blob[0] = kMarker;
    blob[1] = kFormat;
    scrambleBytes(blob.data(), blob.size());
    return blob;
}

std::optional<std::string> Save::unframeBlob(const Bytes& stored)
{
    size_t s = stored.size();
    if (s < kSmallestBlob) return std::nullopt;
    Bytes b = stored;
    // Without the marker the bytes are taken as not shuffled; the header is written back either
    // way, since uncompress needs it.
    if (b[0] == kMarker && b[1] == kFormat) scrambleBytes(b.data(), s);
    b[0] = kZlibHeader0;
    b[1] = kZlibHeader1;
    uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= static_cast<uint32_t>(b[s - 4 + i]) << (8 * i);
    auto n = static_cast<int32_t>(raw);
    if (n <= 0) return std::nullopt;
    // Deflate cannot expand data more than about 1032:1; a larger length field is damage.
    if (static_cast<uint64_t>(n) > 1032ull * (s - 4) + 64) return std::nullopt;
    std::string text;
    try {
        text.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // Serves as the buffer size going in and the real size coming out, which must match the stored
    // length exactly.
    uLongf inflated = static_cast<uLongf>(n);
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &inflated, b.data(), static_cast<uLong>(s - 4)) != Z_OK ||
        inflated != static_cast<uLongf>(n))
        return std::nullopt;
    return text;
}

KeyValueStore* Save::getKeyValueStore() { return KeyValueStore::getInstance(); }

uint64_t Save::nextSequence(const std::string& slot)
{
    std::lock_guard<std::mutex> lock(_mutex);
    return ++requestedSequences()[slot];
}

void Save::startJob()
{
    std::call_once(jobs().exitHook, [] { std::atexit(waitAtExit); });
    // Counted before the thread starts; counted inside it, waitForJobs could see zero while a save
    // was still pending.
    std::lock_guard<std::mutex> lock(jobs().mutex);
    ++jobs().running;
}

int Save::runningJobs()
{
    std::lock_guard<std::mutex> lock(jobs().mutex);
    return jobs().running;
}

bool Save::waitForJobs(double seconds)
{
    bool idle;
    {
        std::unique_lock<std::mutex> lock(jobs().mutex);
        idle = jobs().done.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [] { return jobs().running == 0; });
    }
    getKeyValueStore()->flush();
    return idle;
}

Save::KeyValueSaveJob Save::prepareKeyValueSave(const std::string& text, const std::string& key)
{
    return KeyValueSaveJob{text, key, nextSequence(keySlot(key))};
}

void Save::runKeyValueSaveJob(const KeyValueSaveJob& job)
{
    // Compresses before taking the lock, so other saves are not blocked meanwhile. A failed frame
    // leaves the slot unclaimed, and an older save can still be stored.
    auto blob = frameBlob(job.text);
    if (!blob) return;
    std::lock_guard<std::mutex> lock(_mutex);
    if (!claimSlot(keySlot(job.key), job.sequence)) return;  // a newer save got there first
    getKeyValueStore()->setDataForKey(job.key, Data(blob->data(), blob->size()));
}

void Save::saveToKeyValueStore(const std::string& text, const std::string& key)
{
    KeyValueSaveJob job = prepareKeyValueSave(text, key);
    if (text.empty()) {
        std::lock_guard<std::mutex> lock(_mutex);
        // frameBlob refuses an empty text, so empty data is stored directly; claiming the slot
        // stops an earlier save still in progress from bringing the old text back.
        if (claimSlot(keySlot(key), job.sequence)) getKeyValueStore()->setDataForKey(key, Data());
        return;
    }
    startJob();
    runDetached(job, [](const KeyValueSaveJob& j) { runKeyValueSaveJob(j); });
}

bool Save::loadFromKeyValueStore(std::string& text, const std::string& key)
{
    Data stored;
    {
        // Does not wait for running jobs, so a save just requested may not be seen yet.
        std::lock_guard<std::mutex> lock(_mutex);
        stored = getKeyValueStore()->getDataForKey(key);
    }
    auto loaded = unframeBlob(stored.bytes());
    if (!loaded) return false;
    text = std::move(*loaded);
    return true;
}

Save::FileSaveJob Save::prepareFileSave(const std::string& text, const std::string& path)
{
    return FileSaveJob{text, path, nextSequence(fileSlot(path))};
}

void Save::runFileSaveJob(const FileSaveJob& job)
{
    // Held through the write, so files are written one at a time in the order their slots are
    // claimed. Save::_mutex is taken inside it and released before the disk work; taking the two
    // in the opposite order elsewhere could deadlock.
    std::lock_guard<std::mutex> fileLock(g_fileSaveMutex);
    std::optional<Bytes> blob;
    if (!job.text.empty()) {
        blob = frameBlob(job.text);
        if (!blob) return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!claimSlot(fileSlot(job.path), job.sequence)) return;
    }
    auto* files = FileUtils::getInstance();
    if (!blob) {
        std::remove(job.path.c_str());
        return;
    }
    // Through a temporary file and a rename: a cut write never replaces a good file.
    files->writeDataToFile(Data(blob->data(), blob->size()), job.path);
}

void Save::saveToFile(const std::string& text, const std::string& path)
{
    // The number is drawn here, not in the job, so the sequence follows the order of the calls
    // whatever order the threads run in.
    FileSaveJob job = prepareFileSave(text, path);
    startJob();
    runDetached(job, [](const FileSaveJob& j) { runFileSaveJob(j); });
}

bool Save::loadFromFile(std::string& text, const std::string& path)
{
    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    Data stored = files->getDataFromFile(path);
    auto loaded = unframeBlob(stored.bytes());
    if (!loaded) return false;
    text = std::move(*loaded);
    return true;
}
