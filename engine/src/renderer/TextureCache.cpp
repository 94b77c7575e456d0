/*
 * Maps file paths or caller-chosen keys to shared textures and holds one reference to each. A
 * synchronous load decodes and stores at once; an asynchronous one queues a request for a single
 * loader thread, which decodes the image and posts deliver to the engine thread, where the texture
 * is made and the callbacks run. _mutex guards the queue, the busy count and the quit flag.
 * _textures and _waiting have no lock, so the methods that touch them belong on the engine thread.
 */
#include "engine/TextureCache.h"

#include <array>
#include <atomic>
#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {
// Each part is atomic by itself, but the four are not read or written as one unit.
std::array<std::atomic<uint32_t>, 4> s_keyParts{};
}

TextureCache* Director::getTextureCache() const
{
    return TextureCache::getInstance();
}

TextureCache* TextureCache::getInstance()
{
    // Never destroyed: textures may outlive the GL context at exit, and the
    // loader thread must not race static destruction.
    static auto* cache = new TextureCache();
    return cache;
}

TextureCache::~TextureCache()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock, so the loader cannot test the flag, miss the notify and then sleep
        // for good. Requests still queued are dropped.
        _quit = true;
    }
    _wake.notify_all();
    if (_loader.joinable()) _loader.join();
    // Textures are not released here: at process exit the GL context may be
    // gone already, and the memory goes with the process.
}

std::string TextureCache::keyFor(const std::string& path) const
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // A path that resolves to no file is its own key.
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) return nullptr;
    std::string key = keyFor(path);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    Image image;
    if (!image.initWithImageFile(key)) return nullptr;
    Texture2D* tex = addImage(&image, key);
    // Comes after the init, which clears the source file. With it set, the texture can release its
    // pixels and reload them.
    if (tex) tex->setSourceFile(key);
    return tex;
}

// The key is used as given, without resolving it. If it is taken, the stored texture is returned
// and the image ignored. The reference from new becomes the cache's own, so callers that keep the
// texture must retain it.
Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (!image || key.empty()) return nullptr;
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    auto* tex = new Texture2D();
    if (!tex->initWithImage(image)) {
        delete tex;
        return nullptr;
    }
    tex->setPath(key);
    _textures[key] = tex;
    return tex;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback)
{
    std::string key = keyFor(path);
    if (auto it = _textures.find(key); it != _textures.end()) {
        // For a cached texture the callback runs before this method returns.
        if (callback) callback(it->second);
        return;
    }
    // A file already on the way is decoded once; this request shares it.
    for (const auto& w : _waiting)
        if (w.key == key) {
            // push_back may move the elements and leave w dangling, so the loop has to end here.
            _waiting.push_back({w.id, key, std::move(callback)});
            return;
        }
    uint64_t id = _nextId++;
    _waiting.push_back({id, key, std::move(callback)});
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back({id, key});
        if (!_loader.joinable()) _loader = std::thread([this] { loaderMain(); });
    }
    _wake.notify_one();
}

void TextureCache::loaderMain()
{
    for (;;) {
        Request req;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _quit || !_queue.empty(); });
            if (_quit) return;
            req = std::move(_queue.front());
            _queue.pop_front();
            // Counted under the same lock as the pop. Otherwise waitForAsyncLoads could see an
            // empty queue and no work while this image is still being decoded.
            ++_busy;
        }
        auto* image = new Image();
        if (!image->initWithImageFile(req.key)) {
            delete image;
            image = nullptr;
        }
        uint64_t id = req.id;
        std::string key = req.key;
        // The posted call owns the image and the request: one dropped unrun
        // (an engine reset) releases the image and forgets the request, so a
        // later load of the file starts afresh instead of joining it. Moved
        // in: the last owner is the engine thread.
        std::shared_ptr<Image> held(image, [this, id](Image* p) {
            if (p) p->release();
            forgetRequest(id);
        });
        Director::getInstance()->getScheduler()->runOnEngineThread(
            [this, id, key, held = std::move(held)] { deliver(id, key, held.get()); });
        {
            std::lock_guard<std::mutex> lock(_mutex);
            --_busy;
        }
        _idle.notify_all();
    }
}

void TextureCache::deliver(uint64_t id, const std::string& key, Image* image)
{
    Texture2D* tex = nullptr;
    // A synchronous load may have stored the file in the meantime. That texture wins, even if this
    // decode failed.
    if (auto it = _textures.find(key); it != _textures.end()) {
        tex = it->second;
    } else if (image) {
        tex = addImage(image, key);
        if (tex) tex->setSourceFile(key);
    }
    if (!tex) logMessage(LogLevel::Warning, "texture: cannot load '%s'", key.c_str());
    // Callbacks may add more requests; take ours out first.
    std::vector<std::function<void(Texture2D*)>> callbacks;
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        // Matched by id, not key: a callback may ask for the same file again, and that new request
        // must outlive the forgetRequest for this one.
        if (it->id == id) {
            callbacks.push_back(std::move(it->callback));
            it = _waiting.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& cb : callbacks)
        if (cb) cb(tex);
}

void TextureCache::forgetRequest(uint64_t id)
{
    std::erase_if(_waiting, [id](const Waiting& w) { return w.id == id; });
}

// Drops the callbacks but keeps the entries, so the file still loads into the cache and later
// requests can still join it.
void TextureCache::unbindImageAsync(const std::string& path)
{
    std::string key = keyFor(path);
    for (auto& w : _waiting)
        if (w.key == key) w.callback = nullptr;
}

void TextureCache::unbindAllImageAsync()
{
    for (auto& w : _waiting) w.callback = nullptr;
}

// Returns once the decodes are done and posted. The textures and callbacks follow when the engine
// thread runs the posted calls.
void TextureCache::waitForAsyncLoads()
{
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && _busy == 0; });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    // The exact key goes first because addImage with an image stores keys unresolved.
    it = _textures.find(keyFor(key));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it)
        if (it->second == texture) {
            _textures.erase(it);
            texture->release();
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto it = _textures.find(key);
    if (it == _textures.end()) it = _textures.find(keyFor(key));
    if (it == _textures.end()) return;
    Texture2D* t = it->second;
    _textures.erase(it);
    t->release();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means that the cache is the last holder.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    // The map is emptied before the first release, so code run by a release finds no entry for a
    // dying texture.
    auto all = std::move(_textures);
    _textures.clear();
    for (auto& [k, t] : all) t->release();
}

void TextureCache::setTextureKeyPart(int part, uint32_t value)
{
    if (part >= 0 && part < 4) s_keyParts[static_cast<size_t>(part)] = value;
}

uint32_t TextureCache::getTextureKeyPart(int part)
{
    return part >= 0 && part < 4 ? s_keyParts[static_cast<size_t>(part)].load() : 0;
}

}  // namespace engine
