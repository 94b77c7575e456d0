/*
 * Shows a square picture that comes either from a numbered sprite frame or from a URL. A URL is
 * answered from the texture cache, then from a file in the cache folder, and otherwise by a
 * download that is written to disk, decoded and handed to the nodes waiting for that URL. The
 * waiting requests and the download counts live in two process-wide maps keyed by URL, so requests
 * for one URL share a result. A node's destructor takes its requests out of those maps and out of
 * deliveries in progress, because their callbacks hold a raw pointer to the node.
 */
#include "ui/AvatarNode.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

#include "engine/AsyncTaskPool.h"
#include "engine/Data.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StringUtils.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "foundation/NumberParse.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {
constexpr size_t kMaxFileName = 200;
// Width of a picture that replaces a layout placeholder.
constexpr float kPlaceholderWidth = 86.0f;

// Lists whose callbacks are being called right now (taken out of
// g_avatarWaiters first); a node destroyed by one of those callbacks is
// struck from them so that it is not called afterwards.
std::vector<std::vector<AvatarRequest>*> g_delivering;

// Erasing shifts the later entries, so this is for lists that nobody is walking. Lists being
// delivered are struck in place instead.
void dropOwner(std::vector<AvatarRequest>& list, const AvatarNode* owner)
{
    list.erase(std::remove_if(list.begin(), list.end(), [owner](const AvatarRequest& r) { return r.owner == owner; }),
               list.end());
}

// Bytes replaced in cache file names: spaces and control bytes, everything outside ASCII, and the
// listed signs. With both slashes among them, a URL turns into one plain name without subfolders.
bool isUnsafeByte(unsigned char c)
{
    if (c <= 0x20 || c >= 0x80)
        return true;
    switch (c) {
    case '\\': case '/': case '*': case ':': case '"': case '&': case '<': case '|': case '>': case '?': case '$':
        return true;
    default:
        return false;
    }
}
}  // namespace

// Requests waiting for a download, by URL. They are added before the download starts and taken out
// together when one of its downloads succeeds.
std::map<std::string, std::vector<AvatarRequest>> g_avatarWaiters;
// Number of downloads running per URL. Each request that misses the caches starts its own
// download, so the count can exceed one, and a failure must not end the wait while another may
// still succeed.
std::map<std::string, int> g_avatarInFlight;

// --- AvatarSource ---

AvatarSource::AvatarSource(const std::string& text) : isUrl(1), number(0), url(text)
{
    // Text that starts with a digit means a numbered picture, so "12" becomes number 12; anything
    // else, the empty text included, is kept as a URL.
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
        isUrl = 0;
        number = parseLeadingInt(text);
    }
}

bool AvatarSource::operator==(const AvatarSource& other) const
{
    if (isUrl != other.isUrl)
        return false;
    // Only the field in use counts. A number parsed from text also carries that text in url, yet
    // equals the same number built without it.
    return isUrl == 0 ? number == other.number : url == other.url;
}

// --- creation ---

AvatarNode* AvatarNode::create(int number)
{
    auto* node = createAutoreleased<AvatarNode>();
    if (!node)
        return nullptr;
    node->showNumber(number);
    return node;
}

AvatarNode* AvatarNode::create() { return create(1); }

AvatarNode* AvatarNode::create(const std::string& url)
{
    // The node starts with picture 1, and setUrl() then replaces it with the loading frame. The
    // download is forced, so cached copies are not used.
    AvatarNode* node = create();
    if (node)
        node->setUrl(url, true, nullptr);
    return node;
}

AvatarNode* AvatarNode::createReplacing(Node* placeholder)
{
    AvatarNode* node = create();
    if (!node || !placeholder)
        return node;
    node->setPosition(placeholder->getPosition());
    // Makes the node as wide as an 86 wide placeholder under its own scale. With placeholder scale
    // 0.5 and a content width of 43, the result is 0.5 * 86 / 43 = 1.
    node->setScale(placeholder->getScaleX() * kPlaceholderWidth / node->getContentSize().width);
    node->setAnchorPoint(placeholder->getAnchorPoint());
    if (Node* parent = placeholder->getParent()) {
        parent->addChild(node);
        // Removed last, since removal may destroy the placeholder and its position, scale, anchor
        // and parent are read before. A placeholder without a parent leaves the new node
        // unattached for the caller to add.
        parent->removeChild(placeholder);
    }
    return node;
}

AvatarNode::~AvatarNode()
{
    // The map entry may stay behind with an empty list; finishRequest() copes with that when the
    // download ends.
    for (auto& entry : g_avatarWaiters)
        dropOwner(entry.second, this);
    for (auto* list : g_delivering) {
        for (AvatarRequest& r : *list) {
            if (r.owner == this)
                r = AvatarRequest();  // struck in place: the caller walks the list by index
        }
    }
}

bool AvatarNode::init()
{
    if (!Node::init())
        return false;
    SpriteFrame* frame = pictureFrame(0);
    if (!frame) {
        logMessage(LogLevel::Warning, "AvatarNode: no picture frame '%s' nor fallback '%s'",
                   StringUtils::format(TextTable::getText(text_format_avatar_frame), 0).c_str(),
                   TextTable::getText(text_frame_avatar_fallback));
        return false;
    }
    sprite = Sprite::createWithSpriteFrame(frame);
    if (!sprite)
        return false;
    // Fixed once from frame 0. Fetched pictures are scaled to this size later, so the node's
    // content size does not depend on what was downloaded.
    pictureSize = sprite->getContentSize();
    sprite->setPosition(Vec2(pictureSize.width * 0.5f, pictureSize.height * 0.5f));
    addChild(sprite);
    source = AvatarSource();
    state = AvatarState::Shown;
    setContentSize(pictureSize);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void AvatarNode::onEnter()
{
    Node::onEnter();
    // Catches up with a change of the watched source made while the node was outside the running
    // scene.
    if (watchedSource && *watchedSource != source)
        setSource(*watchedSource);
}

// --- what is shown ---

SpriteFrame* AvatarNode::pictureFrame(int number)
{
    auto* cache = SpriteFrameCache::getInstance();
    if (SpriteFrame* f =
            cache->getSpriteFrameByName(StringUtils::format(TextTable::getText(text_format_avatar_frame), number)))
        return f;
    // This can be null as well, so callers test the result; showNumber() then keeps the frame it
    // had.
    return cache->getSpriteFrameByName(TextTable::getText(text_frame_avatar_fallback));
}

void AvatarNode::showNumber(int number)
{
    source = AvatarSource(0, number, std::string());
    if (SpriteFrame* f = pictureFrame(number))
        sprite->setSpriteFrame(f);
    // A fetched picture leaves its own scale on the sprite, which would distort a built-in frame.
    sprite->setScale(1);
    state = AvatarState::Shown;
}

void AvatarNode::setUrl(const std::string& url, bool forceDownload, std::function<void(bool)> done)
{
    source = AvatarSource(url);
    // Source and state are set before the load starts, because loadPicture() may call back before
    // it returns, and showPicture() must have the last word on the state.
    state = AvatarState::Loading;
    if (SpriteFrame* f =
            SpriteFrameCache::getInstance()->getSpriteFrameByName(TextTable::getText(text_frame_avatar_loading)))
        sprite->setSpriteFrame(f);
    // The placeholder is a built-in sized frame, whatever a fetched picture left.
    sprite->setScale(1);
    AvatarRequest request;
    // The owner lets the destructor find this request. Without it the callback could run on a
    // destroyed node.
    request.owner = this;
    request.callback = [this, done](int, Texture2D* texture) { showPicture(texture, done); };
    loadPicture(url, request, forceDownload);
}

void AvatarNode::showPicture(Texture2D* texture, const std::function<void(bool)>& done)
{
    const Size size = texture ? texture->getContentSize() : Size::ZERO;
    const float m = std::min(size.width, size.height);
    // A missing texture and one with a zero side both count as failure; the zero side would
    // otherwise be a divisor in the scale below.
    if (!texture || m <= 0) {
        state = AvatarState::Empty;
        if (done)
            done(false);
        return;
    }
    sprite->setTexture(texture);
    const float tw = size.width, th = size.height;
    // Cuts the centred square out of the picture. For 300 x 200, m is 200 and the cut starts at x
    // = 50; with a pictureSize of 100 the scale is then 0.5. The texture is set first because the
    // rectangle refers to it.
    sprite->setTextureRect(tw > th ? Rect((tw - th) / 2, 0, m, m) : Rect(0, (th - tw) / 2, m, m));
    sprite->setScale(pictureSize.width / m, pictureSize.height / m);
    state = AvatarState::Shown;
    if (done)
        done(true);
}

void AvatarNode::setSource(const AvatarSource& newSource)
{
    state = AvatarState::Empty;
    // Unlike creation from a URL, this accepts cached copies, so switching back to a known source
    // needs no new download.
    if (newSource.isUrl == 1)
        setUrl(newSource.url, false, nullptr);
    else
        showNumber(newSource.number);
}

// Keeps the pointer and reads through it at each event and each onEnter(), so the watched source
// must stay alive until null is passed here. Passing null removes all listeners tied to this node
// and leaves the current picture.
void AvatarNode::setDataSource(AvatarSource* watched)
{
    watchedSource = watched;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!watched) {
        dispatcher->removeEventListenersForTarget(this);
        return;
    }
    setSource(*watched);
    auto* listener = EventListenerCustom::create(TextTable::getText(text_event_avatar_source), [this](EventCustom*) {
        // The event carries no word on which source changed, so each node compares its own and
        // reloads only on a difference.
        if (watchedSource && *watchedSource != source) setSource(*watchedSource);
    });
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- fetching ---

std::string AvatarNode::cacheDirectory()
{
    return FileUtils::pathInside(FileUtils::getInstance()->getWritablePath(), TextTable::getText(text_image_cache_folder));
}

std::string AvatarNode::cacheFileName(const std::string& url)
{
    std::string name = url;
    for (char& c : name) {
        if (isUnsafeByte(static_cast<unsigned char>(c)))
            c = '_';
    }
    // Only the part after the last separator is tested, in lower case, while the name itself keeps
    // its case. A query string after the extension is part of that test, so such a name gets the
    // suffix added.
    const size_t dot = name.find_last_of(TextTable::getText(text_extension_separator));
    bool known = false;
    if (dot != std::string::npos) {
        std::string ext = name.substr(dot + 1);
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Walks the text ids by adding one, so the known extensions must keep consecutive ids.
        for (TextId t = text_image_extension_first; t <= text_image_extension_last && !known; t = t + 1)
            known = ext == TextTable::getText(t);
    }
    if (!known) name += TextTable::getText(text_avatar_suffix);
    // Keeps the end of the name, where the extension or suffix stands: of 250 characters the first
    // 50 are dropped.
    if (name.size() > kMaxFileName)
        name = name.substr(name.size() - kMaxFileName);
    return name;
}

// Requests that need no download are answered before this returns; the others wait in the map.
// Status 0 can still come with a null texture, so callbacks must test the texture too.
void AvatarNode::loadPicture(const std::string& url, const AvatarRequest& request, bool forceDownload)
{
    if (url.empty()) {
        if (request.callback)
            request.callback(-1, nullptr);
        return;
    }
    auto* files = FileUtils::getInstance();
    const std::string dir = cacheDirectory();
    if (dir.empty()) {
        logMessage(LogLevel::Error, "avatar: the cache folder text names no folder in the writable path");
        if (request.callback)
            request.callback(-1, nullptr);
        return;
    }
    if (!files->isDirectoryExist(dir))
        files->createDirectory(dir);
    // Folder and name are joined directly, so cacheDirectory() has to end with a separator. The
    // path also serves as the texture cache key.
    const std::string path = dir + cacheFileName(url);
    if (!forceDownload) {
        auto* textures = TextureCache::getInstance();
        if (Texture2D* cached = textures->getTextureForKey(path)) {
            if (request.callback)
                request.callback(0, cached);
            return;
        }
        if (files->isFileExist(path)) {
            Texture2D* loaded = textures->addImage(path);
            if (!loaded)
                files->removeFile(path);  // undecodable: the next request downloads it again
            if (request.callback)
                request.callback(0, loaded);
            return;
        }
    }
    // Registered and counted before the download starts, because startDownload() can fail at once
    // and finishRequest() then looks up both entries.
    g_avatarWaiters[url].push_back(request);
    ++g_avatarInFlight[url];
    startDownload(url, path);
}

void AvatarNode::startDownload(const std::string& url, const std::string& path)
{
    auto* request = new (std::nothrow) HttpRequest();
    if (!request) {
        finishRequest(-1, url, nullptr);
        return;
    }
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    // Captures only the URL and the path, no node, so a node may be destroyed while its download
    // runs.
    request->setResponseCallback([url, path](HttpClient*, HttpResponse* response) {
        // Only a complete 2xx answer is a picture; error pages are not cached.
        const long code = response ? response->getResponseCode() : 0;
        if (!response || !response->isSucceed() || code < 200 || code > 299) {
            finishRequest(-1, url, nullptr);
            return;
        }
        // Moves the body out instead of copying it; the response's data must not be read after
        // this.
        storeDownload(url, path, std::move(*response->getResponseData()));
    });
    HttpClient::getInstance()->sendImmediate(request);
    // Gives up the reference from new; the client must hold its own while the request runs.
    request->release();
}

void AvatarNode::storeDownload(const std::string& url, const std::string& path, std::vector<uint8_t> body)
{
    // Shared because the worker task and the completion step both outlive this call. The task sets
    // the flag, and the completion step reads it afterwards.
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(body));
    auto written = std::make_shared<bool>(false);
    // The worker writes a temporary file beside the target and renames it
    // over the target only when complete.
    auto task = [bytes, written, path] {
        *written = FileUtils::getInstance()->writeDataToFile(Data(std::move(*bytes)), path);
    };
    auto done = [written, url, path](void*) {
        if (!*written) {
            logMessage(LogLevel::Warning, "AvatarNode: could not write %s", path.c_str());
            finishRequest(-1, url, nullptr);
            return;
        }
        auto* textures = TextureCache::getInstance();
        // Without this the load below could return the picture that was cached under this path
        // before the file was replaced.
        textures->removeTextureForKey(path);  // an older download may be cached
        textures->addImageAsync(path, [url, path](Texture2D* texture) {
            if (!texture)
                FileUtils::getInstance()->removeFile(path);  // undecodable: fetch it again next time
            // Reports status 0 even for an undecodable file, so the waiting nodes are called with
            // null and showPicture() marks them Empty.
            finishRequest(0, url, texture);
        });
    };
    // A task that was not queued never reaches its completion step, so the download has to be
    // counted as ended here.
    if (!AsyncTaskPool::getInstance()->enqueue(AsyncTaskPool::TaskType::IO, done, nullptr, task))
        finishRequest(-1, url, nullptr);
}

// One success serves all waiters of the URL and clears its count. A failure only lowers the count:
// with two downloads running, the first failure leaves 1 and keeps the waiters, and a success of
// the second still serves both requests.
void AvatarNode::finishRequest(int status, const std::string& url, Texture2D* texture)
{
    if (status == 0) {
        std::vector<AvatarRequest> waiting;
        auto it = g_avatarWaiters.find(url);
        if (it != g_avatarWaiters.end())
            waiting = std::move(it->second);
        // Both entries go before any callback runs, so a callback that asks for this URL again
        // starts a fresh list and count instead of changing the one being walked.
        g_avatarWaiters.erase(url);
        g_avatarInFlight.erase(url);
        // A callback may destroy other waiting nodes, or ask for this URL again.
        g_delivering.push_back(&waiting);
        for (size_t i = 0; i < waiting.size(); ++i) {
            // A copy, because the callback may destroy its own node, whose destructor overwrites
            // this entry while the function is still running.
            const auto callback = waiting[i].callback;
            if (callback)
                callback(0, texture);
        }
        // Deliveries can nest when a callback leads to another one, and each removes the list it
        // pushed, so the last entry is this one.
        g_delivering.pop_back();
        return;
    }
    auto count = g_avatarInFlight.find(url);
    // An earlier success has already cleared the URL, so this late failure has nothing left to
    // end.
    if (count == g_avatarInFlight.end())
        return;
    if (--count->second > 0)
        return;  // other downloads of the URL are still running
    g_avatarInFlight.erase(count);
    g_avatarWaiters.erase(url);
}
