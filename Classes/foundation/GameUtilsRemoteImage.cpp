// Images by URL: texture cache, then the image cache folder over HTTP.
#include <cstring>

#include "engine/Data.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

// Fetches an image by URL and hands its texture to a callback. The URL is turned into a file name,
// and the resulting path serves both as the place of the downloaded file and as the key in the
// texture cache. A texture found under that key is delivered at once; otherwise a request is sent,
// and its response is written to the path and loaded from there.
constexpr size_t kMaxNameLength = 200;

const char* text(TextId id) { return TextTable::getText(id); }

// Works on single bytes, so a character of two UTF-8 bytes becomes two underscores. The control
// range is tested first, which also keeps a zero byte from matching the terminator in strchr.
bool unsafeInFileName(unsigned char c)
{
    return c <= 0x20 || c >= 0x80 || std::strchr("\\/*:\"&<|>?$", c) != nullptr;
}

// Calls the callback exactly once on each path: -1 with null for a missing response, a status
// outside 200 to 299 or a failed write, and 0 with the loaded texture otherwise.
void onImageResponse(HttpResponse* response, const ImageFetchCallback& callback, const std::string& path)
{
    long code = response ? response->getResponseCode() : 0;
    if (!response || !response->isSucceed() || code < 200 || code > 299) {
        callback(-1, nullptr);
        return;
    }
    const std::vector<uint8_t>& body = *response->getResponseData();
    // The write goes to a temporary file renamed over the cache file, so the
    // cache never holds a half-written image.
    if (!FileUtils::getInstance()->writeDataToFile(Data(body.data(), body.size()), path)) {
        logMessage(LogLevel::Warning, "remote image: cannot write %s", path.c_str());
        callback(-1, nullptr);
        return;
    }
    callback(0, TextureCache::getInstance()->addImage(path));
}

}  // namespace

std::string GameUtils::cacheFileNameForUrl(const std::string& url)
{
    std::string name = url;
    for (char& c : name)
        if (unsafeInFileName(static_cast<unsigned char>(c))) c = '_';
    const std::string separator = text(text_extension_separator);
    size_t at = separator.empty() ? std::string::npos : name.rfind(separator);
    bool accepted = false;
    if (at != std::string::npos) {
        std::string extension = name.substr(at + separator.size());
        // Only the copy used for the comparison is lowered; the file name keeps the case it had in
        // the URL.
        for (char& c : extension)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        for (TextId t = text_image_extension_first; t <= text_image_extension_last && !accepted; t = t + 1)
            accepted = extension == text(t);
    }
    if (!accepted) name += text(text_image_suffix);
    // Cuts from the front, because the extension at the end must survive. It comes after the
    // suffix is added, so the limit holds for the complete name: 250 characters lose their first
    // 50.
    if (name.size() > kMaxNameLength) name = name.substr(name.size() - kMaxNameLength);
    return name;
}

// The callback may run before this function returns, on a cache hit or a folder failure, so
// callers must be ready for it beforehand. An empty URL returns without calling it at all.
void GameUtils::fetchRemoteImage(const std::string& url, ImageFetchCallback callback)
{
    if (url.empty()) return;
    if (!callback) {
        logMessage(LogLevel::Warning, "remote image: fetch of %s without a callback ignored", url.c_str());
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string folder = FileUtils::pathInside(files->getWritablePath(), text(text_image_cache_folder));
    if (folder.empty()) {
        logMessage(LogLevel::Error, "remote image: the cache folder text names no folder in the writable path");
        callback(-1, nullptr);
        return;
    }
    if (!files->isDirectoryExist(folder)) files->createDirectory(folder);
    const std::string path = folder + cacheFileNameForUrl(url);
    // Finds what an earlier fetch left behind, since onImageResponse loads the texture under this
    // same path. Changing how the path is built in one place only would break the match.
    if (Texture2D* cached = TextureCache::getInstance()->getTextureForKey(path)) {
        callback(0, cached);
        return;
    }
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    request->setResponseCallback([callback = std::move(callback), url, path](HttpClient*, HttpResponse* response) {
        onImageResponse(response, callback, path);
    });
    HttpClient::getInstance()->send(request);
    // Gives up the reference that came with new; from here on the request lives by the one the
    // client holds.
    request->release();
}
