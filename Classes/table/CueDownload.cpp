// The cue catalogue and the cue archive downloads.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileLock.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"
#include "engine/TextureCache.h"
#include "engine/ZipUtils.h"
#include "foundation/MD5.h"
#include "foundation/NumberParse.h"
#include "foundation/TarExtractor.h"
#include "foundation/TextTable.h"
#include "table/CueStick.h"

using namespace engine;

// The entries as parsed, each with source Asset. isCueCurrent compares against their addresses.
std::vector<CueSpec> g_cueCatalogue;
// The working copy that findCue searches. downloadMissingCues changes the source of entries here,
// while the catalogue keeps its own.
std::vector<CueSpec> g_cueList;
std::set<std::string> g_cueSearchPaths;
// True for a cue id from its request until its answer has been handled, which keeps a second
// transfer of the same cue from starting.
std::map<int, bool> g_cueDownloadPending;

namespace {

constexpr size_t kCueFieldCount = 9;

const char* text(TextId id) { return TextTable::getText(id); }

// The install appends suffixes to the folder path, so "cues/7/" must become "cues/7": adding
// ".lock" then names a sibling and not a file inside the folder. A lone "/" is kept.
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Drops cached pictures of a replaced folder, so the new look does not show
// the old archive's images under the same paths.
void forgetCachedTextures(const std::string& folder)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (!cache) return;
    // With the error code, a folder that cannot be read ends the walk instead of throwing.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) cache->removeTextureForKey(it->path().string());
}

std::string parentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Held by the cue's lock: a commit cut off between its two renames gets the
// old folder back (or keeps the new one), and an unpack nobody finished goes.
void mendInterruptedInstall(const std::string& folder, int cueId)
{
    auto* fu = FileUtils::getInstance();
    const std::string previous = folder + ".previous";
    if (fu->isDirectoryExist(previous)) {
        // Both folders present means the second rename went through, so the live one is already
        // the new version and the earlier copy can go. The earlier copy alone means the stop came
        // between the renames.
        if (fu->isDirectoryExist(folder))
            fu->removeDirectory(previous);
        else if (fu->renameFile(previous, folder))
            logMessage(LogLevel::Warning, "cue %d: an install was cut off; its earlier folder is back", cueId);
    }
    const std::string incoming = folder + ".incoming";
    if (fu->isDirectoryExist(incoming)) fu->removeDirectory(incoming);
}

// At start: mends a cue whose install stopped part-way, unless another
// process is installing it right now.
void mendAtStart(int cueId)
{
    const std::string folder = withoutTrailingSlash(CueStick::getCuePath(CueSource::Downloaded, cueId));
    auto* fu = FileUtils::getInstance();
    // Looked at before locking, so a cue with no leftovers takes no lock. mendInterruptedInstall
    // checks the folders again once the lock is held.
    if (folder.empty() || (!fu->isDirectoryExist(folder + ".previous") && !fu->isDirectoryExist(folder + ".incoming")))
        return;
    FileLock lock(folder + ".lock");
    if (lock.isHeld()) mendInterruptedInstall(folder, cueId);
}

// Every file of the archive is in the staged folder with its archived size
// (the digest file excepted: the install writes its own).
bool holdsEveryFile(const std::string& staged, const std::vector<TarExtractor::File>& files,
                    const std::string& digestName)
{
    // A tar may hold the same name more than once, and the later entry overwrites the earlier on
    // unpacking. Only the last size counts: entries of 100 and then 120 bytes must leave a file of
    // 120.
    std::map<std::string, uint64_t> last;
    for (const TarExtractor::File& f : files) last[f.name] = f.size;
    for (const auto& [name, size] : last) {
        if (name == digestName) continue;
        const long got = FileUtils::getInstance()->getFileSize(staged + "/" + name);
        // A negative size is how a file that cannot be measured shows up, so it is tested before
        // the cast to unsigned.
        if (got < 0 || static_cast<uint64_t>(got) != size) return false;
    }
    return true;
}

// Unpacks the archive into `incoming` (beside the live folder, which stays
// untouched) and writes the digest there. False, with nothing left, unless
// every archived file landed.
bool stage(std::vector<uint8_t>& tar, const std::vector<TarExtractor::File>& archived, const std::string& incoming,
           const std::string& digestName, const std::string& digest, int cueId)
{
    auto* fu = FileUtils::getInstance();
    const int files = TarExtractor::extractTar(tar.data(), static_cast<uint32_t>(tar.size()), (incoming + "/").c_str());
    // The unpacked data can be large and is not needed after extraction, so it is freed here; the
    // caller's vector is empty afterwards.
    tar.clear();
    tar.shrink_to_fit();
    const std::string digestFile = FileUtils::pathInside(incoming, digestName);
    // Written after extraction, so it replaces a digest file the archive may have brought along,
    // and read back to catch an incomplete write.
    bool ok = files > 0 && fu->writeStringToFile(digest, digestFile) && fu->getStringFromFile(digestFile) == digest;
    if (ok && !holdsEveryFile(incoming, archived, digestName)) {
        logMessage(LogLevel::Warning, "cue %d: the archive's files did not all unpack; not installed", cueId);
        ok = false;
    }
    if (!ok) fu->removeDirectory(incoming);
    return ok;
}

// Swaps the staged folder in; on failure the old folder stays as it was.
bool commit(const std::string& incoming, const std::string& folder)
{
    auto* fu = FileUtils::getInstance();
    const std::string previous = folder + ".previous";
    const bool hadFolder = fu->isDirectoryExist(folder);
    // The old folder is moved aside, not deleted, so it can return if the next rename fails. The
    // name it moves to has to be free, which is why installArchive mends leftovers first.
    if (hadFolder && !fu->renameFile(folder, previous)) {
        fu->removeDirectory(incoming);
        return false;
    }
    // A stop here leaves only the previous folder: the next start restores it.
    if (!fu->renameFile(incoming, folder)) {
        if (hadFolder) fu->renameFile(previous, folder);
        fu->removeDirectory(incoming);
        return false;
    }
    if (hadFolder) fu->removeDirectory(previous);
    return true;
}

// The catalogue file, read when g_cueCatalogue is still empty.
void readCatalogue()
{
    // Parsing appends to the list, so it runs only while the list is empty. A file that yields no
    // entries is read again at the next call.
    if (g_cueCatalogue.empty())
        CueStick::parseCatalogue(FileUtils::getInstance()->getStringFromFile(kCueCatalogueFile), g_cueCatalogue);
}

void onArchiveAnswer(HttpResponse* response, const std::string& url, int cueId)
{
    const bool ok = CueStick::installArchive(response->isSucceed(), response->getResponseCode(),
                                             *response->getResponseData(), url, cueId);
    if (!ok)
        logMessage(LogLevel::Warning, "cue %d: archive from %s not installed (%s)", cueId, url.c_str(),
                   response->getErrorBuffer().empty() ? "bad archive" : response->getErrorBuffer().c_str());
    // Cleared before the event goes out, so a handler can request the same cue again at once.
    g_cueDownloadPending[cueId] = false;
    // The result lives on the stack, so a handler must copy what it needs and not keep the
    // pointer. Every kind of failure is reported as -1.
    CueDownloadResult result{ok ? 0 : -1, cueId};
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(text(text_cue_download_event), &result);
}

}  // namespace

std::string cueArchiveBase()
{
    return KeyValueStore::getInstance()->getStringForKey(kCueArchiveBaseKey, kDefaultCueArchiveBase);
}

void CueStick::parseCatalogue(const std::string& fileText, std::vector<CueSpec>& out)
{
    // The base is built into each address while parsing, so a later change of the stored value
    // does not reach entries already parsed.
    const std::string base = cueArchiveBase();
    std::vector<std::string> lines;
    splitString(fileText, lines, "\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> f;
        splitString(lines[i], f, ",");
        // Short lines are skipped while the rest still load; fields beyond the ninth are ignored.
        if (f.size() < kCueFieldCount) {
            logMessage(LogLevel::Warning, "%s: line %zu has %zu of %zu fields, skipped", kCueCatalogueFile, i + 1,
                       f.size(), kCueFieldCount);
            continue;
        }
        CueSpec c;
        c.id = parseLeadingInt(f[0]);
        c.reservedA = parseLeadingInt(f[1]);
        // The catalogue names its texts by number.
        c.name = text(TextId{parseLeadingInt(f[2])});
        // Nothing is inserted between the base and the "w", so the base must end with whatever
        // separator it needs.
        c.url = base + "w" + text(TextId{parseLeadingInt(f[3])});
        c.guide = parseLeadingInt(f[4]);
        c.aim = parseLeadingInt(f[5]);
        c.spin = parseLeadingInt(f[6]);
        c.reservedB = parseLeadingInt(f[7]);
        c.reservedC = narrowToFloat(parseLeadingDouble(f[8]));
        c.source = CueSource::Asset;
        out.push_back(std::move(c));
    }
}

void CueStick::loadCatalogue()
{
    readCatalogue();
    for (const CueSpec& c : g_cueCatalogue) mendAtStart(c.id);
    // Replaces the whole list: sources switched to Downloaded go back to Asset, and pointers
    // handed out earlier by findCue are no longer valid.
    g_cueList = g_cueCatalogue;
}

const CueSpec* CueStick::findCue(int id)
{
    // With duplicate ids the first entry wins. The pointer leads into g_cueList and lasts only as
    // long as that list is left unchanged.
    for (const CueSpec& c : g_cueList)
        if (c.id == id) return &c;
    return nullptr;
}

std::string CueStick::getCuePath(CueSource source, int id)
{
    if (source == CueSource::Asset) return StringUtils::format(text(text_cue_asset_folder), id);
    const std::string relative = StringUtils::format(text(text_cue_download_folder), id);
    // pathInside gives an empty path when the folder text would lead out of the writable path;
    // callers treat empty as having no folder.
    const std::string path = FileUtils::pathInside(FileUtils::getInstance()->getWritablePath(), relative);
    if (path.empty())
        logMessage(LogLevel::Error, "cue %d: folder text \"%s\" does not name a folder inside the writable path", id,
                   relative.c_str());
    return path;
}

std::string CueStick::getCueLayoutPath(const CueSpec& spec)
{
    const std::string folder = getCuePath(spec);
    return folder.empty() ? folder : FileUtils::pathInside(folder, text(text_cue_layout_file));
}

bool CueStick::isCueCurrent(const CueSpec& spec)
{
    // The comparison for asset cues at the end needs the catalogue, which may not have been loaded
    // yet.
    readCatalogue();
    if (spec.source == CueSource::Downloaded) {
        const std::string folder = getCuePath(spec);
        const std::string digestFile =
            folder.empty() ? folder : FileUtils::pathInside(folder, text(text_cue_digest_file));
        auto* fu = FileUtils::getInstance();
        if (digestFile.empty() || !fu->isFileExist(digestFile)) return false;
        // The digest is that of the address, not of the archive's contents, so a downloaded cue
        // goes out of date when its catalogue address changes.
        return fu->getStringFromFile(digestFile) == MD5::digestHex(spec.url);
    }
    // An asset cue is current while its address matches the catalogue's; an id the catalogue does
    // not list counts as current.
    for (const CueSpec& c : g_cueCatalogue)
        if (c.id == spec.id) return c.url == spec.url;
    return true;
}

bool CueStick::isCueReady(const CueSpec& spec)
{
    return FileUtils::getInstance()->isFileExist(getCueLayoutPath(spec)) && isCueCurrent(spec);
}

void CueStick::requestDownload(const CueSpec& spec)
{
    if (spec.url.empty()) {
        logMessage(LogLevel::Warning, "cue %d has no archive address, nothing to fetch", spec.id);
        return;
    }
    auto pending = g_cueDownloadPending.find(spec.id);
    // A missing entry and a false one both mean that no transfer is running, so a failed download
    // can be requested again.
    if (pending != g_cueDownloadPending.end() && pending->second) return;
    g_cueDownloadPending[spec.id] = true;

    auto* request = new HttpRequest();
    request->setUrl(spec.url);
    request->setRequestType(HttpRequest::Type::GET);
    // The answer needs only the address and the id: no stick is kept alive
    // or pointed at while the transfer runs.
    request->setResponseCallback([url = spec.url, id = spec.id](HttpClient*, HttpResponse* response) {
        onArchiveAnswer(response, url, id);
    });
    HttpClient::getInstance()->sendImmediate(request);
    request->release();
}

void CueStick::downloadMissingCues()
{
    for (CueSpec& c : g_cueList) {
        if (isCueReady(c)) continue;
        // The entry itself is changed and keeps this source even if the download fails, so later
        // checks look in the writable folder and not among the assets.
        c.source = CueSource::Downloaded;
        requestDownload(c);
    }
}

bool CueStick::installArchive(bool succeeded, long status, const std::vector<uint8_t>& body, const std::string& url,
                              int cueId)
{
    // From here to the folder check nothing is written to disk, so a bad answer leaves an
    // installed cue untouched.
    if (!succeeded || status < 200 || status > 299) return false;
    if (!ZipUtils::isGZipBuffer(body.data(), body.size())) return false;
    std::vector<uint8_t> tar;
    if (!ZipUtils::inflateGZip(body.data(), body.size(), tar)) return false;
    // The tar functions take a 32-bit length. Without this test a size of 2^32 + 512 would be cut
    // to 512 by the cast below.
    if (tar.size() > std::numeric_limits<uint32_t>::max()) return false;
    std::vector<TarExtractor::File> archived;
    const uint32_t length = static_cast<uint32_t>(tar.size());
    if (!TarExtractor::verifyTarHeader(tar.data(), length) || !TarExtractor::listFiles(tar.data(), length, archived))
        return false;

    const std::string folder = withoutTrailingSlash(getCuePath(CueSource::Downloaded, cueId));
    const std::string digestName = text(text_cue_digest_file);
    if (folder.empty() || FileUtils::pathInside(folder, digestName).empty()) return false;

    // One install of a cue at a time, across processes: they share the
    // staging names.
    FileUtils::getInstance()->createDirectory(parentOf(folder));
    // The lock file lies beside the cue's folder, so the parent directory is created first. The
    // lock is held until the function returns, covering both the unpacking and the swap.
    FileLock lock(folder + ".lock");
    if (!lock.isHeld()) {
        logMessage(LogLevel::Warning, "cue %d: another install of it is under way; this one is dropped", cueId);
        return false;
    }
    // Clears what a cut-off install left, so that old files do not mix into the new staging folder
    // and the name for the earlier copy is free.
    mendInterruptedInstall(folder, cueId);
    const std::string incoming = folder + ".incoming";
    // The digest passed on is the value isCueCurrent later computes from the same address. Both
    // steps remove the staging folder themselves when they fail.
    if (!stage(tar, archived, incoming, digestName, MD5::digestHex(url), cueId) || !commit(incoming, folder))
        return false;
    // Runs after the swap because it walks the live folder, whose paths are the cache keys to
    // drop.
    forgetCachedTextures(folder);
    return true;
}
