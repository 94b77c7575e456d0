/*
 * Tests the base layer: reference counting and its containers, geometry, checked text formatting,
 * paths, file search and a lock between processes. The counting tests share one static counter of
 * live objects, so each of them must bring it back to zero or the next one starts with a wrong
 * number. They prove ownership by watching when objects die, often after draining the autorelease
 * pool. The file tests work on real files, and the lock test forks a child that is killed while it
 * holds the lock.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/FileLock.h"
#include "engine/FileUtils.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RefMap.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"
#include "engine/StringUtils.h"

using namespace engine;

namespace {

// The counter rises in the constructor and falls in the virtual destructor, so a subclass such as
// Link is counted too.
struct Counted : Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init() { return true; }
};
int Counted::alive = 0;

}  // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained)
{
    auto* kept = createAutoreleased<Counted>();
    auto* dropped = createAutoreleased<Counted>();
    // The count is now 2, one for the pool and one for this test. The drain takes the pool's,
    // which leaves kept at 1 and destroys dropped.
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    (void)dropped;
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefVector, MovingBetweenListsKeepsTheObject)
{
    RefVector<Counted> a, b;
    auto* p = new Counted();
    a.pushBack(p);
    // The list took its own reference, so giving up the one from new makes the list the only
    // owner.
    p->release();
    // The push must come before the pop. The other way round, the last reference would go and the
    // object would die between the lists.
    b.pushBack(a.back());
    a.popBack();
    EXPECT_EQ(Counted::alive, 1);
    b.clear();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefPtr, CopiesRetainMovesHandOverAndLettingGoReleases)
{
    auto* p = new Counted();
    {
        RefPtr<Counted> a = p;
        p->release();  // only the owned references are left
        EXPECT_EQ(p->getReferenceCount(), 1u);
        RefPtr<Counted> b = a;
        EXPECT_EQ(p->getReferenceCount(), 2u);
        RefPtr<Counted> c = std::move(b);
        EXPECT_EQ(b, nullptr);
        EXPECT_EQ(p->getReferenceCount(), 2u);
        // A copy to a pointer of the base type retains as well, so a, c and base make 3.
        RefPtr<Ref> base = c;
        EXPECT_EQ(p->getReferenceCount(), 3u);
        base = nullptr;
        // Neither self-assignment may lose the reference: a and c still hold one each, so the
        // count stays at 2.
        c = c;  // to itself
        a = std::move(a);
        EXPECT_EQ(p->getReferenceCount(), 2u);
        c.reset();
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(a.get(), p);
        EXPECT_TRUE(a);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefPtr, TakingAnObjectOnlyTheOldValueKeptAliveIsSafe)
{
    struct Link : Counted {
        RefPtr<Link> next;
    };
    RefPtr<Link> head = new Link();
    head->release();
    head->next = new Link();
    head->next->release();
    EXPECT_EQ(Counted::alive, 2);
    // The new link has to be retained before the old head is released. Its count goes from 1 to 2,
    // then the old head dies and drops its next, which leaves 1. Released first, the link would be
    // gone before head could hold it.
    head = head->next;  // the old head was the new one's only owner
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(head->getReferenceCount(), 1u);
    // An autoreleased object survives the drain while held.
    RefPtr<Counted> held = createAutoreleased<Counted>();
    // The drain takes the pool's reference and held keeps its own, so the link and this object are
    // both alive.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Counted::alive, 2);
    held = nullptr;
    head = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefMap, HoldsOneReferencePerKeyAndReleasesWhatItDrops)
{
    {
        RefMap<std::string, Counted> m;
        auto* first = new Counted();
        auto* second = new Counted();
        m.insert("a", first);
        m.insert("a", first);  // the same object again: still one reference
        // One reference is from new and one from the map; the repeated insert added none.
        EXPECT_EQ(first->getReferenceCount(), 2u);
        m.insert("b", second);
        first->release();
        second->release();
        m.insert("a", second);  // replaced: the first one dies
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(m.find("a"), second);
        EXPECT_EQ(m.find("missing"), nullptr);
        // A null value creates no entry, so a key in the map stands for an object.
        m.insert("c", nullptr);
        EXPECT_FALSE(m.contains("c"));
        EXPECT_TRUE(m.erase("a"));
        EXPECT_FALSE(m.erase("a"));
        EXPECT_EQ(Counted::alive, 1);  // still under "b"
        m.insert("d", new Counted());  // left to the map's destruction
        // Gives up the reference from new through the pointer the map returns. The object lives
        // on, since the map still holds it.
        m.find("d")->release();
        EXPECT_EQ(Counted::alive, 2);
        m.clear();
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_TRUE(m.empty());
        // The pool and the map both own this one. The map dies first at the end of the block, and
        // the drain below lets go of the last reference.
        m.insert("e", createAutoreleased<Counted>());
    }
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Math, RectContainsItsEdges)
{
    // The rectangle spans x from 10 to 40 and y from 20 to 60. Both ends belong to it, so {40, 60}
    // is inside and 40.001 is not.
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.001f, 60}));
    EXPECT_FALSE(r.containsPoint({9.999f, 30}));
}

TEST(Math, MatrixInverseUndoesTransform)
{
    Mat4 m = Mat4::createTranslation(100, -50) * Mat4::createRotationZ(0.7f) * Mat4::createScale(2, 0.5f);
    Vec2 p(13, 7);
    Vec2 back = m.getInversed().transformPoint(m.transformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_EQ(Mat4().getInversed(), Mat4::IDENTITY);
    // A scale of 0 in x flattens the plane and cannot be undone. The identity comes back, so a
    // caller cannot tell this from a real inverse by the result alone.
    Mat4 singular = Mat4::createScale(0, 1);
    EXPECT_EQ(singular.getInversed(), Mat4::IDENTITY);
}

TEST(StringUtils, FormatIsBounded)
{
    EXPECT_EQ(StringUtils::format("%d-%s", 42, "x"), "42-x");
    // Text over the limit is cut to its first 5 characters and not refused, unlike a format that
    // does not fit its arguments.
    EXPECT_EQ(StringUtils::formatBounded(5, "%s", "abcdefgh"), "abcde");
    EXPECT_EQ(StringUtils::format("%s", ""), "");
}

// Formats may come from the text table: one that does not fit its arguments
// gives "" instead of reading the wrong type off the stack.
TEST(StringUtils, FormatsAreCheckedAgainstTheirArguments)
{
    const char* name = "cue";
    const void* address = &name;
    const std::string text = "abc";
    struct Case {
        std::string got;
        const char* expected;
    };
    // The texts are built while this table is initialised. 2.25 is exact in binary, so one decimal
    // is a tie that rounds to the even digit, 2.2. A width of 256 is accepted and the result then
    // cut to three spaces; a precision of 256 passes too, while 257 is refused. How a pointer
    // prints depends on the platform, so that row only checks that something came out.
    const Case cases[] = {
        {StringUtils::format("cues/cue_%d/", 3), "cues/cue_3/"},
        {StringUtils::format("%02x|%5.1f|%-3s|%c|%%", 10u, 2.25, name, 'A'), "0a|  2.2|cue|A|%"},
        {StringUtils::format("%s and %s", text, name), "abc and cue"},
        {StringUtils::format("%ld %zu %lld", 7L, size_t(8), 9LL), "7 8 9"},
        {StringUtils::formatBounded(3, "%256d|%.256f", 1, 0.5), "   "},
        {StringUtils::format("%.9g %e", 0.5f, 1.0), "0.5 1.000000e+00"},
        {StringUtils::format("plain"), "plain"},
        {StringUtils::format("%p", address).empty() ? "" : "pointer", "pointer"},
        // Refused: a conversion of another type, too few or too many
        // arguments, a length that does not fit, and what printf would take
        // from elsewhere (%n, '*', positions), unknown or cut conversions.
        {StringUtils::format("cues/cue_%s/", 3), ""},
        {StringUtils::format("%d", name), ""},
        {StringUtils::format("%f", 3), ""},
        {StringUtils::format("%d %d", 3), ""},
        {StringUtils::format("%d", 3, 4), ""},
        {StringUtils::format("no conversion", 3), ""},
        {StringUtils::format("%ld", 3), ""},
        {StringUtils::format("%d", 3LL), ""},
        {StringUtils::format("%n", 3), ""},
        {StringUtils::format("%*d", 3, 4), ""},
        {StringUtils::format("%888888888d", 4), ""},
        {StringUtils::format("%.257f", 1.0), ""},
        {StringUtils::format("%1$d", 3), ""},
        {StringUtils::format("%ls", name), ""},
        {StringUtils::format("%Lf", 1.0), ""},
        {StringUtils::format("%y", 3), ""},
        {StringUtils::format("%", 3), ""},
        {StringUtils::format("%5", 3), ""},
        {StringUtils::format("%s", address), ""},
        {StringUtils::format("%p", name), ""},
        {StringUtils::format(nullptr, 3), ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

// Paths built from texts must stay inside the folder they belong to.
TEST(FileUtils, PathInsideKeepsNamesInTheirFolder)
{
    struct Case {
        const char* folder;
        const char* relative;
        const char* expected;
    };
    // An empty result means refused. A missing slash after the folder is added, and "./" parts
    // stay as written. Two dots are refused as a whole path part, even in "a/../b", which would
    // end up inside, but "a..b" is an ordinary name. Paths that name just the folder itself are
    // refused as well.
    const Case cases[] = {
        {"/w/", "cues/cue_1/", "/w/cues/cue_1/"},
        {"/w", "cue.md5", "/w/cue.md5"},
        {"/w/", "./a/./b", "/w/./a/./b"},
        {"/w/", "a..b/c", "/w/a..b/c"},
        {"/w/", "", ""},
        {"/w/", ".", ""},
        {"/w/", "./", ""},
        {"/w/", "//", ""},
        {"/w/", "/etc/x", ""},
        {"/w/", "..", ""},
        {"/w/", "a/../b", ""},
        {"/w/", "a/..", ""},
        {"/w/", "../w/a", ""},
        {"", "a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtils::pathInside(c.folder, c.relative), c.expected) << c.folder << " + " << c.relative;
}

// One holder at a time, in this process or another; a killed holder lets go.
TEST(FileLock, OneHolderAtATimeAcrossProcesses)
{
    const std::string path = FileUtils::getInstance()->getWritablePath() + "test.lock";
    {
        FileLock first(path);
        ASSERT_TRUE(first.isHeld());
        // The lock belongs to the object and not to the process, so a second one here fails as it
        // would elsewhere.
        FileLock second(path);
        EXPECT_FALSE(second.isHeld());
    }
    // The temporary takes the lock and lets go at the end of the statement, so it leaves nothing
    // held for the checks after it.
    EXPECT_TRUE(FileLock(path).isHeld());
    EXPECT_FALSE(FileLock(FileUtils::getInstance()->getWritablePath() + "no such folder/x.lock").isHeld());

    // The child writes its byte only after trying the lock, and the parent's read waits for it.
    // Without the pipe the parent could test the lock too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return from here, or it would run the rest of the tests a second time. It
    // ends by the kill, so no destructor releases the lock.
    if (child == 0) {
        FileLock held(path);
        char c = held.isHeld() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();  // until killed
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(FileLock(path).isHeld());
    ::kill(child, SIGKILL);
    // The kill only sends the signal. Waiting makes sure the child has ended, and with it its open
    // files, before the lock is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(FileLock(path).isHeld());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FileUtils, SearchPathsInOrderAndRelativeToTheRoot)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("fu_" + std::to_string(::getpid()));
    fs::create_directories(root / "res");
    fs::create_directories(root / "other");
    auto write = [](const fs::path& p, const char* s) { FileUtils::getInstance()->writeStringToFile(s, p.string()); };
    write(root / "a.txt", "root");
    write(root / "res" / "a.txt", "res");
    write(root / "res" / "b.txt", "res-b");
    write(root / "other" / "b.txt", "other-b");

    auto* fu = FileUtils::getInstance();
    fu->setResourceRoot(root.string());
    fu->setSearchPaths({root.string()});
    fu->addSearchPath("res");
    // Both folders have an a.txt, and the path listed first wins. Only "res" has b.txt so far, so
    // that search goes on to it.
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "root");
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "res-b");
    // With true the path goes to the front, so b.txt now comes from "other", although it was
    // already found in "res" before.
    fu->addSearchPath((root / "other").string(), true);
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "other-b");
    EXPECT_EQ(fu->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(fu->getDataFromFile("missing.txt").isNull());
    EXPECT_FALSE(fu->isFileExist("missing.txt"));

    std::string nested = (root / "x" / "y").string();
    // Neither x nor y exists yet, so the missing parent is created too. Removing x later takes y
    // with it.
    EXPECT_TRUE(fu->createDirectory(nested));
    EXPECT_TRUE(fu->isDirectoryExist(nested));
    EXPECT_TRUE(fu->removeDirectory((root / "x").string()));
    EXPECT_FALSE(fu->isDirectoryExist(nested));

    fu->setWritablePath((root / "w").string());
    // The path was given without a final slash and comes back with one, so callers can append a
    // name directly. The folder has been created as well.
    EXPECT_EQ(fu->getWritablePath(), (root / "w").string() + "/");
    EXPECT_TRUE(fu->isDirectoryExist(fu->getWritablePath()));
    fs::remove_all(root);
}
