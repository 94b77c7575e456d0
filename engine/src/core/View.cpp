#include "engine/View.h"

#include <algorithm>
#include <mutex>

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

namespace {
std::mutex g_attrsMutex;
GLContextAttrs g_attrs;
}  // namespace

void View::setGLContextAttrs(const GLContextAttrs& attrs)
{
    std::lock_guard<std::mutex> lock(g_attrsMutex);
    g_attrs = attrs;
}

GLContextAttrs View::getGLContextAttrs()
{
    std::lock_guard<std::mutex> lock(g_attrsMutex);
    return g_attrs;
}

View* View::create(const std::string& name, const Rect& rect, float frameZoom)
{
    return createAutoreleased<View>(name, rect, frameZoom);
}

bool View::init(const std::string& name, const Rect& rect, float frameZoom)
{
    if (!(rect.size.width > 0 && rect.size.height > 0)) {
        logMessage(LogLevel::Error, "View: frame size %gx%g refused", rect.size.width, rect.size.height);
        return false;
    }
    _name = name;
    _frameZoom = frameZoom > 0 ? frameZoom : 1.0f;
    _frameSize = rect.size;
    _requestedDesignSize = rect.size;
    updateDesignResolution();
    return true;
}

void View::setFrameSize(float width, float height)
{
    if (!(width > 0 && height > 0)) {
        logMessage(LogLevel::Error, "View: frame size %gx%g refused", width, height);
        return;
    }
    _frameSize = Size(width, height);
    updateDesignResolution();
}

void View::setFrameZoom(float zoom)
{
    if (zoom > 0) _frameZoom = zoom;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (!(width > 0 && height > 0)) {
        logMessage(LogLevel::Error, "View: design size %gx%g refused", width, height);
        return;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    updateDesignResolution();
}

void View::updateDesignResolution()
{
    const Size& frame = _frameSize;
    const Size& want = _requestedDesignSize;
    const float sx = frame.width / want.width;
    const float sy = frame.height / want.height;
    _designSize = want;
    switch (_policy) {
    case ResolutionPolicy::EXACT_FIT:
        _scaleX = sx;
        _scaleY = sy;
        break;
    case ResolutionPolicy::NO_BORDER:
        _scaleX = _scaleY = std::max(sx, sy);
        break;
    case ResolutionPolicy::SHOW_ALL:
        _scaleX = _scaleY = std::min(sx, sy);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        _scaleX = _scaleY = sy;
        _designSize = Size(frame.width / sy, want.height);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        _scaleX = _scaleY = sx;
        _designSize = Size(want.width, frame.height / sx);
        break;
    }
    const float w = _designSize.width * _scaleX;
    const float h = _designSize.height * _scaleY;
    _viewport = Rect((frame.width - w) / 2, (frame.height - h) / 2, w, h);
    if (Director::getInstance()->getView() == this) Director::getInstance()->requestRedraw();
}

Size View::getVisibleSize() const
{
    if (_policy == ResolutionPolicy::NO_BORDER) return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 View::getVisibleOrigin() const
{
    if (_policy == ResolutionPolicy::NO_BORDER) {
        const Size v = getVisibleSize();
        return Vec2((_designSize.width - v.width) / 2, (_designSize.height - v.height) / 2);
    }
    return Vec2(0, 0);
}

Vec2 View::convertFrameToDesign(const Vec2& p) const
{
    return Vec2((p.x - _viewport.origin.x) / _scaleX, (_frameSize.height - p.y - _viewport.origin.y) / _scaleY);
}

Vec2 View::convertDesignToFrame(const Vec2& p) const
{
    return Vec2(p.x * _scaleX + _viewport.origin.x, _frameSize.height - (p.y * _scaleY + _viewport.origin.y));
}

}  // namespace engine
