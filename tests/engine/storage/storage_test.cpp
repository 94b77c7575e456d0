/*
 * Checks the on-disk key-value store and what it does when its file is damaged or can't be opened.
 * To test persistence, values are written, the store is closed or its process ends, and the values
 * are read again, so that they come from the file and not from memory. A closed store opens its
 * file again when it is next used. Helpers overwrite a file or single bytes of it, and a log
 * capture shows what the store reported. Tests on the getInstance store share one file, while the
 * others name their own.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string writable(const std::string& name) { return FileUtils::getInstance()->getWritablePath() + name; }

Data bytesOf(const std::string& s) { return Data(s.data(), s.size()); }

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

void patchByte(const std::string& path, std::streamoff offset, char value)
{
    // Opened for both reading and writing without truncation, so the rest of the database stays
    // intact; this mode doesn't create a missing file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.put(value);
}

// Collects log lines from construction to destruction, then puts the earlier sink back. The sink
// keeps a pointer to this object, so it must not be copied or moved, and lines has no lock, so it
// suits logging from one thread.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture()
    {
        previous = setLogSink([this](LogLevel, const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { setLogSink(previous); }
    bool contains(const std::string& part) const
    {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST(KeyValueStore, EveryKindSurvivesAReopen)
{
    auto* kv = KeyValueStore::getInstance();
    // The length is given because the bytes start with a zero, where a plain string constructor
    // would stop.
    const std::string blob("\x00\x01\xff binary \x00", 12);
    kv->setIntegerForKey("int", -123456);
    kv->setBoolForKey("bool", true);
    kv->setFloatForKey("float", 0.25f);
    kv->setDoubleForKey("double", 1.0 / 3.0);
    kv->setStringForKey("string", "h\xc3\xa9llo");
    kv->setStringForKey("empty string", "");
    kv->setDataForKey("data", bytesOf(blob));
    kv->close();  // as if the process had restarted

    EXPECT_EQ(kv->getIntegerForKey("int"), -123456);
    EXPECT_TRUE(kv->getBoolForKey("bool"));
    EXPECT_EQ(kv->getFloatForKey("float"), 0.25f);
    EXPECT_EQ(kv->getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_EQ(kv->getStringForKey("string", "x"), "h\xc3\xa9llo");
    // A stored empty string is a value and beats the default, unlike empty data, which deletes the
    // key.
    EXPECT_EQ(kv->getStringForKey("empty string", "x"), "");
    EXPECT_EQ(kv->getDataForKey("data"), bytesOf(blob));
    EXPECT_EQ(kv->getPath(), writable(KeyValueStore::kFileName));
}

TEST(KeyValueStore, MissingOrMismatchedValuesGiveTheDefault)
{
    KeyValueStore kv(writable("defaults.sqlite"));
    kv.setStringForKey("text", "12");
    kv.setDataForKey("blob", bytesOf("abc"));
    kv.setDoubleForKey("real", 2.9);
    for (const char* key : {"absent", "text", "blob"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(kv.getIntegerForKey(key, 7), 7);
        EXPECT_EQ(kv.getBoolForKey(key, true), true);
        EXPECT_EQ(kv.getDoubleForKey(key, 1.5), 1.5);
        EXPECT_EQ(kv.getFloatForKey(key, 2.5f), 2.5f);
    }
    EXPECT_EQ(kv.getStringForKey("absent", "d"), "d");
    // Text and numbers are not converted into each other: the text 12 gives no integer above, and
    // 2.9 gives no string here.
    EXPECT_EQ(kv.getStringForKey("real", "d"), "d");
    EXPECT_TRUE(kv.getDataForKey("absent").isNull());
    EXPECT_TRUE(kv.getDataForKey("text").isNull());
    // Numbers convert between their kinds.
    EXPECT_EQ(kv.getIntegerForKey("real"), 2);
    EXPECT_TRUE(kv.getBoolForKey("real"));
    kv.setInteger64ForKey("big", int64_t(1) << 40);
    // 2^40 doesn't fit 32 bits, so the narrow getter clamps it; the stored value keeps its full
    // width.
    EXPECT_EQ(kv.getIntegerForKey("big"), INT32_MAX);
    EXPECT_EQ(kv.getInteger64ForKey("big"), int64_t(1) << 40);
}

TEST(KeyValueStore, EmptyDataMeansNothingStored)
{
    KeyValueStore kv(writable("empty.sqlite"));
    kv.setDataForKey("k", bytesOf("value"));
    EXPECT_TRUE(kv.hasKey("k"));
    kv.setDataForKey("k", Data());
    EXPECT_FALSE(kv.hasKey("k"));
    EXPECT_TRUE(kv.getDataForKey("k").isNull());
    kv.setIntegerForKey("n", 5);
    kv.deleteValueForKey("n");
    EXPECT_EQ(kv.getIntegerForKey("n", -1), -1);
}

TEST(KeyValueStore, WritesAreOnDiskWhenTheCallReturns)
{
    const std::string path = writable("durable.sqlite");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No flush, no close: the process just dies.
        KeyValueStore* kv = new KeyValueStore(path);
        kv->setStringForKey("last words", "saved");
        kv->setDataForKey("blob", bytesOf("xyz"));
        // _exit runs no static destructors or exit handlers, and the store is never deleted, so
        // the parent can find only what the set calls themselves wrote.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    KeyValueStore kv(path);
    EXPECT_EQ(kv.getStringForKey("last words"), "saved");
    EXPECT_EQ(kv.getDataForKey("blob"), bytesOf("xyz"));
}

TEST(KeyValueStore, ConcurrentWritersAndFirstUseFromManyThreads)
{
    constexpr int kThreads = 8;
    constexpr int kKeys = 40;
    std::atomic<bool> go{false};
    std::vector<KeyValueStore*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &go, &seen] {
            while (!go.load()) std::this_thread::yield();
            // The shared store is created by whichever thread gets here first.
            KeyValueStore* kv = KeyValueStore::getInstance();
            seen[t] = kv;
            for (int i = 0; i < kKeys; ++i) {
                std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
                kv->setDataForKey(key, bytesOf(key + "#payload"));
                kv->setIntegerForKey("shared", i);
                EXPECT_EQ(kv->getDataForKey(key), bytesOf(key + "#payload"));
                kv->getIntegerForKey("shared");
            }
            kv->flush();
        });
    }
    // The threads spin until now, so that they reach getInstance at nearly the same time.
    go = true;
    for (auto& th : threads) th.join();
    for (auto* kv : seen) EXPECT_EQ(kv, seen[0]);

    auto* kv = KeyValueStore::getInstance();
    kv->close();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kKeys; ++i) {
            std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
            ASSERT_EQ(kv->getDataForKey(key), bytesOf(key + "#payload")) << key;
        }
    // The last write overall is also some thread's own last write, and each thread ends with 39,
    // so the order between threads doesn't matter.
    EXPECT_EQ(kv->getIntegerForKey("shared", -1), kKeys - 1);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// gtest finds this through the argument's namespace, so it has to stay in the one where Damage is
// declared.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class KeyValueStoreDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(KeyValueStoreDamage, IsMovedAsideAndAFreshStoreStarts)
{
    const std::string path = writable("damaged.sqlite");
    {
        KeyValueStore kv(path);
        // About 60,000 bytes of filler make the database reach well past the first 16,384 bytes,
        // which is as far as TornPages overwrites.
        for (int i = 0; i < 200; ++i) kv.setStringForKey("filler" + std::to_string(i), std::string(300, 'a' + i % 26));
        kv.setIntegerForKey("old", 1);
        kv.flush();
    }
    GetParam().apply(path);

    LogCapture log;
    KeyValueStore kv(path);
    EXPECT_EQ(kv.getIntegerForKey("old", -1), -1);
    kv.setIntegerForKey("new", 2);
    EXPECT_EQ(kv.getPath(), path);
    EXPECT_TRUE(fs::exists(path + ".damaged-1"));
    EXPECT_TRUE(log.contains("moved aside"));
    kv.close();
    EXPECT_EQ(kv.getIntegerForKey("new"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreDamage,
    ::testing::Values(
        Damage{"Garbage",
               [](const std::string& p) {
                   std::string junk;
                   for (int i = 0; i < 8192; ++i) junk += static_cast<char>((i * 7919 + 13) & 0xff);
                   writeFile(p, junk);
               }},
        Damage{"HeaderThenGarbage",
               [](const std::string& p) {
                   // The explicit 16 counts the zero that ends the magic text; without it the
                   // signature would not match.
                   writeFile(p, std::string("SQLite format 3\0", 16) + std::string(5000, '\xa5'));
               }},
        Damage{"TornPages",
               [](const std::string& p) {
                   std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                   // The first 4096 bytes, header included, stay intact; bytes 4096 to 16383 are
                   // overwritten.
                   f.seekp(4096);
                   std::string junk(3 * 4096, '\x5a');
                   f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
               }},
        // Header fields SQLite refuses with a plain error rather than "corrupt".
        Damage{"UnsupportedSchemaFormat", [](const std::string& p) { patchByte(p, 47, 5); }},
        Damage{"UnknownTextEncoding", [](const std::string& p) { patchByte(p, 59, 7); }},
        Damage{"FolderInTheWay",
               [](const std::string& p) {
                   // A folder can't take the name of an existing file, so the file goes first. The
                   // inner folder makes the outer one non-empty, which a plain remove would
                   // refuse.
                   fs::remove(p);
                   fs::create_directories(p + "/inside");
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// With no usable file the store still works, in memory, and says so once.
TEST(KeyValueStore, MemoryOnlyStoreWorksAndSaysSoOnce)
{
    LogCapture log;
    KeyValueStore kv(writable("no such folder/store.sqlite"));
    kv.setIntegerForKey("n", 3);
    EXPECT_EQ(kv.getIntegerForKey("n"), 3);
    EXPECT_EQ(kv.getPath(), ":memory:");
    kv.close();  // a reopen falls back again: still one line
    kv.setIntegerForKey("n", 4);
    EXPECT_EQ(kv.getIntegerForKey("n"), 4);
    int lines = 0;
    // The bool adds 0 or 1, so this counts matching lines; the second open after close must not
    // add another.
    for (const auto& l : log.lines) lines += l.find("memory") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
