/*
 * Runs avatar nodes against a local HTTP server and checks which picture they show, what they
 * report and what they leave on disk. A call to setUrl answers at once when the URL is refused or
 * already cached. Otherwise it adds a waiter to g_avatarWaiters, counts a download in
 * g_avatarInFlight and is answered later, while the test pumps frames. Both maps are globals keyed
 * by URL, so the fixture empties them, the picture folder and the texture cache around its tests.
 * The first tests need no fixture, as they cover just the parsing, comparison and file naming that
 * the nodes build on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Pump.h"
#include "TestHttpServer.h"
#include "TextOverride.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "foundation/TextTable.h"
#include "ui/AvatarNode.h"
#include "ui_fixture.h"

using namespace engine;
using Route = TestHttpServer::Route;
using Mode = TestHttpServer::Mode;

namespace {

// PNG bytes of a w x h picture.
std::string pngOf(int w, int h)
{
    // Four bytes per pixel, so i / 4 in the loop is the pixel index. Red climbs with it and wraps
    // after 250: pixel 250 gets 250 and pixel 251 gets 0.
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = uint8_t(i / 4 % 251);
        pixels[i + 1] = 90;
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    auto* image = new Image();
    image->initWithRawData(pixels.data(), pixels.size(), w, h);
    Data png = image->encodePNG();
    // The image came from new and is not autoreleased, so it is let go by hand once the encoded
    // bytes are in png.
    image->release();
    // The size is passed along because PNG data contains zero bytes, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(png.getBytes()), png.getSize());
}

// Starts every test with the avatar frames loaded and nothing cached, and provides a server that
// the tests fill with routes.
class AvatarTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Without these frames AvatarNode::create returns null, so they have to be there before a
        // test makes its first node.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/avatars.json"));
        // A picture left on disk or in the texture cache would be answered inside setUrl, and
        // tests that count requests or watch the Loading state would see no download.
        FileUtils::getInstance()->removeDirectory(AvatarNode::cacheDirectory());
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        server.stop();
        // A test may end with downloads still counted or nodes still waiting; the next one must
        // not find those entries.
        g_avatarWaiters.clear();
        g_avatarInFlight.clear();
    }

    AvatarNode* addAvatar(int number = 1)
    {
        AvatarNode* node = AvatarNode::create(number);
        scene->addChild(node);
        return node;
    }
    static std::string cachePath(const std::string& url)
    {
        // The two parts are joined without a separator, so the directory text has to bring its
        // own.
        return AvatarNode::cacheDirectory() + AvatarNode::cacheFileName(url);
    }
    static std::string frameName(int number) { return "avatar_" + std::to_string(number) + ".png"; }
    static bool shows(AvatarNode* node, const std::string& frame)
    {
        // Compares with the frame held by the cache, so a sprite showing a downloaded texture
        // matches none of the named frames.
        return node->sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    TestHttpServer server;
};

// The first character decides the kind: a digit means a built-in picture, and other text, even
// with a leading space, is a URL with number 0.
TEST(AvatarSourceTest, TextsBeginningWithADigitAreBuiltInPictures)
{
    struct Case {
        const char* text;
        int isUrl;
        int number;
    };
    // Reading stops at the first character that is no digit, so "7ab3" gives 7 and "0x5" gives 0
    // instead of a hexadecimal 5.
    const Case cases[] = {
        {"7", 0, 7}, {"712", 0, 712}, {"7ab3", 0, 7}, {"0x5", 0, 0},
        {"abc", 1, 0}, {"http://h/1.png", 1, 0}, {"", 1, 0}, {" 7", 1, 0},
        {"99999999999999", 0, 2147483647},  // clamped, never undefined
    };
    for (const Case& c : cases) {
        AvatarSource s(c.text);
        EXPECT_EQ(s.isUrl, c.isUrl) << c.text;
        EXPECT_EQ(s.number, c.number) << c.text;
        // The whole text is kept for built-in pictures too, not just for URLs.
        EXPECT_EQ(s.url, c.text);
    }
}

// Kind 0 compares numbers and ignores the URL; other kinds compare URLs and ignore the number. Two
// sources of different kinds differ even when both fields match.
TEST(AvatarSourceTest, EqualityComparesWhatTheKindUses)
{
    EXPECT_EQ(AvatarSource(0, 3, "a"), AvatarSource(0, 3, "b"));
    EXPECT_NE(AvatarSource(0, 3, "a"), AvatarSource(0, 4, "a"));
    EXPECT_EQ(AvatarSource(1, 3, "http://x"), AvatarSource(1, 9, "http://x"));
    EXPECT_NE(AvatarSource(1, 3, "http://x"), AvatarSource(1, 3, "http://y"));
    EXPECT_NE(AvatarSource(0, 0, "x"), AvatarSource(1, 0, "x"));
    EXPECT_EQ(AvatarSource(2, 0, "x"), AvatarSource(2, 5, "x"));  // any other kind compares URLs
    AvatarSource copy;
    copy = AvatarSource(1, 5, "u");
    // Assignment carries the number over although kind 1 leaves it out of comparisons, so
    // comparing the two sources would not notice its loss.
    EXPECT_EQ(copy.number, 5);
    EXPECT_EQ(copy.url, "u");
}

// The name is a single path component: slashes, colons and other unsuited bytes become underscores
// one for one, while letters, digits, dots and the equals sign stay.
TEST(AvatarCacheName, CleansTheUrlAndEndsWithAnImageExtension)
{
    struct Case {
        std::string url;
        std::string name;
    };
    // An image extension is recognised in either case and kept as written. Anything else, such as
    // .php, gets .png added, which also turns "." and ".." into ordinary file names. The two
    // non-ASCII bytes in the .gif case give two underscores.
    const Case cases[] = {
        {"http://h.com/a/pic.PNG", "http___h.com_a_pic.PNG"},
        {"http://h.com/a.jpeg", "http___h.com_a.jpeg"},
        {"http://host/avatar", "http___host_avatar.png"},
        {"http://h.com/a.php?id=3&s=$1", "http___h.com_a.php_id=3_s=_1.png"},
        {"a b\tc\x80\xff*\"<|>\\.gif", "a_b_c________.gif"},
        {".", "..png"},
        {"..", "...png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AvatarNode::cacheFileName(c.url), c.name) << c.url;

    const std::string longUrl = "http://h/" + std::string(291, 'x');  // 300 characters
    const std::string cleaned = "http___h_" + std::string(291, 'x') + ".png";
    const std::string name = AvatarNode::cacheFileName(longUrl);
    EXPECT_EQ(name.size(), 200u);
    // Long names lose their beginning, so the extension survives. Here 304 characters shrink to
    // 200: the first 104 go, leaving 196 times x and ".png".
    EXPECT_EQ(name, cleaned.substr(cleaned.size() - 200));
}

TEST_F(AvatarTest, BuiltInPicturesAndTheFallbackFrame)
{
    EXPECT_EQ(AvatarNode::pictureFrame(3), SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName(3)));
    // No frame exists for 99, so the default picture is returned instead of null.
    EXPECT_EQ(AvatarNode::pictureFrame(99), SpriteFrameCache::getInstance()->getSpriteFrameByName("avatar_default.png"));

    AvatarNode* node = addAvatar(3);
    EXPECT_EQ(node->getContentSize(), Size(96, 96));
    EXPECT_EQ(node->pictureSize, Size(96, 96));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(shows(node, frameName(3)));
    EXPECT_EQ(node->state, AvatarState::Shown);
    // Kind 0 compares by number, so this line checks the 3 and says nothing about the URL.
    EXPECT_EQ(node->source, AvatarSource(0, 3, ""));
    EXPECT_TRUE(shows(AvatarNode::create(), frameName(1)));
    node->showNumber(42);
    EXPECT_TRUE(shows(node, "avatar_default.png"));
}

TEST_F(AvatarTest, WithoutItsFramesNoNodeIsMade)
{
    // Empties the shared frame cache; SetUp loads the frames again for the next test.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(AvatarNode::create(1), nullptr);
}

TEST_F(AvatarTest, ReplacesALayoutPlaceholder)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* placeholder = Node::create();
    placeholder->setPosition(120, 80);
    placeholder->setScale(0.5f);
    placeholder->setAnchorPoint(Vec2(0, 1));
    parent->addChild(placeholder);
    // The new node takes over the placeholder's parent, position, anchor and scale, and the
    // placeholder leaves the parent, whose child count stays at 1.
    AvatarNode* node = AvatarNode::createReplacing(placeholder);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(node->getPosition(), Vec2(120, 80));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 1));
    // The placeholder's scale is multiplied by 86 / 96 instead of being copied, so 0.5 becomes
    // about 0.448.
    EXPECT_FLOAT_EQ(node->getScale(), 0.5f * 86 / 96);
}

TEST_F(AvatarTest, EmptyUrlFailsAtOnce)
{
    AvatarNode* node = addAvatar();
    int answers = 0;
    // Starts as true so that the check below passes only if the callback really delivered false.
    bool got = true;
    node->setUrl("", false, [&](bool ok) {
        ++answers;
        got = ok;
    });
    // No frame is pumped before this, so the callback must have run inside setUrl.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(got);
    EXPECT_EQ(node->state, AvatarState::Empty);
    EXPECT_TRUE(g_avatarWaiters.empty());
}

// The cache folder is a text: one that would lead out of the writable folder
// fails the picture at once, with nothing asked for or written.
TEST_F(AvatarTest, ACacheFolderTextOutsideTheWritableFolderFailsAtOnce)
{
    // The route would deliver a valid picture, so the request count of 0 at the end shows that the
    // folder check came before the download.
    server.route("/pic.png", Route{200, pngOf(8, 8)});
    AvatarNode* node = addAvatar();
    // The last entry climbs out in two steps: "pictures/.." is the writable folder itself, and the
    // second ".." is its parent.
    for (const char* folder : {"", "../", "pictures/../.."}) {
        SCOPED_TRACE(folder);
        TextOverride swapped(text_image_cache_folder, folder);
        EXPECT_EQ(AvatarNode::cacheDirectory(), "");
        int answers = 0;
        bool got = true;
        node->setUrl(server.url("/pic.png"), true, [&](bool ok) {
            ++answers;
            got = ok;
        });
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(got);
        EXPECT_TRUE(g_avatarWaiters.empty());
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AvatarTest, OneAnswerServesEveryNodeAskingForTheUrlThenTheCacheAnswers)
{
    // Hold keeps the answers back until release, which leaves time to look at both maps while the
    // downloads are open.
    server.route("/wide.png", Route{200, pngOf(300, 200), {}, Mode::Hold});
    const std::string url = server.url("/wide.png");
    AvatarNode* a = addAvatar();
    AvatarNode* b = addAvatar();
    std::vector<std::string> answers;
    a->setUrl(url, false, [&](bool ok) { answers.push_back(ok ? "a ok" : "a failed"); });
    b->setUrl(url, false, [&](bool ok) { answers.push_back(ok ? "b ok" : "b failed"); });
    EXPECT_EQ(a->state, AvatarState::Loading);
    EXPECT_TRUE(shows(a, "avatar_loading.png"));
    EXPECT_EQ(g_avatarWaiters[url].size(), 2u);
    EXPECT_EQ(g_avatarInFlight[url], 2);  // each asks for its own download
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == 2; }));

    server.release("/wide.png");
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    // The waiters are served in the order in which they asked.
    EXPECT_EQ(answers, (std::vector<std::string>{"a ok", "b ok"}));
    // A finished URL is erased from both maps, not left behind with an empty list or a zero.
    EXPECT_EQ(g_avatarWaiters.count(url), 0u);
    EXPECT_EQ(g_avatarInFlight.count(url), 0u);
    for (AvatarNode* n : {a, b}) {
        EXPECT_EQ(n->state, AvatarState::Shown);
        // The middle 200 x 200 of the 300 x 200 picture, scaled to 96 x 96.
        EXPECT_EQ(n->sprite->getTextureRect(), Rect(50, 0, 200, 200));
        // The square of 200 is shrunk to 96, a scale of 0.48 on both axes.
        EXPECT_FLOAT_EQ(n->sprite->getScaleX(), 96.0f / 200);
        EXPECT_FLOAT_EQ(n->sprite->getScaleY(), 96.0f / 200);
    }
    // The second answer rewrites the file and finds nobody waiting.
    TextureCache::getInstance()->waitForAsyncLoads();
    // Gives the later answer time to arrive, so that a second round of callbacks would show up in
    // the count.
    frames(3);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(cachePath(url)));

    // Cached now: answered inside the call, without a download.
    AvatarNode* c = addAvatar();
    bool done = false;
    c->setUrl(url, false, [&](bool ok) { done = ok; });
    EXPECT_TRUE(done);
    EXPECT_EQ(c->state, AvatarState::Shown);
    EXPECT_EQ(server.requestCount(), 2u);

    // From the file alone (a new process has an empty texture cache).
    TextureCache::getInstance()->removeAllTextures();
    AvatarNode* d = addAvatar();
    done = false;
    d->setUrl(url, false, [&](bool ok) { done = ok; });
    EXPECT_TRUE(done);
    EXPECT_EQ(server.requestCount(), 2u);
}

// With 200 x 300 the spare 100 rows are split evenly, so the visible square starts at row 50.
TEST_F(AvatarTest, TallPictureShowsItsMiddleRows)
{
    server.route("/tall.png", Route{200, pngOf(200, 300)});
    AvatarNode* node = AvatarNode::create(server.url("/tall.png"));
    scene->addChild(node);
    // This node was created straight from a URL and has no callback, so its state is what tells
    // that the picture arrived.
    ASSERT_TRUE(pumpUntil([&] { return node->state == AvatarState::Shown; }));
    EXPECT_EQ(node->sprite->getTextureRect(), Rect(0, 50, 200, 200));
}

// A failed download lowers the counter from 2 to 1 and leaves both waiters in place, because the
// one still running may yet serve them. Dropping them at the first failure would leave both nodes
// without a picture.
TEST_F(AvatarTest, AFailureOnlyCountsDownWhileAnotherDownloadRuns)
{
    server.route("/p.png", Route{200, pngOf(64, 64), {}, Mode::Hold});
    const std::string url = server.url("/p.png");
    AvatarNode* a = addAvatar();
    AvatarNode* b = addAvatar();
    int served = 0;
    // Adding the bool counts successes alone; a false answer would leave the total short and the
    // wait below would fail.
    a->setUrl(url, true, [&](bool ok) { served += ok; });
    b->setUrl(url, true, [&](bool ok) { served += ok; });
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == 2; }));
    // One of the two downloads fails first: the waiters stay.
    AvatarNode::finishRequest(-1, url, nullptr);
    EXPECT_EQ(g_avatarInFlight[url], 1);
    EXPECT_EQ(g_avatarWaiters[url].size(), 2u);
    server.release("/p.png");
    ASSERT_TRUE(pumpUntil([&] { return served == 2; }));
    EXPECT_EQ(a->state, AvatarState::Shown);
    EXPECT_EQ(b->state, AvatarState::Shown);
}

TEST_F(AvatarTest, ErrorAnswersAreNeitherShownNorCached)
{
    server.route("/missing.png", Route{404, "<html>not here</html>"});
    const std::string url = server.url("/missing.png");
    AvatarNode* node = addAvatar();
    int answers = 0;
    node->setUrl(url, false, [&](bool) { ++answers; });
    // The callback is not run for a 404, so the test waits for the counter entry to vanish instead
    // of for an answer.
    ASSERT_TRUE(pumpUntil([&] { return g_avatarInFlight.count(url) == 0; }));
    // The last failure drops the waiters without a word.
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(node->state, AvatarState::Loading);
    EXPECT_TRUE(shows(node, "avatar_loading.png"));
    EXPECT_EQ(g_avatarWaiters.count(url), 0u);
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(cachePath(url)));
}

// A 200 answer that cannot be decoded is reported, unlike an HTTP error: the callback gets false
// and the node goes from Loading to Empty.
TEST_F(AvatarTest, AnswerThatIsNoPictureEndsEmptyAndIsFetchedAgainNextTime)
{
    server.route("/junk.png", Route{200, "this is not a png"});
    const std::string url = server.url("/junk.png");
    AvatarNode* node = addAvatar();
    std::vector<bool> answers;
    node->setUrl(url, false, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(node->state, AvatarState::Empty);
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(cachePath(url)));
    // Had the bad bytes stayed in the cache folder, this call would find them there; the request
    // count of 2 shows that it went back to the server.
    node->setUrl(url, false, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(AvatarTest, FailedWriteFinishesAsAFailureAndLeavesNoTemporaryFile)
{
    server.route("/w.png", Route{200, pngOf(32, 32)});
    const std::string url = server.url("/w.png");
    // A folder where the file should go: the rename over it fails.
    const std::string path = cachePath(url);
    // Has to exist before the node is created, since creating it from a URL starts the download.
    // The folder inside it keeps the target from being an empty directory that a rename might
    // replace.
    FileUtils::getInstance()->createDirectory(path + "/blocker");
    AvatarNode* node = AvatarNode::create(url);
    scene->addChild(node);
    ASSERT_TRUE(pumpUntil([&] { return g_avatarInFlight.count(url) == 0; }));
    frames(2);
    EXPECT_EQ(node->state, AvatarState::Loading);
    EXPECT_EQ(g_avatarWaiters.count(url), 0u);
    // The blocking folder carries the cache name and so ends in .png itself; a leftover with
    // another extension would fail here.
    for (const auto& entry : std::filesystem::directory_iterator(AvatarNode::cacheDirectory()))
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
}

TEST_F(AvatarTest, DestroyedNodeIsNeverAnswered)
{
    server.route("/d.png", Route{200, pngOf(40, 40), {}, Mode::Hold});
    const std::string url = server.url("/d.png");
    AvatarNode* keep = addAvatar();
    AvatarNode* gone = addAvatar();
    int keptAnswers = 0;
    // The callback may be null. This node asks first, so its entry stands before the one that has
    // to remain.
    gone->setUrl(url, false, nullptr);
    keep->setUrl(url, false, [&](bool) { ++keptAnswers; });
    frames(1);                 // the autorelease pool lets go of both
    gone->removeFromParent();  // destroyed: nothing else holds it
    ASSERT_EQ(g_avatarWaiters[url].size(), 1u);
    // With the first entry removed by the node's destruction, the other waiter has moved up to
    // index 0.
    EXPECT_EQ(g_avatarWaiters[url][0].owner, keep);
    server.release("/d.png");
    ASSERT_TRUE(pumpUntil([&] { return keptAnswers == 1; }));
}

// Callbacks run while waiters are still being served, and one of them may destroy a node whose
// turn has not come. That node must be skipped, not called through a dead pointer.
TEST_F(AvatarTest, ACallbackMayDestroyAnotherWaitingNode)
{
    server.route("/k.png", Route{200, pngOf(40, 40)});
    const std::string url = server.url("/k.png");
    AvatarNode* first = addAvatar();
    AvatarNode* second = addAvatar();
    bool secondAnswered = false;
    first->setUrl(url, false, [&](bool) { second->removeFromParent(); });
    second->setUrl(url, false, [&](bool) { secondAnswered = true; });
    // Waits for the first node and the counter alone; the second pointer may be dangling by now
    // and is not touched again.
    ASSERT_TRUE(pumpUntil([&] { return g_avatarInFlight.count(url) == 0 && first->state == AvatarState::Shown; }));
    EXPECT_FALSE(secondAnswered);
}

TEST_F(AvatarTest, WatchedSourceIsFollowedOnTheEventAndOnEnter)
{
    AvatarSource shared(0, 2, "");
    AvatarNode* node = addAvatar(1);
    // The node shows the source at once and keeps its address, not a copy, so the record must
    // outlive the node or be detached first.
    node->setDataSource(&shared);
    EXPECT_TRUE(shows(node, frameName(2)));

    shared = AvatarSource(0, 4, "");
    EXPECT_TRUE(shows(node, frameName(2)));  // nothing until the event
    dispatcher()->dispatchCustomEvent(TextTable::getText(text_event_avatar_source));
    EXPECT_TRUE(shows(node, frameName(4)));

    // Off the scene the listener is paused; entering re-checks the record.
    node->retain();
    node->removeFromParent();
    // Changed without an event, so the new picture can come only from the check made on entering
    // the scene.
    shared = AvatarSource(0, 5, "");
    scene->addChild(node);
    node->release();
    EXPECT_TRUE(shows(node, frameName(5)));

    // Detaching also matters for lifetime: the record is a local that ends with this test body,
    // while the node stays in the scene until later.
    node->setDataSource(nullptr);
    shared = AvatarSource(0, 3, "");
    dispatcher()->dispatchCustomEvent(TextTable::getText(text_event_avatar_source));
    EXPECT_TRUE(shows(node, frameName(5)));  // picture unchanged, no listener left
    EXPECT_EQ(node->watchedSource, nullptr);
}

}  // namespace
