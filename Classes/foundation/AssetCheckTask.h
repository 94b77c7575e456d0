#pragma once
// Checks listed asset files away from the engine thread: each digest entry's
// MD5 text and each size entry's byte length.
//
//     AssetCheckTask::start([](void* finishedFlag) { ... g_assetCheckPassed ... });
//
// The task runs on the task pool's IO queue; its callback then runs on the
// engine thread with the address of g_assetCheckFinished. When the queue has
// been stopped the pool refuses the task and nothing runs. The shipped lists
// are empty, so the check passes without reading a file.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

struct AssetDigestEntry {
    std::string path;
    std::string digest;  // as MD5::digestHex writes it
};

struct AssetSizeEntry {
    std::string path;
    long size;  // bytes
};

// Written on the task pool's worker, read on the engine thread.
extern std::atomic<bool> g_assetCheckFinished;
extern std::atomic<bool> g_assetCheckPassed;
extern std::vector<AssetDigestEntry> g_assetDigestList;
extern std::vector<AssetSizeEntry> g_assetSizeList;

class AssetCheckTask {
public:
    static void start(std::function<void(void*)> callback);
    // The task body (worker thread): the verdict of both verifications.
    static bool check();
    static bool isFinished();
    // True when every listed file's digest text matches; stops at the first
    // that does not (or cannot be read).
    static bool verifyDigests();
    // True when every listed packaged asset exists with its length; stops at
    // the first that does not.
    static bool verifySizes();
};
