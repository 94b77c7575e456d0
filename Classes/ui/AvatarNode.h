#pragma once
// AvatarNode: a player picture. Either a built-in picture, chosen by number
// from the sprite-frame cache (frame name: text 7 with the number; text 8 when
// that frame does not exist), or a picture fetched from a URL, cropped to its
// centred square and scaled to the size of the built-in ones.
//
// Fetched pictures stay as files in a cache folder (text 9 under the writable
// path) and in the texture cache, so a URL is downloaded once. Every node
// that asks for a URL while it downloads waits in g_avatarWaiters, and the
// first successful answer serves them all. Each forced or uncached request
// sends its own download (g_avatarInFlight counts them per URL); a failed
// download only counts down, and the last one to fail drops the waiters
// silently (their nodes keep the placeholder, text 6, in state Loading).
//
// Downloads: only a 2xx answer counts. The body is written on the task
// pool's IO worker to a temporary file beside the cache file and renamed
// over it only once complete, so a cut-short write never leaves a broken
// picture behind and a reader never sees a half-written file; a failed write
// finishes the download as failed. The file is then decoded asynchronously
// into the texture cache. A cache file that does not decode is deleted, so
// the next request downloads it again instead of failing for good.
//
// A node can follow a shared AvatarSource record (setDataSource): it
// re-checks it whenever the custom event of text 5 is dispatched and when
// it enters the running scene.
//
// The built-in frames must be in the sprite-frame cache (at least the
// fallback frame, text 8); without them creation fails (null, logged).
// Everything runs on the engine thread; the network, the file write and the
// decode run elsewhere and report back there.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Sprite;
class SpriteFrame;
class Texture2D;
}  // namespace engine

// What a node shows: a built-in picture number, or a URL.
struct AvatarSource {
    AvatarSource() = default;
    // A text that begins with a decimal digit is the built-in picture of its
    // leading digits; any other text is a URL.
    explicit AvatarSource(const std::string& text);
    AvatarSource(int32_t isUrlFlag, int32_t pictureNumber, std::string address)
        : isUrl(isUrlFlag), number(pictureNumber), url(std::move(address))
    {
    }
    // Same kind, and the same number (built-in) or the same URL bytes.
    bool operator==(const AvatarSource& other) const;
    bool operator!=(const AvatarSource& other) const { return !(*this == other); }

    int32_t isUrl = 0;   // 1: from url; 0: built-in picture `number`
    int32_t number = 0;
    std::string url;     // the text the record was made from
};

class AvatarNode;

// One node waiting for a URL. Status 0 comes with a texture (null when the
// file did not decode), -1 with none.
struct AvatarRequest {
    AvatarNode* owner = nullptr;
    std::function<void(int status, engine::Texture2D* texture)> callback;
};

enum class AvatarState : int {
    Empty = 0,    // nothing shown from a source, or the last fetch failed
    Loading = 1,  // a URL picture is on its way; the placeholder shows
    Shown = 2,
};

// URL -> the requests waiting for it, in the order of asking.
extern std::map<std::string, std::vector<AvatarRequest>> g_avatarWaiters;
// URL -> downloads started and not yet finished.
extern std::map<std::string, int> g_avatarInFlight;

class AvatarNode : public engine::Node {
public:
    static AvatarNode* create(int number);
    // Built-in picture 1.
    static AvatarNode* create();
    // Always downloads, even when the picture is cached.
    static AvatarNode* create(const std::string& url);
    // A new node in the place of a layout placeholder: its position, anchor
    // and parent, 86 pixels wide times the placeholder's x scale.
    static AvatarNode* createReplacing(engine::Node* placeholder);

    ~AvatarNode() override;
    bool init() override;
    void onEnter() override;

    static engine::SpriteFrame* pictureFrame(int number);
    void showNumber(int number);
    // done(true) when a picture arrived; called inside the call on a cache hit.
    void setUrl(const std::string& url, bool forceDownload, std::function<void(bool)> done);
    void setSource(const AvatarSource& newSource);
    // Follows *watched (not owned), or with null stops following and removes
    // every event listener of the node.
    void setDataSource(AvatarSource* watched);

    static void loadPicture(const std::string& url, const AvatarRequest& request, bool forceDownload);
    static void finishRequest(int status, const std::string& url, engine::Texture2D* texture);
    // The URL made safe as a file name: control, high and path-special bytes
    // become '_', an image extension is appended unless one is there, and
    // only the last 200 characters are kept.
    static std::string cacheFileName(const std::string& url);
    // The cache folder, ending with '/'; "" when its text names no folder
    // inside the writable path (a picture then fails at once).
    static std::string cacheDirectory();

    engine::Sprite* sprite = nullptr;
    engine::Size pictureSize;
    AvatarSource source;
    AvatarSource* watchedSource = nullptr;
    AvatarState state = AvatarState::Shown;

private:
    void showPicture(engine::Texture2D* texture, const std::function<void(bool)>& done);
    static void startDownload(const std::string& url, const std::string& path);
    static void storeDownload(const std::string& url, const std::string& path, std::vector<uint8_t> body);
};
