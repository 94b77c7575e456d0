/*
 * Checks listed files on a pool worker and publishes the outcome through two atomic flags. start
 * queues check, which resets the flags, compares digests and then sizes, and stores the verdict.
 * The lists have no lock, so fill them before start and leave them unchanged until the check has
 * finished.
 */
#include "foundation/AssetCheckTask.h"

#include "engine/AsyncTaskPool.h"
#include "engine/Data.h"
#include "engine/FileUtils.h"
#include "foundation/MD5.h"

using namespace engine;

std::atomic<bool> g_assetCheckFinished{false};
std::atomic<bool> g_assetCheckPassed{false};
std::vector<AssetDigestEntry> g_assetDigestList;
std::vector<AssetSizeEntry> g_assetSizeList;

void AssetCheckTask::start(std::function<void(void*)> callback)
{
    AsyncTaskPool::getInstance()->enqueue(AsyncTaskPool::TaskType::IO, std::move(callback), &g_assetCheckFinished,
                                          [] { check(); });
}

bool AssetCheckTask::check()
{
    g_assetCheckFinished = false;
    g_assetCheckPassed = false;
    // Both verifications run, so filling a list is all it takes to check it.
    g_assetCheckPassed = verifyDigests() && verifySizes();
    // Raised after the verdict is stored, so a reader that sees true here also sees this run's
    // result.
    g_assetCheckFinished = true;
    return g_assetCheckPassed;
}

bool AssetCheckTask::isFinished() { return g_assetCheckFinished; }

bool AssetCheckTask::verifyDigests()
{
    FileUtils* files = FileUtils::getInstance();
    for (const AssetDigestEntry& e : g_assetDigestList) {
        if (!files->isFileExist(e.path)) return false;
        Data data = files->getDataFromFile(e.path);
        // The digests are compared as text, so letter case counts.
        if (MD5::digestHex(data.getBytes(), static_cast<uint32_t>(data.getSize())) != e.digest) return false;
    }
    return true;
}

bool AssetCheckTask::verifySizes()
{
    FileUtils* files = FileUtils::getInstance();
    for (const AssetSizeEntry& e : g_assetSizeList) {
        if (!files->isFileExist(e.path)) return false;
        if (files->getFileSize(e.path) != e.size) return false;
    }
    return true;
}
