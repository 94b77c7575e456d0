/*
 * Draws nodes into a texture and shows that texture through an inner sprite. begin() or
 * beginWithClear() opens a pass on the director's renderer, renderNode() visits nodes into it and
 * end() closes it. Outside a frame the renderer runs the pass at end(); inside one it waits in the
 * queue with the other commands. _began and _passRenderer tie the calls together, and draw() shows
 * nothing while a pass is open.
 */
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, Format)
{
    return createWith<RenderTexture>([&](RenderTexture* rt) { return rt->initWithSize(width, height); });
}

// Either pointer can still be null when initWithSize() gave up early.
RenderTexture::~RenderTexture()
{
    if (_sprite) _sprite->release();
    if (_target.texture) _target.texture->release();
}

bool RenderTexture::initWithSize(int width, int height)
{
    // Sizes from 1 to 8192 pass; 0 or 8193 fails before anything is allocated.
    if (!Node::init() || width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
    // _target holds this reference from here on, so the failure returns below leave the release to
    // the destructor.
    _target.texture = new Texture2D();
    if (!_target.texture->initAsRenderTarget(width, height)) return false;
    // What is drawn into it is composed over its content: premultiplied.
    _target.texture->setPremultipliedAlpha(true);
    _target.width = width;
    _target.height = height;
    _sprite = Sprite::createWithTexture(_target.texture);
    if (!_sprite) return false;
    // The sprite is not added as a child; this reference keeps it alive and draw() visits it by
    // hand.
    _sprite->retain();
    _sprite->setFlippedY(true);  // GL rows go up
    _sprite->setAnchorPoint(Vec2::ZERO);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::begin()
{
    // Passes are not counted: after two begin() calls the first end() closes the pass.
    if (_began) return;
    // Remembered so that renderNode() and end() use the renderer the pass was opened on.
    _passRenderer = Director::getInstance()->getRenderer();
    if (!_passRenderer) return;
    _began = true;
    _passRenderer->beginTarget(&_target, _globalZOrder, false, _clearColor);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    if (_began) return;
    // Stored before the renderer is looked up, because newImage() fills its image with this colour
    // when there is no renderer.
    _clearColor = Color4F(r, g, b, a);
    _passRenderer = Director::getInstance()->getRenderer();
    if (!_passRenderer) return;
    _began = true;
    _passRenderer->beginTarget(&_target, _globalZOrder, true, _clearColor);
}

void RenderTexture::end()
{
    if (!_began) return;
    _began = false;
    _passRenderer->endTarget();
    // A pass inside a frame shows in that frame; one outside it changed
    // what the next frame shows.
    if (!_passRenderer->isInFrame()) Director::getInstance()->requestRedraw();
    _passRenderer = nullptr;
}

void RenderTexture::renderNode(Node* node)
{
    // The identity parent transform places the node relative to the target's origin, whatever this
    // node's own position is.
    if (_began && node) node->visit(_passRenderer, Mat4::IDENTITY, 0);
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

// The caller owns the image and must release it, as saveToFile() does. It can be null when the
// renderer cannot supply one.
Image* RenderTexture::newImage(bool flipImage)
{
    if (Renderer* r = Director::getInstance()->getRenderer()) return r->newImageFromTarget(&_target, flipImage);
    auto to8 = [](float v) { return static_cast<uint8_t>(clampf(v, 0.f, 1.f) * 255.f + 0.5f); };
    std::vector<uint8_t> px(static_cast<size_t>(_target.width) * static_cast<size_t>(_target.height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = to8(_clearColor.r);
        px[i + 1] = to8(_clearColor.g);
        px[i + 2] = to8(_clearColor.b);
        px[i + 3] = to8(_clearColor.a);
    }
    auto* img = new Image();
    img->initWithRawData(px.data(), px.size(), _target.width, _target.height);
    return img;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGB)
{
    Image* img = newImage(true);
    if (!img) return false;
    // A relative name lands under the writable path; an absolute one is used as given.
    std::string path =
        FileUtils::isAbsolutePath(fileName) ? fileName : FileUtils::getInstance()->getWritablePath() + fileName;
    bool ok = img->saveToFile(path, isRGB);
    img->release();
    return ok;
}

void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (_began) return;  // never sample the target while drawing into it
    // Not being a child, the sprite inherits nothing, so opacity and colour are handed over at
    // each draw.
    _sprite->setOpacity(getDisplayedOpacity());
    _sprite->setColor(getDisplayedColor());
    _sprite->visit(renderer, transform, flags);
}

}  // namespace engine
