/*
 * Checks how a record text is packed into a blob and how save jobs bring it to the key-value store
 * or a file. The blob is a zlib stream followed by the text's length in four bytes, with its bytes
 * shuffled and a two-byte marker in front. Loading undoes these steps and leaves the caller's text
 * alone if any check fails. Saves run in the background, so a test must wait for the jobs before
 * reading, except where it prepares and runs a job itself to control the order.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "foundation/Save.h"

using namespace engine;
using Bytes = Save::Bytes;

namespace {

Bytes bytesOf(const Data& d) { return d.bytes(); }

// The blob of `text` without the shuffle: a plain zlib stream and the length field.
Bytes plainBlob(const std::string& text, int32_t lengthField)
{
    // The largest size the result can need. compress then sets c to the size really used, and the
    // resize cuts off the rest.
    uLongf c = compressBound(static_cast<uLong>(text.size()));
    Bytes b(c);
    compress(b.data(), &c, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    b.resize(c);
    // Lowest byte first: 300 is stored as 2C 01 00 00. The cast to unsigned lets negative lengths
    // through for the tests, -5 becoming FB FF FF FF.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(lengthField) >> (8 * i)));
    return b;
}

void store(const std::string& key, const Bytes& value)
{
    KeyValueStore::getInstance()->setDataForKey(key, Data(value.data(), value.size()));
}

const std::string kText = R"({"music_on":true,"sound_volume":0.5,"note":"a fairly ordinary record text"})";

}  // namespace

TEST(Blob, Framing)
{
    auto blob = Save::frameBlob(kText);
    ASSERT_TRUE(blob);
    EXPECT_EQ((*blob)[0], 0x6D);
    EXPECT_EQ((*blob)[1], 0x01);
    Bytes unshuffled = *blob;
    // Works in place on a copy. Since the shuffle undoes itself, the same call serves for packing
    // and unpacking.
    Save::scrambleBytes(unshuffled.data(), unshuffled.size());
    size_t s = unshuffled.size();
    // The last four bytes, put together lowest byte first, are the length of the text before
    // compression.
    uint32_t n = unshuffled[s - 4] | unshuffled[s - 3] << 8 | unshuffled[s - 2] << 16 | unshuffled[s - 1] << 24;
    EXPECT_EQ(n, kText.size());
    EXPECT_NE(unshuffled, *blob) << "the shuffle moves bytes";
    Save::scrambleBytes(unshuffled.data(), unshuffled.size());
    EXPECT_EQ(unshuffled, *blob) << "and is its own inverse";
    // There is no blob for an empty text; saving one means clearing the stored value.
    EXPECT_FALSE(Save::frameBlob(""));
}

TEST(Blob, RoundTripOfAnyText)
{
    std::string binary;
    // 31 is odd, so the products run through all 256 byte values, zero included. The text must
    // therefore be handled by its length and not end at a zero byte.
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>(i * 31);
    // The run of 100000 equal letters shrinks to a tiny blob, so the check on impossible lengths
    // must not refuse strong but genuine compression.
    for (const std::string& text : {std::string("x"), std::string("{}"), kText, binary, std::string(100000, 'a')}) {
        auto blob = Save::frameBlob(text);
        ASSERT_TRUE(blob);
        auto back = Save::unframeBlob(*blob);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, text);
    }
}

TEST(Blob, EveryLoadCheckRejectsDamageAndLeavesTheStoreAlone)
{
    Bytes good = *Save::frameBlob(kText);
    Bytes badBody = plainBlob(kText, static_cast<int32_t>(kText.size()));
    badBody[badBody.size() / 2] ^= 0x55;
    Bytes badAdler = plainBlob(kText, static_cast<int32_t>(kText.size()));
    // The last four bytes are the length and the four before them the Adler-32, so size - 5 is the
    // checksum's last byte. The compressed data itself stays intact.
    badAdler[badAdler.size() - 5] ^= 0x01;
    Bytes random;
    for (int i = 0; i < 64; ++i) random.push_back(static_cast<uint8_t>(i * 97 + 5));
    struct Case {
        const char* name;
        Bytes value;
    };
    // The short values stop before there is room for header, body and length together. The length
    // must match the unpacked text exactly, so one too few and one too many both fail. The blobs
    // from plainBlob lack the marker and are read unshuffled, so their damage stays where it was
    // put.
    const Case cases[] = {
        {"1 byte", {0x6D}},
        {"2 bytes", {0x6D, 0x01}},
        {"3 bytes", {0x6D, 0x01, 0x00}},
        {"5 bytes", {0x6D, 0x01, 0x05, 0x00, 0x00}},
        {"header and length only", {0x6D, 0x01, 0x05, 0x00, 0x00, 0x00}},
        {"length 0", plainBlob(kText, 0)},
        {"negative length", plainBlob(kText, -5)},
        {"length too small", plainBlob(kText, static_cast<int32_t>(kText.size()) - 1)},
        {"length too large", plainBlob(kText, static_cast<int32_t>(kText.size()) + 1)},
        {"length beyond what deflate can give", plainBlob(kText, 0x7FFFFFFF)},
        {"damaged deflate body", badBody},
        {"damaged Adler-32", badAdler},
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"random bytes", random},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store("damaged", c.value);
        std::string text = "untouched";
        EXPECT_FALSE(Save::loadFromKeyValueStore(text, "damaged"));
        EXPECT_EQ(text, "untouched");
        // The damaged value must stay in the store byte for byte; loading does not delete it.
        EXPECT_EQ(bytesOf(KeyValueStore::getInstance()->getDataForKey("damaged")), c.value);
    }
    std::string text = "untouched";
    EXPECT_FALSE(Save::loadFromKeyValueStore(text, "never stored"));
    EXPECT_EQ(text, "untouched");
}

TEST(Blob, AValueWithoutTheMarkerIsReadUnshuffled)
{
    Bytes plain = plainBlob(kText, static_cast<int32_t>(kText.size()));
    plain[0] = 0x12;  // any header bytes: they are replaced
    plain[1] = 0x34;
    store("plain", plain);
    std::string text;
    EXPECT_TRUE(Save::loadFromKeyValueStore(text, "plain"));
    EXPECT_EQ(text, kText);
}

TEST(SaveJobs, SaveThenLoadThroughTheStoreAfterAReopen)
{
    Save::saveToKeyValueStore(kText, "record");
    ASSERT_TRUE(Save::waitForJobs(10.0));
    // Once the wait has succeeded, no job is left running.
    EXPECT_EQ(Save::runningJobs(), 0);
    KeyValueStore::getInstance()->close();
    Data stored = KeyValueStore::getInstance()->getDataForKey("record");
    ASSERT_GE(stored.getSize(), 2u);
    EXPECT_EQ(stored.getBytes()[0], 0x6D);
    EXPECT_EQ(stored.getBytes()[1], 0x01);
    std::string text;
    EXPECT_TRUE(Save::loadFromKeyValueStore(text, "record"));
    EXPECT_EQ(text, kText);

    Save::saveToKeyValueStore("", "record");  // clears before returning
    // No wait is needed here, unlike after a save with text: the clear has already reached the
    // store when the call returns.
    EXPECT_TRUE(KeyValueStore::getInstance()->getDataForKey("record").isNull());
    EXPECT_FALSE(Save::loadFromKeyValueStore(text, "record"));
}

TEST(SaveJobs, AnOlderJobNeverOverwritesANewerSave)
{
    // The order is fixed when a save is prepared, not when its job runs. Running them the other
    // way round imitates an older job that finishes late.
    auto older = Save::prepareKeyValueSave("{\"v\":1}", "ordered");
    auto newer = Save::prepareKeyValueSave("{\"v\":2}", "ordered");
    Save::runKeyValueSaveJob(newer);
    Save::runKeyValueSaveJob(older);  // held back, finishes last
    std::string text;
    ASSERT_TRUE(Save::loadFromKeyValueStore(text, "ordered"));
    EXPECT_EQ(text, "{\"v\":2}");

    // Nor a clear that came after it.
    auto beforeClear = Save::prepareKeyValueSave("{\"v\":3}", "ordered");
    Save::saveToKeyValueStore("", "ordered");
    // The clear takes its place in the order like a save, so this earlier job must not bring the
    // value back.
    Save::runKeyValueSaveJob(beforeClear);
    EXPECT_TRUE(KeyValueStore::getInstance()->getDataForKey("ordered").isNull());
}

TEST(SaveJobs, ManySavesInARowEndWithTheLast)
{
    // The jobs may overlap and finish in any order, yet the text of the last call, 39, must be the
    // one that stays.
    for (int i = 0; i < 40; ++i) Save::saveToKeyValueStore("{\"i\":" + std::to_string(i) + "}", "burst");
    ASSERT_TRUE(Save::waitForJobs(10.0));
    std::string text;
    ASSERT_TRUE(Save::loadFromKeyValueStore(text, "burst"));
    EXPECT_EQ(text, "{\"i\":39}");
}

TEST(SaveJobs, FileVariant)
{
    std::string path = FileUtils::getInstance()->getWritablePath() + "record.bin";
    Save::saveToFile(kText, path);
    ASSERT_TRUE(Save::waitForJobs(10.0));
    std::string text;
    EXPECT_TRUE(Save::loadFromFile(text, path));
    EXPECT_EQ(text, kText);

    Save::saveToFile("", path);  // deletes the file
    // For files the deletion is checked only after the jobs are done, unlike the clear in the
    // key-value store.
    ASSERT_TRUE(Save::waitForJobs(10.0));
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path));
    EXPECT_FALSE(Save::loadFromFile(text, path));

    // A save that cannot write (no such folder) frees the file mutex for the next one.
    Save::saveToFile(kText, path + ".missing/x/y");
    // If the failed save kept the mutex, this one could not proceed and the wait below would run
    // out after ten seconds.
    Save::saveToFile("{}", path);
    ASSERT_TRUE(Save::waitForJobs(10.0));
    EXPECT_TRUE(Save::loadFromFile(text, path));
    EXPECT_EQ(text, "{}");
}
