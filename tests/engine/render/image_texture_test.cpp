// Images, textures and the texture cache (no GL needed).
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

// Exercises pictures from file to cache: decoding and saving PNGs, refusing bad or oversized
// input, building textures, and loading through the shared cache at once or on a worker. Pixels
// are compared as packed numbers with red in the top byte and alpha in the lowest. Asynchronous
// tests follow one path: request, waitForAsyncLoads until the decoding is over, then one Director
// step, which delivers the callbacks. The decoded-size limit, log sink and search paths outlive a
// test, so code that changes them puts them back.
const std::string kData = BILLIARDS_TEST_DATA;

// The fixture picture holds a different colour and alpha at the sampled points, so swapped
// channels or premultiplied colour would show. For instance 0x0A141E28 is red 10, green 20, blue
// 30, alpha 40.
TEST(Image, DecodesPngWithAlphaAndRoundTrips)
{
    Image img;
    ASSERT_TRUE(img.initWithImageFile(kData + "/pixels4x2.png"));
    EXPECT_EQ(img.getWidth(), 4);
    EXPECT_EQ(img.getHeight(), 2);
    EXPECT_TRUE(img.hasAlpha());
    EXPECT_EQ(img.getPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(img.getPixel(1, 1), 0xFF000080u);  // straight alpha: colour kept
    EXPECT_EQ(img.getPixel(2, 1), 0x0A141E28u);

    std::string out = FileUtils::getInstance()->getWritablePath() + "round.png";
    ASSERT_TRUE(img.saveToFile(out));
    // A second Image is used so that the compared values come from the written file and not from
    // pixels still held by img.
    Image back;
    ASSERT_TRUE(back.initWithImageFile(out));
    EXPECT_EQ(back.getWidth(), 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(back.getPixel(x, y), img.getPixel(x, y)) << x << "," << y;

    // With true the alpha channel is left out of the file. The half-transparent red 0xFF000080
    // therefore reads back as 0xFF0000FF: the colour bytes are unchanged and the missing alpha
    // becomes 255.
    ASSERT_TRUE(img.saveToFile(FileUtils::getInstance()->getWritablePath() + "rgb.png", true));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile(FileUtils::getInstance()->getWritablePath() + "rgb.png"));
    EXPECT_EQ(rgb.getPixel(1, 1), 0xFF0000FFu);  // alpha dropped, colour as stored
}

TEST(Image, BadInputIsRefused)
{
    Image img;
    EXPECT_FALSE(img.initWithImageFile(kData + "/missing.png"));
    EXPECT_FALSE(img.initWithImageFile(kData + "/not_a_png.png"));
    const uint8_t junk[3] = {1, 2, 3};
    EXPECT_FALSE(img.initWithImageData(junk, sizeof junk));
    EXPECT_FALSE(img.initWithImageData(nullptr, 0));
    // A 2 x 2 image needs 2 * 2 * 4 = 16 bytes, and only 3 are given.
    EXPECT_FALSE(img.initWithRawData(junk, sizeof junk, 2, 2));  // wrong length
    // None of the refused loads above may leave a size or pixels behind in the reused object.
    EXPECT_TRUE(img.isEmpty());
    const uint8_t px[4] = {1, 2, 3, 4};
    ASSERT_TRUE(img.initWithRawData(px, 4, 1, 1));
    // The image is valid by now, so the refusal comes from the file name's extension alone.
    EXPECT_FALSE(img.saveToFile(FileUtils::getInstance()->getWritablePath() + "x.jpg"));
    EXPECT_EQ(img.encodePNG().isNull(), false);
}

// Pictures come from downloads: past the decoded-size setting an image is
// refused before its pixels are allocated.
TEST(Image, ImagesPastTheDecodedSizeLimitAreRefused)
{
    EXPECT_EQ(Image::getMaxDecodedPixels(), Image::kDefaultMaxDecodedPixels);
    Data file = FileUtils::getInstance()->getDataFromFile(kData + "/pixels4x2.png");  // 8 pixels
    ASSERT_FALSE(file.isNull());
    // The bytes are copied because the second half of the test patches the header in place.
    std::vector<uint8_t> png(file.getBytes(), file.getBytes() + file.getSize());
    Image img;
    // The limit counts pixels, not bytes, and is inclusive: 4 * 2 = 8 is refused at 7 and accepted
    // at 8.
    Image::setMaxDecodedPixels(7);
    EXPECT_FALSE(img.initWithImageData(png.data(), png.size()));
    Image::setMaxDecodedPixels(8);
    EXPECT_TRUE(img.initWithImageData(png.data(), png.size()));
    // The setting is static, so a lowered value would reach later tests. Up to here only EXPECT
    // checks follow the first change, since a failing ASSERT would return before this line. The
    // oversized header below is also meant to meet the default limit.
    Image::setMaxDecodedPixels(Image::kDefaultMaxDecodedPixels);

    // The same file claiming 8192 x 8192 (256 MiB of pixels) in its header.
    for (size_t at : {16, 20}) {
        // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte
        // type, so width sits at 16 and height at 20. Both are big-endian: 00 00 20 00 is 0x2000 =
        // 8192.
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 0x20;
        png[at + 3] = 0;
    }
    // The checksum must match the patched header, or the file could be refused as corrupt before
    // its size is looked at. It covers 4 type bytes and 13 data bytes from offset 12, so it is
    // stored at 12 + 17 = 29.
    const uLong crc = crc32(0, png.data() + 12, 17);  // chunk type and data
    // Most significant byte first: shifts of 24, 16, 8 and 0 fill bytes 29 to 32.
    for (int i = 0; i < 4; ++i) png[29 + i] = uint8_t(crc >> (24 - 8 * i));
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it must not stay installed after this test
    // returns.
    LogSink previous = setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(img.initWithImageData(png.data(), png.size()));
    // Restored before the ASSERT below, which may leave the function early.
    setLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("8192 x 8192"), std::string::npos) << lines[0];
}

// The worker both saves and destroys the image, so neither step may depend on the thread that
// created it.
TEST(Image, SavesFromAnotherThread)
{
    const uint8_t px[16] = {9, 8, 7, 255, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0};
    // Made with new and never autoreleased: the worker's delete is the one thing that ends its
    // life.
    auto* img = new Image();
    ASSERT_TRUE(img->initWithRawData(px, 16, 2, 2));
    std::string out = FileUtils::getInstance()->getWritablePath() + "thread.png";
    bool ok = false;
    std::thread t([&] {
        ok = img->saveToFile(out);
        delete img;
    });
    // ok and the file may be read only after the join, which also orders the worker's write to ok
    // before the check.
    t.join();
    EXPECT_TRUE(ok);
    Image back;
    ASSERT_TRUE(back.initWithImageFile(out));
    EXPECT_EQ(back.getPixel(0, 0), 0x090807FFu);
}

TEST(Texture, TakesImageSizeAndParameters)
{
    Image img;
    ASSERT_TRUE(img.initWithImageFile(kData + "/pixels4x2.png"));
    auto* t = new Texture2D();
    ASSERT_TRUE(t->initWithImage(&img));
    EXPECT_EQ(t->getContentSize(), Size(4, 2));
    EXPECT_FALSE(t->hasPremultipliedAlpha());
    // Starts from LINEAR and REPEAT so the next call can be seen to change the filter and leave
    // the wrap mode alone.
    t->setTexParameters({TexFilter::LINEAR, TexFilter::LINEAR, TexWrap::REPEAT, TexWrap::REPEAT});
    t->setAliasTexParameters();
    EXPECT_EQ(t->getTexParameters().minFilter, TexFilter::NEAREST);
    EXPECT_EQ(t->getTexParameters().wrapS, TexWrap::REPEAT);
    t->release();
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Lets tests name files relative to the data folder. TearDown replaces the whole search
        // list, so the folder does not stay visible to other tests.
        FileUtils::getInstance()->addSearchPath(kData, true);
        Engine::reset();
    }
    void TearDown() override
    {
        Engine::reset();
        FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES});
    }
    // Fetched when the fixture is constructed, before SetUp resets the engine. The tests therefore
    // rely on the cache object itself outliving Engine::reset, with only its contents dropped.
    TextureCache* cache = TextureCache::getInstance();
};

// A short name is resolved to its full path before it becomes a key, so both spellings reach one
// entry. Failed loads return null and add nothing, which is why the count stays at 1.
TEST_F(TextureCacheTest, SyncLoadsAreCachedByFullPath)
{
    Texture2D* a = cache->addImage("pixels4x2.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->addImage(kData + "/pixels4x2.png"), a);
    EXPECT_EQ(cache->getTextureForKey(kData + "/pixels4x2.png"), a);
    EXPECT_EQ(cache->getTextureForKey("pixels4x2.png"), a);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("not_a_png.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    // Removing the entry gives up the cache's reference. Without this retain the size check after
    // the removal would touch a freed texture.
    a->retain();
    cache->removeTextureForKey("pixels4x2.png");
    EXPECT_EQ(cache->getTextureForKey("pixels4x2.png"), nullptr);
    EXPECT_EQ(a->getContentSize(), Size(4, 2));  // still alive for its holder
    a->release();
    cache->removeTextureForKey("never-loaded.png");  // harmless
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesInUse)
{
    Texture2D* used = cache->addImage("pixels4x2.png");
    used->retain();
    Image img;
    const uint8_t px[4] = {0, 0, 0, 0};
    img.initWithRawData(px, 4, 1, 1);
    // An image made in memory has no path, so the caller supplies the key. The cache holds the
    // sole lasting reference to this texture, which makes it the one to be dropped.
    cache->addImage(&img, "raw-key");
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("pixels4x2.png"), used);
    EXPECT_EQ(cache->getTextureForKey("raw-key"), nullptr);
    used->release();
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheEngineThreadInRequestOrder)
{
    const auto engineThread = std::this_thread::get_id();
    struct Result { std::string name; Texture2D* tex; std::thread::id thread; };
    std::vector<Result> results;
    for (const char* name : {"pixels4x2.png", "missing.png", "not_a_png.png"})
        cache->addImageAsync(name, [&results, name](Texture2D* t) {
            results.push_back({name, t, std::this_thread::get_id()});
        });
    // Waits for the loads but does not run the callbacks; those need a Director step.
    cache->waitForAsyncLoads();
    EXPECT_TRUE(results.empty());  // nothing before the next tick
    Director::getInstance()->stepFrames(1);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].name, "pixels4x2.png");
    EXPECT_NE(results[0].tex, nullptr);
    // A failed load still answers, with null, and keeps its place in the order.
    EXPECT_EQ(results[1].tex, nullptr);
    EXPECT_EQ(results[2].tex, nullptr);
    for (const auto& r : results) EXPECT_EQ(r.thread, engineThread);
    EXPECT_EQ(cache->getTextureForKey("pixels4x2.png"), results[0].tex);

    // Already cached: answered inside the call.
    Texture2D* again = nullptr;
    cache->addImageAsync("pixels4x2.png", [&](Texture2D* t) { again = t; });
    EXPECT_EQ(again, results[0].tex);
}

TEST_F(TextureCacheTest, ADecodedImageDroppedByAnEngineResetIsFreed)
{
    // A copy under its own name, so no other test shares the dropped request.
    FileUtils* files = FileUtils::getInstance();
    const std::string copy = files->getWritablePath() + "dropped.png";
    ASSERT_TRUE(files->writeDataToFile(files->getDataFromFile("pixels4x2.png"), copy));
    int calls = 0;
    cache->addImageAsync(copy, [&](Texture2D*) { ++calls; });
    // Makes sure the decoded image is already waiting for delivery when the reset comes, which is
    // the case under test.
    cache->waitForAsyncLoads();
    Director::getInstance()->reset();  // drops the posted answer, image and all (the leak checker sees the rest)
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cache->getTextureForKey(copy), nullptr);
    // The dropped request is forgotten: asking again loads the file anew.
    Texture2D* again = nullptr;
    cache->addImageAsync(copy, [&](Texture2D* t) { again = t; });
    cache->waitForAsyncLoads();
    Director::getInstance()->stepFrames(1);
    EXPECT_NE(again, nullptr);
    // The second request must not bring the first one's callback back to life.
    EXPECT_EQ(calls, 0);
}

TEST_F(TextureCacheTest, RepeatedAsyncRequestsShareOneDecode)
{
    std::vector<Texture2D*> got;
    // All three are made before any step, so none can be answered from the cache. Each keeps its
    // own callback, yet they receive the same texture.
    for (int i = 0; i < 3; ++i) cache->addImageAsync("pixels4x2.png", [&](Texture2D* t) { got.push_back(t); });
    cache->unbindImageAsync("missing.png");  // unrelated: nothing changes
    cache->waitForAsyncLoads();
    Director::getInstance()->stepFrames(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[1], got[0]);
    EXPECT_EQ(got[2], got[0]);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, UnboundRequestsGetNoCallbackButStillCache)
{
    int calls = 0;
    cache->addImageAsync("pixels4x2.png", [&](Texture2D*) { ++calls; });
    // Unbinding forgets the callbacks, not the load: the texture still enters the cache on the
    // next step.
    cache->unbindAllImageAsync();
    cache->waitForAsyncLoads();
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(cache->getTextureForKey("pixels4x2.png"), nullptr);
}

TEST(TextureKey, PartsAreStored)
{
    // Gives each of the four slots its own value, 0x11111111 up to 0x44444444, so a mixed-up index
    // would show.
    for (int i = 0; i < 4; ++i) TextureCache::setTextureKeyPart(i, 0x11111111u * static_cast<uint32_t>(i + 1));
    TextureCache::setTextureKeyPart(4, 7);  // out of range: ignored
    EXPECT_EQ(TextureCache::getTextureKeyPart(0), 0x11111111u);
    EXPECT_EQ(TextureCache::getTextureKeyPart(3), 0x44444444u);
    // Reading past the last slot gives 0, not the 7 offered above.
    EXPECT_EQ(TextureCache::getTextureKeyPart(4), 0u);
    Image::setPVRImagesHavePremultipliedAlpha(true);
    EXPECT_TRUE(Image::getPVRImagesHavePremultipliedAlpha());
}

}  // namespace
