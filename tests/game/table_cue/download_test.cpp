// Cue archive downloads against a loopback server: what each answer leaves in
// the cue's folder and what the cue-archive event reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cue_fixtures.h"
#include "cue_test_support.h"
#include "TextOverride.h"
#include "engine/FileLock.h"
#include "foundation/MD5.h"

using namespace engine;

namespace {

class CueDownload : public CueTest {
protected:
    // Downloads `c` and waits for its event.
    CueDownloadResult fetch(const CueSpec& c)
    {
        const size_t before = archiveEvents.size();
        CueStick::requestDownload(c);
        EXPECT_TRUE(waitForArchiveEvents(before + 1)) << c.url;
        return archiveEvents.size() > before ? archiveEvents.back() : CueDownloadResult{99, -99};
    }

    // The folders left beside the cue folders (no temporary folder may stay;
    // the cues' lock files do).
    static std::vector<std::string> cueFolderNames()
    {
        std::vector<std::string> names;
        std::error_code ec;
        const std::string root = FileUtils::getInstance()->getWritablePath() + "cues";
        for (const auto& e : std::filesystem::directory_iterator(root, ec))
            if (e.is_directory()) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CueDownload, GoodArchiveIsUnpackedWithItsDigest)
{
    const CueSpec c = remoteCue(7, "/www.cues/cue_7.tar.gz");
    server.route("/www.cues/cue_7.tar.gz", Route(200, sampleArchive()));
    EXPECT_FALSE(CueStick::isCueReady(c));

    const CueDownloadResult r = fetch(c);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.cueId, 7);
    const std::string folder = folderOf(7);
    EXPECT_EQ(readFile(folder + "cue.json"), sampleLayout());
    EXPECT_EQ(readFile(folder + "cue_body.png"), shippedFile("cues/cue_1/cue_body.png"));
    EXPECT_EQ(readFile(folder + "cue.md5"), MD5::digestHex(c.url));
    EXPECT_TRUE(CueStick::isCueCurrent(c));
    EXPECT_TRUE(CueStick::isCueReady(c));
    EXPECT_EQ(cueFolderNames(), std::vector<std::string>{"cue_7"});
    EXPECT_FALSE(g_cueDownloadPending[7]);
}

// Every bad answer reports (-1, id) and leaves the folder exactly as it was:
// absent when there was none, the earlier good download otherwise.
TEST_F(CueDownload, BadAnswersLeaveThePreviousFolderAsItWas)
{
    const std::string good = sampleArchive();
    const Bytes goodTar = makeTar(sampleEntries());
    Bytes cut = goodTar;
    cut.resize(1024 + 512 + 100);  // inside the second entry's data
    const std::string cutGzip = good.substr(0, good.size() - 20);

    struct Case {
        const char* what;
        Route route;
    };
    const Case cases[] = {
        {"404 whose body is a valid archive", Route(404, good)},
        {"500", Route(500, good)},
        {"a body that is not gzip", Route(200, "<html>moved</html>")},
        {"an empty body", Route(200, "")},
        {"a gzip stream cut short", Route(200, cutGzip)},
        {"an archive cut inside an entry", Route(200, gzip(cut))},
        {"gzip of something that is not tar", Route(200, gzip(Bytes(2048, 'x')))},
        {"an entry climbing out of the folder",
         Route(200, gzip(makeTar({{"cue.json", sampleLayout()}, {"../cue_8/cue.md5", "0123"}})))},
        {"an absolute entry name", Route(200, gzip(makeTar({{"cue.json", "x"}, {"/tmp/cue_evil", "x"}})))},
        {"no regular file at all", Route(200, gzip(makeTar({{"sub/", "", '5'}})))},
    };

    for (bool withPrevious : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (withPrevious ? ", over a good folder" : ", no folder yet"));
            FileUtils::getInstance()->removeDirectory(FileUtils::getInstance()->getWritablePath() + "cues");
            const CueSpec first = remoteCue(7, "/www.cues/first.tar.gz");
            if (withPrevious) {
                server.route("/www.cues/first.tar.gz", Route(200, good));
                ASSERT_EQ(fetch(first).result, 0);
            }
            const CueSpec c = remoteCue(7, "/www.cues/second.tar.gz");
            server.route("/www.cues/second.tar.gz", k.route);
            const CueDownloadResult r = fetch(c);
            EXPECT_EQ(r.result, -1);
            EXPECT_EQ(r.cueId, 7);
            EXPECT_FALSE(CueStick::isCueCurrent(c));
            EXPECT_FALSE(exists(folderOf(8) + "cue.md5"));
            EXPECT_FALSE(exists("/tmp/cue_evil"));
            if (withPrevious) {
                EXPECT_EQ(cueFolderNames(), std::vector<std::string>{"cue_7"});
                EXPECT_EQ(readFile(folderOf(7) + "cue.md5"), MD5::digestHex(first.url));
                EXPECT_EQ(readFile(folderOf(7) + "cue.json"), sampleLayout());
                EXPECT_TRUE(CueStick::isCueReady(first));
            } else {
                EXPECT_TRUE(cueFolderNames().empty()) << cueFolderNames().size() << " names left";
            }
        }
    }
}

TEST_F(CueDownload, ANewGoodArchiveReplacesTheFolderWhole)
{
    server.route("/www.cues/a.tar.gz",
                 Route(200, gzip(makeTar({{"cue.json", sampleLayout()}, {"old_only.txt", "old"}}))));
    server.route("/www.cues/b.tar.gz", Route(200, sampleArchive()));
    ASSERT_EQ(fetch(remoteCue(7, "/www.cues/a.tar.gz")).result, 0);
    ASSERT_TRUE(exists(folderOf(7) + "old_only.txt"));
    const CueSpec b = remoteCue(7, "/www.cues/b.tar.gz");
    ASSERT_EQ(fetch(b).result, 0);
    EXPECT_FALSE(exists(folderOf(7) + "old_only.txt"));
    EXPECT_EQ(readFile(folderOf(7) + "cue.md5"), MD5::digestHex(b.url));
    EXPECT_EQ(cueFolderNames(), std::vector<std::string>{"cue_7"});
}

TEST_F(CueDownload, OneRequestPerIdWhileItIsInFlight)
{
    server.route("/www.cues/held.tar.gz", Route(200, sampleArchive(), {}, Mode::Hold));
    const CueSpec c = remoteCue(7, "/www.cues/held.tar.gz");
    CueStick::requestDownload(c);
    CueStick::requestDownload(c);
    EXPECT_TRUE(g_cueDownloadPending[7]);
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() >= 1; }));
    Director::getInstance()->stepFrames(5);
    CueStick::requestDownload(c);
    server.release("/www.cues/held.tar.gz");
    ASSERT_TRUE(waitForArchiveEvents(1));
    Director::getInstance()->stepFrames(5);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(archiveEvents.size(), 1u);

    CueStick::requestDownload(c);  // answered: a later request fetches again
    ASSERT_TRUE(waitForArchiveEvents(2));
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(CueDownload, UnreachableServerReportsFailure)
{
    CueSpec c = remoteCue(7, "/x.tar.gz");
    c.url = "http://127.0.0.1:1/x.tar.gz";  // nothing listens on port 1
    const CueDownloadResult r = fetch(c);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.cueId, 7);
    EXPECT_FALSE(dirExists(folderOf(7)));
}

TEST_F(CueDownload, DownloadMissingCuesAsksOnlyForCuesThatAreNotReady)
{
    // The shipped cues are ready; a cue without files is fetched.
    server.route("/www.cues/cue_7.tar.gz", Route(200, sampleArchive()));
    CueSpec extra = remoteCue(7, "/www.cues/cue_7.tar.gz");
    extra.source = CueSource::Asset;
    g_cueList.push_back(extra);
    CueStick::downloadMissingCues();
    ASSERT_TRUE(waitForArchiveEvents(1));
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/www.cues/cue_7.tar.gz"});
    EXPECT_EQ(g_cueList.back().source, CueSource::Downloaded);
    EXPECT_TRUE(CueStick::isCueReady(g_cueList.back()));
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        names.push_back(it->path().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The cue folder and the digest file name are texts: one that is missing,
// climbs out, names the writable folder itself or does not fit its cue id is
// refused, and the writable folder (settings, records) is left as it was.
TEST_F(CueDownload, FolderTextsThatLeaveTheirFolderAreRefused)
{
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("settings", writable + "keep.txt"));
    // Absolute names point inside the writable folder, so a failure shows in
    // its listing instead of littering elsewhere.
    const std::string absoluteFolder = writable + "elsewhere_%d/";
    const std::string absoluteDigest = writable + "elsewhere.md5";
    struct Case {
        TextId text;
        const char* value;
    };
    const Case cases[] = {
        {text_cue_download_folder, ""},
        {text_cue_download_folder, "%s"},
        {text_cue_download_folder, "cues/cue_%s/"},
        {text_cue_download_folder, "cues/cue_%d/%d/"},
        {text_cue_download_folder, "."},
        {text_cue_download_folder, "./"},
        {text_cue_download_folder, "cues/cue_%d/../.."},
        {text_cue_download_folder, "../cue_%d/"},
        {text_cue_download_folder, absoluteFolder.c_str()},
        {text_cue_digest_file, ""},
        {text_cue_digest_file, "../cue.md5"},
        {text_cue_digest_file, absoluteDigest.c_str()},
    };
    const std::vector<uint8_t> archive = [] {
        const std::string a = sampleArchive();
        return std::vector<uint8_t>(a.begin(), a.end());
    }();
    const std::vector<std::string> before = namesIn(writable);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(textNumber(c.text)) + " = \"" + c.value + "\"");
        TextOverride text(c.text, c.value);
        EXPECT_FALSE(CueStick::installArchive(true, 200, archive, "http://x/cue_7.tar.gz", 7));
        EXPECT_EQ(namesIn(writable), before);
        EXPECT_EQ(readFile(writable + "keep.txt"), "settings");
        EXPECT_FALSE(dirExists(writable + "../cue_7"));
    }
    // With the texts back, the same archive installs.
    EXPECT_TRUE(CueStick::installArchive(true, 200, archive, "http://x/cue_7.tar.gz", 7));
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Another process installing the same cue holds its lock: this install leaves
// that unpack alone and commits nothing; once the lock is free it installs.
TEST_F(CueDownload, AnInstallUnderWayElsewhereIsLeftAlone)
{
    auto* fu = FileUtils::getInstance();
    const std::string folder = folderOf(7);
    const std::string cues = fu->getWritablePath() + "cues/";
    ASSERT_TRUE(fu->createDirectory(cues + "cue_7.incoming"));
    ASSERT_TRUE(fu->writeStringToFile(sampleLayout(), cues + "cue_7.incoming/cue.json"));
    {
        FileLock other(cues + "cue_7.lock");
        ASSERT_TRUE(other.isHeld());
        EXPECT_FALSE(CueStick::installArchive(true, 200, bytesOf(sampleArchive()), "http://x/a.tar.gz", 7));
        EXPECT_EQ(namesIn(cues + "cue_7.incoming"), std::vector<std::string>{cues + "cue_7.incoming/cue.json"});
        EXPECT_FALSE(dirExists(folder));
    }
    EXPECT_TRUE(CueStick::installArchive(true, 200, bytesOf(sampleArchive()), "http://x/a.tar.gz", 7));
    EXPECT_EQ(readFile(folder + "cue_body.png"), shippedFile("cues/cue_1/cue_body.png"));
    EXPECT_EQ(cueFolderNames(), std::vector<std::string>{"cue_7"});
}

// An archive whose files do not all land in the folder is not committed.
TEST_F(CueDownload, AnArchiveThatDoesNotUnpackWholeIsRefused)
{
    const Bytes tar = makeTar({{"cue.json", sampleLayout()}, {"pictures/cue_body.png", "png"}});
    EXPECT_FALSE(CueStick::installArchive(true, 200, bytesOf(gzip(tar)), "http://x/a.tar.gz", 7));
    EXPECT_FALSE(dirExists(folderOf(7)));
    EXPECT_TRUE(cueFolderNames().empty());
}

// A stop between the two renames of a commit: at start the cue gets its
// folder back (or keeps the new one), and staging left behind is cleared.
TEST_F(CueDownload, AnInstallCutOffMidCommitIsMendedAtStart)
{
    auto* fu = FileUtils::getInstance();
    const std::string cues = fu->getWritablePath() + "cues/";
    auto makeFolder = [&](const std::string& name, const std::string& url) {
        ASSERT_TRUE(fu->createDirectory(cues + name));
        ASSERT_TRUE(fu->writeStringToFile(sampleLayout(), cues + name + "/cue.json"));
        ASSERT_TRUE(fu->writeStringToFile(MD5::digestHex(url), cues + name + "/cue.md5"));
    };
    struct Case {
        const char* what;
        bool live, previous, incoming;
        const char* liveUrl;  // the digest the live folder ends up with
    };
    const Case cases[] = {
        {"old folder moved aside, new one not yet in place", false, true, true, "old"},
        {"new folder in place, old one not yet removed", true, true, false, "new"},
        {"unpack left behind", true, false, true, "new"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fu->removeDirectory(cues);
        if (k.live) makeFolder("cue_1", "new");
        if (k.previous) makeFolder("cue_1.previous", "old");
        if (k.incoming) makeFolder("cue_1.incoming", "new");
        CueStick::loadCatalogue();
        EXPECT_EQ(readFile(folderOf(1) + "cue.md5"), MD5::digestHex(k.liveUrl));
        EXPECT_EQ(cueFolderNames(), std::vector<std::string>{"cue_1"});
    }
    // While another process holds the cue, its folders are its business.
    fu->removeDirectory(cues);
    makeFolder("cue_1.previous", "old");
    {
        FileLock other(cues + "cue_1.lock");
        CueStick::loadCatalogue();
        EXPECT_FALSE(dirExists(folderOf(1)));
    }
    CueStick::loadCatalogue();
    EXPECT_TRUE(dirExists(folderOf(1)));
}

}  // namespace
