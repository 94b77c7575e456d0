#pragma once
// Textures by the full path of their file.
//
// - addImage(path): the cached texture when one exists under the full path,
//   else the file is decoded and cached. null for a missing or undecodable
//   file (nothing is cached then).
// - addImageAsync(path, callback): the file is decoded on the loader thread;
//   the texture is made, cached and handed to the callback on the engine
//   thread, in a frame's posted-function pass (Scheduler::runOnEngineThread).
//   Exactly one callback per request, null on failure. Order: callbacks come
//   in request order (the loader works through its queue in order).
//   An image already cached is handed over at once, inside the call. Two
//   requests for the same uncached file decode it once: both get the same
//   texture. A texture added synchronously while its async request is on the
//   way is the one delivered.
// - Keys: the full path found through the search paths; a name that no search
//   path resolves is kept as given.
// - Removal drops the cache's reference only; sprites and frames that hold a
//   texture keep it alive.
//
// Engine thread only, except for the loader's own work.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Ref.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();

    Texture2D* addImage(const std::string& path);
    // Caches a texture made from an image under `key` (replacing nothing: an
    // existing texture under the key is returned instead). null for a null image.
    Texture2D* addImage(Image* image, const std::string& key);
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Forgets the callbacks of requests for this path that are still on the
    // way (the decoded texture is still cached when it arrives).
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();

    // The texture cached under the key (a file name or a full path), or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    // Blocks until the loader has decoded every request made so far and has
    // posted its results (they are delivered at the next scheduler tick).
    // For tests and loading screens that must not spin.
    void waitForAsyncLoads();

    // The 128-bit key of encrypted texture containers, in four 32-bit parts
    // (part 0 first). Stored for hosts that hand it over; PNG textures use none.
    static void setTextureKeyPart(int part, uint32_t value);
    static uint32_t getTextureKeyPart(int part);

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    void loaderMain();
    void deliver(uint64_t id, const std::string& key, Image* image);
    // Drops what still waits on request `id` (none once it was delivered).
    void forgetRequest(uint64_t id);

    std::map<std::string, Texture2D*> _textures;

    struct Request {
        uint64_t id;
        std::string key;
    };
    struct Waiting {
        uint64_t id;
        std::string key;
        std::function<void(Texture2D*)> callback;
    };
    std::deque<Waiting> _waiting;  // engine thread: callbacks in request order
    uint64_t _nextId = 1;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Request> _queue;  // loader input
    size_t _busy = 0;            // requests taken but not yet posted
    bool _quit = false;
    std::thread _loader;
};

}  // namespace engine
