// The cue stick: its looks, the fallback to the default look, pull-back and
// stroke on the manual clock, statistics, shadow and downloads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TableGeometry.h"
#include "cue_fixtures.h"
#include "cue_test_support.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/StringUtils.h"
#include "engine/Texture2D.h"
#include "foundation/MD5.h"

using namespace engine;

namespace {

// Sticks made with addStick join the running scene, so their actions advance with the frames and
// they hear download events. Tests that look only at a freshly built stick call CueStick::create
// and leave it outside the scene.
class CueStickTest : public CueTest {
protected:
    CueStick* addStick(int index)
    {
        // Google Test's ASSERT macros need a function returning void, so a failed create is
        // reported here and the null goes back to the caller, which must check it.
        CueStick* stick = CueStick::create(index);
        EXPECT_NE(stick, nullptr);
        if (stick) scene->addChild(stick);
        return stick;
    }
    // Index in g_cueList of a new entry.
    int listCue(const CueSpec& c)
    {
        g_cueList.push_back(c);
        return static_cast<int>(g_cueList.size()) - 1;
    }
    // A downloaded folder for `c` holding `layout`, with a current digest.
    void plantFolder(const CueSpec& c, const std::string& layout)
    {
        // The digest file holds the MD5 of the cue's address, not of the archive's contents.
        // Writing it makes the folder count as current, so a test can spoil the layout alone.
        auto* fu = FileUtils::getInstance();
        const std::string folder = folderOf(c.id);
        ASSERT_TRUE(fu->createDirectory(folder));
        ASSERT_TRUE(fu->writeStringToFile(layout, folder + "cue.json"));
        ASSERT_TRUE(fu->writeStringToFile(shippedFile("cues/cue_1/cue_body.png"), folder + "cue_body.png"));
        ASSERT_TRUE(fu->writeStringToFile(shippedFile("cues/cue_1/cue_shadow.png"), folder + "cue_shadow.png"));
        ASSERT_TRUE(fu->writeStringToFile(MD5::digestHex(c.url), folder + "cue.md5"));
    }
    static bool showsDefaultLook(CueStick* s)
    {
        // Compares texture pointers, which relies on the cache handing out one texture per image
        // name. The default look has no shadow, so a matching picture with a shadow does not pass.
        Texture2D* def = TextureCache::getInstance()->addImage(TextTable::getText(text_cue_default_image));
        return s->cueSprite && s->cueSprite->getTexture() == def && !s->shadow;
    }
};

TEST_F(CueStickTest, ShippedCuesShowTheirOwnLayoutLook)
{
    ASSERT_GE(g_cueList.size(), 3u);
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Taken before create, because the look event is sent while the stick is being built.
        const size_t looks = lookEvents.size();
        CueStick* s = CueStick::create(i);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->cueSprite, nullptr);
        ASSERT_NE(s->shadow, nullptr);
        EXPECT_FALSE(showsDefaultLook(s));
        EXPECT_EQ(s->getSpec().id, i);
        EXPECT_EQ(s->getContentSize().width, s->cueSprite->getContentSize().width);
        EXPECT_EQ(s->getContentSize().height, 1);
        // The negative anchor puts the near end of the cue one ball radius plus 3 away from the
        // stick's position, leaving a gap around the ball. With a radius of 12 and a width of 300,
        // for instance, the anchor would be -15 / 300 = -0.05.
        EXPECT_FLOAT_EQ(s->getAnchorPoint().x, -(kBallRadius + 3) / s->getContentSize().width);
        EXPECT_FLOAT_EQ(s->getAnchorPoint().y, 0.5f);
        ASSERT_EQ(lookEvents.size(), looks + 1) << "each layout build announces its look";
        EXPECT_EQ(lookEvents.back(), s->getSpriteFrame());
        EXPECT_NE(s->getSpriteFrame(), nullptr);
        textures.push_back(s->cueSprite->getTexture());
    }
    EXPECT_NE(textures[0], textures[1]);
    EXPECT_NE(textures[1], textures[2]);
    EXPECT_EQ(server.requestCount(), 0u) << "shipped cues are never fetched";
}

TEST_F(CueStickTest, FactoryClampsTheIndexAndNeedsACatalogue)
{
    const int size = static_cast<int>(g_cueList.size());
    // An index out of range on either side gives the first entry; one past the end does not fall
    // back to the last.
    for (int index : {-1, size, 1000}) {
        CueStick* s = CueStick::create(index);
        ASSERT_NE(s, nullptr) << index;
        EXPECT_EQ(s->getSpec().id, g_cueList[0].id) << index;
    }
    g_cueList.clear();
    EXPECT_EQ(CueStick::create(0), nullptr);
}

TEST_F(CueStickTest, SetCueByIdChangesOnlyForAnotherKnownId)
{
    CueStick* s = CueStick::create(0);
    ASSERT_NE(s, nullptr);
    // Building a look makes a new pull node, so an unchanged pointer shows that nothing was
    // rebuilt.
    Node* pull = s->pullNode;
    s->setCueById(0);
    EXPECT_EQ(s->pullNode, pull) << "same id: nothing rebuilt";
    s->setCueById(77);
    EXPECT_EQ(s->pullNode, pull) << "unknown id: nothing changes";
    EXPECT_EQ(s->getSpec().id, 0);
    s->setCueById(2);
    EXPECT_EQ(s->getSpec().id, 2);
    EXPECT_NE(s->pullNode, pull);
}

TEST_F(CueStickTest, PullBackAndStrokeFollowTheClock)
{
    CueStick* s = addStick(0);
    ASSERT_NE(s, nullptr);
    s->setForce(37);
    EXPECT_EQ(s->pullNode->getPosition(), Vec2(37, 0));

    std::vector<int> hits, dones;
    int frame = 0;
    // The three times are the forward stroke, the rest after the hit and the closing movement. At
    // 60 frames a second they last 6, 12 and 12 frames. The first frame only starts the action, so
    // the hit falls on frame 7, the rest ends on frame 19 and the stroke ends on frame 31.
    s->playStrike([&] { hits.push_back(frame); }, [&] { dones.push_back(frame); }, 0.1f, 0.2f, 0.2f);
    EXPECT_TRUE(s->isStriking());

    // Frame n (counted from the call) -> pull-back after it.
    struct Expect {
        int frame;
        float x;
    };
    // Halfway through, an ease-in of power 4 has covered 0.5^4 = 0.0625 of the way, so the cue has
    // moved 2.3125 from 37 and stands at 34.6875.
    const float eased = 37 - 37 * std::pow(0.5f, 4.0f);  // 0.05 s into the 0.1 s ease-in
    const Expect expected[] = {
        {1, 37}, {4, eased}, {7, 0}, {19, 0}, {25, 50}, {31, 0},
    };
    // Walks the expected table in step with the loop, so its rows must stay in rising frame order.
    size_t next = 0;
    // The callbacks captured this same variable by reference, so the loop must not declare one of
    // its own; otherwise hits and dones would record 0.
    for (frame = 1; frame <= 32; ++frame) {
        Director::getInstance()->stepFrames(1);
        if (next < std::size(expected) && expected[next].frame == frame) {
            EXPECT_NEAR(s->pullNode->getPositionX(), expected[next].x, 1e-3) << "frame " << frame;
            ++next;
        }
        // Frame 31 is left out because the end of the stroke hides the stick.
        if (frame < 31) {
            EXPECT_TRUE(s->isVisible()) << "frame " << frame;
        }
    }
    EXPECT_EQ(hits, std::vector<int>{7});
    EXPECT_EQ(dones, std::vector<int>{31});
    EXPECT_FALSE(s->isVisible());
    EXPECT_FALSE(s->isStriking());
    EXPECT_EQ(s->pullNode->getPosition(), Vec2(0, 0));
}

TEST_F(CueStickTest, ASecondStrokeAndHideWaitForTheFirstToEnd)
{
    CueStick* s = addStick(1);
    ASSERT_NE(s, nullptr);
    s->setForce(80);
    int hits = 0, dones = 0, otherHits = 0;
    s->playStrike([&] { ++hits; }, [&] { ++dones; }, 0.1f, 0.2f, 0.2f);
    Director::getInstance()->stepFrames(3);
    // This stroke is dropped, not queued: its times are so short that it would hit well within the
    // 40 frames below, yet otherHits stays 0.
    s->playStrike([&] { ++otherHits; }, nullptr, 0.01f, 0.01f, 0.01f);
    s->hide();
    EXPECT_TRUE(s->isVisible()) << "hide waits while the stroke plays";
    Director::getInstance()->stepFrames(40);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(otherHits, 0);
    EXPECT_FALSE(s->isVisible());

    // Idle again: a new stroke runs, and hide acts at once.
    s->setVisible(true);
    s->hide();
    EXPECT_FALSE(s->isVisible());
    // Starts on a hidden stick and without an end callback; the hit must still come.
    s->playStrike([&] { ++otherHits; }, nullptr, 0.01f, 0.01f, 0.01f);
    Director::getInstance()->stepFrames(10);
    EXPECT_EQ(otherHits, 1);
}

TEST_F(CueStickTest, StoppedStrokeDoesNotBlockTheNext)
{
    CueStick* s = addStick(0);
    ASSERT_NE(s, nullptr);
    int hits = 0;
    s->playStrike([&] { ++hits; }, nullptr, 0.1f, 0.2f, 0.2f);
    // Two frames are well short of the hit on frame 7, so the single hit counted at the end
    // belongs to the second stroke.
    Director::getInstance()->stepFrames(2);
    s->stopStrike();
    EXPECT_FALSE(s->isStriking());
    s->playStrike([&] { ++hits; }, nullptr, 0.1f, 0.2f, 0.2f);
    Director::getInstance()->stepFrames(40);
    EXPECT_EQ(hits, 1);
}

TEST_F(CueStickTest, PullMoveKeepsItsFirstTargetUntilTheActionsAreCleared)
{
    CueStick* s = addStick(0);
    ASSERT_NE(s, nullptr);
    s->movePullTo(40, 0.5f);
    Director::getInstance()->stepFrames(40);
    EXPECT_EQ(s->pullNode->getPosition(), Vec2(40, 0));

    // Later calls run the kept move again: its own target and duration.
    s->setForce(0);
    s->movePullTo(90, 0.1f);
    // A fresh move of 0.1 s would have reached 90 by now. The kept one is 9 frames, or 0.15 s,
    // into its 0.5 s, so the cue is still between 0 and 40.
    Director::getInstance()->stepFrames(10);
    const float halfway = s->pullNode->getPositionX();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 40);
    s->stopPullMove();
    Director::getInstance()->stepFrames(40);
    EXPECT_EQ(s->pullNode->getPositionX(), halfway) << "stopped where it was";

    // Drops the kept move, so the next call builds one with its own target and duration.
    s->clearActions();
    s->movePullTo(90, 0.1f);
    Director::getInstance()->stepFrames(10);
    EXPECT_EQ(s->pullNode->getPosition(), Vec2(90, 0));
}

TEST_F(CueStickTest, StatisticsOfTheCue)
{
    struct Case {
        int guide, aim, spin;
        float guideScale, cushionLength, aimOf10;
        Vec2 spinOf;  // scaleSpin of (0.5, -0.25)
    };
    // The guide scale is half the guide value and the cushion length a quarter of it: 60 gives 30
    // and 15. Aim scales by 0.8 * aim / 100, so 10 becomes 8 at 100 and 4 at 50. Spin scales by
    // spin / 100. The row with 7, 3 and 1 would show a result cut to whole numbers, as 7 must give
    // 3.5.
    const Case cases[] = {
        {60, 100, 50, 30, 15, 8, Vec2(0.25f, -0.125f)},
        {100, 50, 100, 50, 25, 4, Vec2(0.5f, -0.25f)},
        {0, 0, 0, 0, 0, 0, Vec2(0, 0)},
        {7, 3, 1, 3.5f, 1.75f, 0.24f, Vec2(0.005f, -0.0025f)},
    };
    for (const Case& c : cases) {
        CueSpec spec;
        spec.id = 50;
        spec.guide = c.guide;
        spec.aim = c.aim;
        spec.spin = c.spin;
        CueStick* s = CueStick::create(spec);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->getGuideScale(), c.guideScale) << c.guide;
        EXPECT_FLOAT_EQ(s->getCushionGuideLength(), c.cushionLength) << c.guide;
        EXPECT_NEAR(s->scaleAim(10), c.aimOf10, 1e-5) << c.aim;
        const Vec2 v = s->scaleSpin(Vec2(0.5f, -0.25f));
        EXPECT_FLOAT_EQ(v.x, c.spinOf.x) << c.spin;
        EXPECT_FLOAT_EQ(v.y, c.spinOf.y) << c.spin;
    }
}

TEST_F(CueStickTest, ShadowFallsAwayFromTheLight)
{
    CueStick* s = addStick(2);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->shadow, nullptr);
    s->setPosition(Vec2(300, 200));
    s->setRotation(30);  // re-places the shadow
    // The shadow's place is kept in the pull node's space, which is turned by 30 degrees here.
    // Comparing in world space shows that the shadow falls by the light's direction and not by the
    // stick's.
    const Vec2 w = s->pullNode->convertToWorldSpace(Vec2(0, 0));

    s->setLightPosition(w);
    s->updateShadow();
    Vec2 at = s->pullNode->convertToWorldSpace(s->shadow->getPosition());
    EXPECT_NEAR(at.x, w.x, 1e-3);
    EXPECT_NEAR(at.y, w.y - kBallRadius / 2, 1e-3) << "straight below the light: R/2 below";

    // The light is level with the cue in y, so it moves the shadow in x alone: 2R * sin 45, about
    // 1.41 R to the right. The drop of R/2 stays as it was.
    s->setLightPosition(Vec2(w.x - 1200, w.y));  // light far to the left, 45 degrees up
    s->updateShadow();
    at = s->pullNode->convertToWorldSpace(s->shadow->getPosition());
    EXPECT_NEAR(at.x, w.x + 2 * kBallRadius * std::sqrt(0.5f), 1e-2);
    EXPECT_NEAR(at.y, w.y - kBallRadius / 2, 1e-2);

    // Switching this off places the shadow at once, at a fixed offset in the pull node's own
    // coordinates, with no call to updateShadow.
    s->setShadowFollowsLight(false);
    EXPECT_EQ(s->shadow->getPosition(), Vec2(10, -15));
}

// A layout that exists but cannot be used leaves the default look, never an
// empty stick, and the cue's archive is asked for again.
TEST_F(CueStickTest, BrokenLayoutsFallBackToTheDefaultLook)
{
    struct Case {
        const char* what;
        std::string layout;
    };
    const Case cases[] = {
        {"not JSON", "{ this is not"},
        {"the cue node is not a sprite", sampleLayout("Node")},
        {"no shadow", R"({"root": {"type": "Node", "children": [
            {"type": "Sprite", "name": "cue", "image": "cue_body.png"}]}})"},
        {"no cue", R"({"root": {"type": "Node", "children": [
            {"type": "Sprite", "name": "cue_shadow", "image": "cue_shadow.png"}]}})"},
    };
    // A failing answer leaves the planted folder in place, so the stick has no good layout to
    // change to.
    server.route("/www.cues/broken.tar.gz", Route(404, "gone"));
    int id = 20;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new id for each case, 21 to 24, keeps one case's folder and pending flag out of the
        // next.
        const CueSpec c = remoteCue(++id, "/www.cues/broken.tar.gz");
        plantFolder(c, k.layout);
        const size_t looks = lookEvents.size();
        const size_t requests = server.requestCount();
        // All three counts are read before create, which may already send the request.
        const size_t events = archiveEvents.size();
        CueStick* s = CueStick::create(c);
        ASSERT_NE(s, nullptr);
        scene->addChild(s);
        EXPECT_TRUE(showsDefaultLook(s));
        EXPECT_NE(s->getSpriteFrame(), nullptr) << "the power meter always gets a frame";
        EXPECT_EQ(s->getContentSize().width, s->cueSprite->getContentSize().width);
        EXPECT_EQ(lookEvents.size(), looks);
        // Waits for the answer, so no request is in flight when the next case starts.
        ASSERT_TRUE(waitForArchiveEvents(events + 1));
        EXPECT_EQ(server.requestCount(), requests + 1);
        // A stick left in the scene would also react to the failed downloads of the later cases.
        s->removeFromParent();
    }
}

TEST_F(CueStickTest, MissingCueFilesShowTheDefaultLookUntilTheArchiveArrives)
{
    server.route("/www.cues/cue_7.tar.gz", Route(200, sampleArchive()));
    const CueSpec remote = remoteCue(7, "/www.cues/cue_7.tar.gz");
    CueSpec listed = remote;
    // The list claims that the files are shipped. None are there, so the stick must turn its own
    // spec to Downloaded and fetch them.
    listed.source = CueSource::Asset;
    CueStick* s = addStick(listCue(listed));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(showsDefaultLook(s));
    EXPECT_EQ(s->getSpec().source, CueSource::Downloaded);
    EXPECT_TRUE(lookEvents.empty());

    ASSERT_TRUE(waitForArchiveEvents(1));
    EXPECT_EQ(archiveEvents[0].result, 0);
    // The stick already on screen takes the new look from the archive event; the test does not set
    // the cue again.
    EXPECT_FALSE(showsDefaultLook(s));
    ASSERT_NE(s->shadow, nullptr);
    ASSERT_EQ(lookEvents.size(), 1u);
    EXPECT_EQ(lookEvents[0], s->getSpriteFrame());
    EXPECT_EQ(toasts(), std::vector<std::string>{TextTable::getText(text_cue_ready)});
    // Shown for 3 s between its 0.3 s fades.
    Director::getInstance()->stepFrames(200);
    // Fades and display add up to 3.6 s, or 216 frames. Each call of toasts steps one frame too,
    // so this check falls on frame 202 and the last one on frame 223.
    EXPECT_EQ(toasts().size(), 1u);
    Director::getInstance()->stepFrames(20);
    EXPECT_TRUE(toasts().empty());

    // The next stick of that cue finds the files current at once.
    CueStick* again = CueStick::create(static_cast<int>(g_cueList.size()) - 1);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(showsDefaultLook(again));
    // Still the one request from the first stick: the folder's digest matches the address, so
    // nothing is fetched again.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(CueStickTest, DownloadedLayoutThatFailsKeepsTheDefaultLook)
{
    // The archive itself is sound and installs, so the event reports 0. The fault shows only when
    // the stick builds the layout, whose cue node is not a sprite.
    server.route("/www.cues/bad_layout.tar.gz",
                 Route(200, gzip(makeTar({{"cue.json", sampleLayout("Node")},
                                          {"cue_body.png", shippedFile("cues/cue_1/cue_body.png")}}))));
    CueSpec c = remoteCue(8, "/www.cues/bad_layout.tar.gz");
    c.source = CueSource::Asset;
    CueStick* s = addStick(listCue(c));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(waitForArchiveEvents(1));
    EXPECT_EQ(archiveEvents[0].result, 0);
    EXPECT_TRUE(showsDefaultLook(s));
    EXPECT_EQ(toasts(), std::vector<std::string>{TextTable::getText(text_cue_layout_failed)});
}

TEST_F(CueStickTest, EveryLiveStickReportsAFailedDownload)
{
    server.route("/www.cues/missing.tar.gz", Route(404, "no"));
    CueSpec c = remoteCue(9, "/www.cues/missing.tar.gz");
    c.source = CueSource::Asset;
    CueStick* failing = addStick(listCue(c));
    // Shows another cue, yet it reports the failure as well, which is why the message is expected
    // twice.
    CueStick* bystander = addStick(0);
    CueStick* offstage = CueStick::create(1);  // never in a scene: hears nothing
    ASSERT_TRUE(failing && bystander && offstage);
    ASSERT_TRUE(waitForArchiveEvents(1));
    EXPECT_EQ(archiveEvents[0].result, -1);
    EXPECT_EQ(archiveEvents[0].cueId, 9);
    const std::string message = StringUtils::format(TextTable::getText(text_cue_download_failed), 9);
    // The parentheses around the vector keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(toasts(), (std::vector<std::string>{message, message}));
    EXPECT_TRUE(showsDefaultLook(failing));
}

TEST_F(CueStickTest, ADownloadDuringAStrokeWaitsForItsEnd)
{
    // The server holds the answer until release is called, so the test decides at which point of
    // the stroke the archive arrives.
    server.route("/www.cues/slow.tar.gz", Route(200, sampleArchive(), {}, Mode::Hold));
    CueSpec c = remoteCue(7, "/www.cues/slow.tar.gz");
    c.source = CueSource::Asset;
    CueStick* s = addStick(listCue(c));
    ASSERT_NE(s, nullptr);
    int hits = 0, dones = 0;
    s->setForce(50);
    // The rest of 5 s stretches the stroke to 5.3 s, about 318 frames, which leaves room for the
    // download to finish before the stroke does.
    s->playStrike([&] { ++hits; }, [&] { ++dones; }, 0.1f, 5.0f, 0.2f);
    // Ten frames pass the hit on frame 7, so the archive arrives during the rest.
    Director::getInstance()->stepFrames(10);
    ASSERT_EQ(hits, 1);
    server.release("/www.cues/slow.tar.gz");
    ASSERT_TRUE(waitForArchiveEvents(1));
    EXPECT_TRUE(s->isStriking());
    EXPECT_TRUE(showsDefaultLook(s)) << "the look waits for the stroke";
    EXPECT_TRUE(toasts().empty());

    ASSERT_TRUE(pumpUntil([&] { return dones == 1; }));
    // Gives the waiting look time to be built after the end callback has run.
    Director::getInstance()->stepFrames(2);
    // Changing the look must not play the stroke's hit again.
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(showsDefaultLook(s));
    EXPECT_EQ(toasts(), std::vector<std::string>{TextTable::getText(text_cue_ready)});
}

}  // namespace
