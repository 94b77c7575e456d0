/*
 * Loads JSON sprite sheets and keeps their frames by name. The addSpriteFramesWithFile overloads
 * differ in where the texture comes from and meet in loadSheet, which finds the texture, builds a
 * SpriteFrame per valid entry and records the names under the sheet's full path. That record makes
 * a second load a no-op and tells removeSpriteFramesFromFile what to take out.
 */
#include "engine/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include "base/JsonParse.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

bool readNumbers(const rapidjson::Value& obj, const char* key, float* out, size_t n)
{
    auto it = obj.FindMember(key);
    // The length must match exactly. When a later element is not a number, out has already been
    // partly written.
    if (it == obj.MemberEnd() || !it->value.IsArray() || it->value.Size() != n) return false;
    for (rapidjson::SizeType i = 0; i < n; ++i) {
        if (!it->value[i].IsNumber()) return false;
        out[i] = it->value[i].GetFloat();
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    // Keeps the slash, so a file name can be appended directly: 'ui/a.json' gives 'ui/', and
    // 'a.json' gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static auto* cache = new SpriteFrameCache();
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile)
{
    return loadSheet(sheetFile, nullptr, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile, Texture2D* texture)
{
    // Refused here because loadSheet takes a null texture as a request to find one itself.
    if (!texture) return false;
    return loadSheet(sheetFile, texture, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile, const std::string& textureFile)
{
    return loadSheet(sheetFile, nullptr, textureFile);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetFile) const
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(sheetFile);
    return !full.empty() && _sheets.count(full);
}

bool SpriteFrameCache::loadSheet(const std::string& sheetFile, Texture2D* texture, const std::string& textureFile)
{
    auto* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(sheetFile);
    if (full.empty()) {
        logMessage(LogLevel::Warning, "sprite sheet: '%s' not found", sheetFile.c_str());
        return false;
    }
    // A loaded sheet is left as it is, even if the caller now names another texture.
    if (_sheets.count(full)) return true;
    std::string text = fu->getStringFromFile(full);
    rapidjson::Document doc;
    std::string error;
    if (!json::parse(doc, text, &error)) {
        logMessage(LogLevel::Warning, "sprite sheet: '%s' is not JSON: %s", sheetFile.c_str(), error.c_str());
        return false;
    }
    if (!doc.IsObject() || !doc.HasMember("frames") || !doc["frames"].IsObject()) {
        logMessage(LogLevel::Warning, "sprite sheet: '%s' is not a sheet", sheetFile.c_str());
        return false;
    }
    if (!texture) {
        std::string file = textureFile;
        if (file.empty()) {
            auto it = doc.FindMember("texture");
            if (it == doc.MemberEnd() || !it->value.IsString()) {
                logMessage(LogLevel::Warning, "sprite sheet: '%s' names no texture", sheetFile.c_str());
                return false;
            }
            file = it->value.GetString();
            std::string beside = folderOf(full) + file;
            // A file next to the sheet is preferred: 'ui/a.json' naming 'a.png' tries 'ui/a.png'
            // first. Otherwise the name goes to the texture cache unchanged. A texture file given
            // by the caller skips this step.
            if (!FileUtils::isAbsolutePath(file) && fu->isFileExist(beside)) file = beside;
        }
        texture = TextureCache::getInstance()->addImage(file);
        if (!texture) {
            logMessage(LogLevel::Warning, "sprite sheet: texture '%s' of '%s' does not load", file.c_str(),
                       sheetFile.c_str());
            return false;
        }
    }
    std::vector<std::string> names;
    for (auto& m : doc["frames"].GetObject()) {
        std::string name = m.name.GetString();
        const auto& f = m.value;
        float r[4], off[2] = {0, 0}, src[2];
        // 'frame' is x, y, width and height. A bad or empty entry is skipped and the rest of the
        // sheet still loads.
        if (!f.IsObject() || !readNumbers(f, "frame", r, 4) || r[2] <= 0 || r[3] <= 0) {
            logMessage(LogLevel::Warning, "sprite sheet: frame '%s' of '%s' skipped", name.c_str(), sheetFile.c_str());
            continue;
        }
        bool rotated = f.HasMember("rotated") && f["rotated"].IsBool() && f["rotated"].GetBool();
        if (f.HasMember("offset")) readNumbers(f, "offset", off, 2);
        if (!f.HasMember("sourceSize") || !readNumbers(f, "sourceSize", src, 2)) {
            // Without a usable source size the frame counts as untrimmed. Both values are set
            // again because a failed read may have filled the first.
            src[0] = r[2];
            src[1] = r[3];
        }
        auto* frame = new SpriteFrame();
        frame->initWithTexture(texture, Rect(r[0], r[1], r[2], r[3]), rotated, Vec2(off[0], off[1]),
                               Size(src[0], src[1]));
        addSpriteFrame(frame, name);
        // Gives up the reference from new, leaving the frame to the cache.
        frame->release();
        names.push_back(name);
    }
    // Recorded last, so a sheet that failed above can be tried again.
    _sheets[full] = std::move(names);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(sheetFile);
    auto it = _sheets.find(full);
    if (it == _sheets.end()) return;
    // Goes by name alone: a frame that another sheet or addSpriteFrame stored under the same name
    // is removed too.
    for (const auto& name : it->second) removeSpriteFrameByName(name);
    _sheets.erase(it);
}

// Frames added directly are listed under no sheet, so removing a sheet leaves them unless a name
// coincides.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) { _frames.insert(name, frame); }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const { return _frames.find(name); }

// The sheet's record stays, so loading it again will not bring the frame back until the sheet
// itself is removed.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames()
{
    // Cleared together with the frames; otherwise loadSheet would take the sheets for loaded and
    // add nothing.
    _sheets.clear();
    _frames.clear();
}

}  // namespace engine
