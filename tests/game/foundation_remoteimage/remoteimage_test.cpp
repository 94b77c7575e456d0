/*
 * Runs GameUtils::fetchRemoteImage against a test HTTP server and checks what reaches the
 * callback, the texture cache and the cache folder. A download answers later, so a test passes a
 * callback that fills an Answer and pumps until its call count rises; a texture already in memory
 * is answered within the call. Status 0 means the body was stored, even if it is no image, and -1
 * means the fetch failed. The server's request count tells whether the network was used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Pump.h"
#include "TestHttpServer.h"
#include "TextOverride.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

std::string pngBytes()
{
    Data d = FileUtils::getInstance()->getDataFromFile("effects/spinner.png");
    // The length is passed along because PNG data contains zero bytes, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(d.getBytes()), d.getSize());
}

std::string cacheFolder()
{
    return FileUtils::getInstance()->getWritablePath() + TextTable::getText(text_image_cache_folder);
}

std::vector<std::string> cacheFiles()
{
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code the iterator does not throw when the folder is missing but starts at its
    // end, so no folder reads as an empty list. Subfolders are listed like files, and the order is
    // unspecified.
    for (const auto& e : std::filesystem::directory_iterator(cacheFolder(), ec))
        names.push_back(e.path().filename().string());
    return names;
}

// Records what a callback received. The status starts at 99, which no test expects, so an answer
// that did not come is not mistaken for success.
struct Answer {
    int calls = 0;
    int status = 99;
    Texture2D* texture = nullptr;
};

class RemoteImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setManual(true);
        Engine::reset();
        // A file left by an earlier test would upset the checks on the folder's contents.
        FileUtils::getInstance()->removeDirectory(cacheFolder());
        server.route("/ball.png", {200, pngBytes()});
        server.route("/missing.png", {404, "<html>not here</html>"});
        server.route("/text.png", {200, "hello, not an image"});
        server.route("/pic", {200, pngBytes()});
    }
    void TearDown() override { Engine::reset(); }

    // The callback holds a reference, so the Answer has to live until the fetch has answered. This
    // is why the tests wait for the call before they return.
    static ImageFetchCallback into(Answer& a)
    {
        return [&a](int status, Texture2D* texture) {
            ++a.calls;
            a.status = status;
            a.texture = texture;
        };
    }

    TestHttpServer server;
};

}  // namespace

TEST(RemoteImageName, CacheFileNames)
{
    const std::string longPath(240, 'p');
    // Names are cut at the front to 200 characters, which keeps the extension. The string must
    // have at least 200 characters, or the subtraction wraps around and substr throws.
    auto last200 = [](const std::string& s) { return s.substr(s.size() - 200); };
    struct Case {
        std::string url, name;
    };
    // Characters are replaced byte by byte: in "b\t\xC3\xA9.gif" the tab and the two bytes of one
    // accented letter give three underscores. ".png" is added when the name does not end in an
    // accepted extension, so a query after ".png" gets a second one, and a trailing dot stays and
    // gives "..png".
    const std::vector<Case> cases = {
        {"http://example.com/a/b.png", "http___example.com_a_b.png"},
        {"http://example.com/a/B.JPG", "http___example.com_a_B.JPG"},        // accepted once lower-cased
        {"http://example.com/pic", "http___example.com_pic.png"},            // an earlier dot, no accepted extension
        {"http://h/x.png?size=2&v=1", "http___h_x.png_size=2_v=1.png"},      // the query joins the extension
        {"https://h/a b\t\xC3\xA9.gif", "https___h_a_b___.gif"},
        {"x*y:z\"<>|$\\.webp", "x_y_z______.webp"},
        {"noextension", "noextension.png"},
        {"ends.with.dot.", "ends.with.dot..png"},
        {"http://h/" + longPath + ".jpeg", last200("http___h_" + longPath + ".jpeg")},
        {"http://h/" + longPath, last200("http___h_" + longPath + ".png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string got = GameUtils::cacheFileNameForUrl(c.url);
        EXPECT_EQ(got, c.name);
        EXPECT_LE(got.size(), 200u);
        // Without a slash the name cannot add a folder level below the cache folder.
        EXPECT_EQ(got.find('/'), std::string::npos);
    }
}

TEST_F(RemoteImage, DownloadedOnceThenServedFromTheTextureCache)
{
    Answer a;
    GameUtils::fetchRemoteImage(server.url("/ball.png"), into(a));
    EXPECT_EQ(a.calls, 0) << "a download answers later";
    ASSERT_TRUE(pumpUntil([&] { return a.calls > 0; }));
    EXPECT_EQ(a.status, 0);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(a.texture->getPixelsWide(), 64);
    const std::string path = cacheFolder() + GameUtils::cacheFileNameForUrl(server.url("/ball.png"));
    // Exactly one file, so the download left nothing beside the finished picture.
    EXPECT_EQ(cacheFiles(), std::vector<std::string>{GameUtils::cacheFileNameForUrl(server.url("/ball.png"))});
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(path), a.texture) << "cached under the file's path";

    Answer b;
    GameUtils::fetchRemoteImage(server.url("/ball.png"), into(b));
    EXPECT_EQ(b.calls, 1) << "answered within the call";
    EXPECT_EQ(b.texture, a.texture);
    // Still one request: the second fetch did not reach the server.
    EXPECT_EQ(server.requestCount(), 1u);

    // The file alone is not consulted: without the texture it is fetched again.
    TextureCache::getInstance()->removeAllTextures();
    Answer c;
    GameUtils::fetchRemoteImage(server.url("/ball.png"), into(c));
    ASSERT_TRUE(pumpUntil([&] { return c.calls > 0; }));
    EXPECT_EQ(c.status, 0);
    // Not compared with the earlier pointers, because emptying the cache may have freed the
    // texture they point to.
    EXPECT_NE(c.texture, nullptr);
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(RemoteImage, FailuresAndNonImages)
{
    struct Case {
        const char* path;
        int status;
        bool texture;
        bool fileKept;
    };
    const Case cases[] = {
        {"/missing.png", -1, false, false},  // an error page is never stored as the picture
        {"/text.png", 0, false, true},       // not an image: no texture, the file stays
        {"/pic", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Answer a;
        GameUtils::fetchRemoteImage(server.url(c.path), into(a));
        ASSERT_TRUE(pumpUntil([&] { return a.calls > 0; }));
        // Two more frames give a wrongly repeated callback the chance to arrive before the count
        // is compared.
        Director::getInstance()->stepFrames(2);
        EXPECT_EQ(a.calls, 1);
        EXPECT_EQ(a.status, c.status);
        EXPECT_EQ(a.texture != nullptr, c.texture);
        std::string file = cacheFolder() + GameUtils::cacheFileNameForUrl(server.url(c.path));
        EXPECT_EQ(FileUtils::getInstance()->isFileExist(file), c.fileKept);
    }
    Answer refused;
    // Nothing is expected to listen on port 1 of the local machine, so this fails without an HTTP
    // status, unlike the 404 above, yet gives the same -1.
    GameUtils::fetchRemoteImage("http://127.0.0.1:1/nothing.png", into(refused));
    ASSERT_TRUE(pumpUntil([&] { return refused.calls > 0; }));
    EXPECT_EQ(refused.status, -1);
    EXPECT_EQ(refused.texture, nullptr);
    for (const std::string& name : cacheFiles()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(RemoteImage, AFailedWriteReportsFailureAndLeavesNoTemporaryFile)
{
    // A folder where the cache file should go: the rename over it fails.
    std::string file = cacheFolder() + GameUtils::cacheFileNameForUrl(server.url("/ball.png"));
    // The folder carries the exact name the download would be stored under.
    ASSERT_TRUE(FileUtils::getInstance()->createDirectory(file));
    Answer a;
    GameUtils::fetchRemoteImage(server.url("/ball.png"), into(a));
    ASSERT_TRUE(pumpUntil([&] { return a.calls > 0; }));
    EXPECT_EQ(a.status, -1);
    EXPECT_EQ(a.texture, nullptr);
    // The listing includes folders, so the blocking one counts as one entry. A leftover temporary
    // file would make it two.
    EXPECT_EQ(cacheFiles().size(), 1u) << "only the blocking folder";
}

// Requests under way are not merged: the server is asked twice. Both callbacks still receive the
// same texture, as both downloads belong to one cache path.
TEST_F(RemoteImage, TwoFetchesBeforeTheAnswerDownloadTwice)
{
    Answer a, b;
    GameUtils::fetchRemoteImage(server.url("/ball.png"), into(a));
    GameUtils::fetchRemoteImage(server.url("/ball.png"), into(b));
    // Waits for both, since each callback writes to a local of this test.
    ASSERT_TRUE(pumpUntil([&] { return a.calls > 0 && b.calls > 0; }));
    Director::getInstance()->stepFrames(2);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(server.requestCount(), 2u);
}

// Unlike a failed fetch, an empty URL does not even call back with -1. The frames stepped here
// leave time for a late answer or request to show.
TEST_F(RemoteImage, EmptyUrlOrCallbackDoesNothing)
{
    Answer a;
    GameUtils::fetchRemoteImage("", into(a));
    GameUtils::fetchRemoteImage(server.url("/ball.png"), nullptr);
    Director::getInstance()->stepFrames(5);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(server.requestCount(), 0u);
}

// The cache folder is a text: one that would lead out of the writable folder
// fails the fetch before anything is asked for or written.
TEST_F(RemoteImage, ACacheFolderTextOutsideTheWritableFolderFailsTheFetch)
{
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    const std::string absolute = writable + "elsewhere/";
    // The empty text and "./" name the writable folder itself, and "images/../../" starts inside
    // it but climbs out. The absolute path does lie inside, so it is refused for its form.
    for (const char* folder : {"", "./", "../", "images/../../", absolute.c_str()}) {
        SCOPED_TRACE(folder);
        TextOverride swapped(text_image_cache_folder, folder);
        Answer a;
        GameUtils::fetchRemoteImage(server.url("/ball.png"), into(a));
        Director::getInstance()->stepFrames(5);
        // The refusal is reported once, as an ordinary failure, so a caller that waits for an
        // answer is not left waiting.
        EXPECT_EQ(a.calls, 1);
        EXPECT_EQ(a.status, -1);
        EXPECT_EQ(a.texture, nullptr);
        EXPECT_FALSE(FileUtils::getInstance()->isDirectoryExist(absolute));
    }
    EXPECT_EQ(server.requestCount(), 0u);
}
