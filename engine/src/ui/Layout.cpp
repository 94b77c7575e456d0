/*
 * Puts an optional colour or gradient and an optional image behind a widget's children, and can
 * clip those children to its rectangle. Both backgrounds are child nodes made when first wanted,
 * while their settings live in the layout, so setters work in any order. The colour setters all go
 * through setBackGroundColorType, which copies the stored settings into the node. onSizeChanged
 * fits both backgrounds to the layout, and visit wraps the normal drawing in stencil steps when
 * clipping is on.
 */
#include "engine/ui/Layout.h"

#include <climits>

#include "renderer/DrawUtil.h"

namespace engine::ui {

namespace {
// The two lowest z orders there are: the colour lies under the image, and both lie under children
// with any higher z.
constexpr int kColorZ = INT_MIN;
constexpr int kImageZ = INT_MIN + 1;
}  // namespace

// The colour (or gradient) behind the children.
class Layout::Background : public Node {
public:
    static Background* create() { return createAutoreleased<Background>(); }
    Color3B top = Color3B::WHITE, bottom = Color3B::WHITE;
    uint8_t alpha = 255;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t) override
    {
        const Size& s = getContentSize();
        if (!renderer || s.width <= 0 || s.height <= 0) return;
        Color3B tint = getDisplayedColor();
        // The product is worked out in int before the division, so it cannot overflow a byte:
        // alpha 128 at opacity 128 gives 16384 / 255 = 64.
        auto a = static_cast<uint8_t>(alpha * getDisplayedOpacity() / 255);
        auto mix = [&](const Color3B& c) {
            return Color4B(static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
                           static_cast<uint8_t>(c.b * tint.b / 255), a);
        };
        Color4B t = mix(top), b = mix(bottom);
        // Corners run bottom left, bottom right, top left, top right. Each pair shares a colour,
        // which makes the gradient vertical; a solid colour is the case where both are equal.
        Vertex v[4] = {{0, 0, 0, b, 0, 1}, {s.width, 0, 0, b, 1, 1}, {0, s.height, 0, t, 0, 0},
                       {s.width, s.height, 0, t, 1, 0}};
        drawutil::addQuad(renderer, {.node = this, .transform = transform, .color = t}, v, _globalZOrder);
    }
};

Layout* Layout::create()
{
    return createAutoreleased<Layout>();
}

bool Layout::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setBackGroundImage(const std::string& image, TextureResType type)
{
    if (image.empty()) {
        removeBackGroundImage();
        return;
    }
    if (!_bgImage) {
        _bgImage = NineSliceSprite::create();
        if (!_bgImage) return;
        // Settings made before the image existed were only stored, so a new image has to receive
        // them here.
        _bgImage->setScale9Enabled(_bgScale9);
        _bgImage->setCapInsets(_bgInsets);
        Node::addChild(_bgImage, kImageZ);  // the layout's own child, even in a scroll view
    }
    _bgImage->setImage(image, type);
    // The image sets the layout's size only while that is still zero; a size given earlier is
    // kept.
    if (_ignoreSize && _bgImage->hasImage() && getContentSize() == Size::ZERO)
        setAdaptedContentSize(_bgImage->getOriginalSize());
    onSizeChanged();
}

void Layout::removeBackGroundImage()
{
    if (!_bgImage) return;
    _bgImage->removeFromParent();
    // Cleared together with the removal so that the setters and onSizeChanged no longer reach the
    // node, and the next image makes a new one.
    _bgImage = nullptr;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    _bgScale9 = enabled;
    if (_bgImage) _bgImage->setScale9Enabled(enabled);
}

void Layout::setBackGroundImageCapInsets(const Rect& insets)
{
    _bgInsets = insets;
    if (_bgImage) _bgImage->setCapInsets(insets);
}

void Layout::setBackGroundColorType(BackGroundColorType type)
{
    _colorType = type;
    if (type == BackGroundColorType::NONE) {
        if (_bgLayer) {
            _bgLayer->removeFromParent();
            _bgLayer = nullptr;
        }
        return;
    }
    if (!_bgLayer) {
        _bgLayer = Background::create();
        if (!_bgLayer) return;
        Node::addChild(_bgLayer, kColorZ);
    }
    // SOLID uses one colour at both ends. The solid and gradient colours are stored apart, so
    // switching the type back and forth loses neither.
    _bgLayer->top = type == BackGroundColorType::SOLID ? _bgColor : _gradientStart;
    _bgLayer->bottom = type == BackGroundColorType::SOLID ? _bgColor : _gradientEnd;
    _bgLayer->alpha = _bgOpacity;
    _bgLayer->requestRedraw();
    onSizeChanged();
}

void Layout::setBackGroundColor(const Color3B& color)
{
    _bgColor = color;
    // Passing the current type again refreshes the node; with type NONE the colour is just
    // remembered.
    setBackGroundColorType(_colorType);
}

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end)
{
    _gradientStart = start;
    _gradientEnd = end;
    setBackGroundColorType(_colorType);
}

void Layout::setBackGroundColorOpacity(uint8_t opacity)
{
    _bgOpacity = opacity;
    setBackGroundColorType(_colorType);
}

void Layout::onSizeChanged()
{
    const Size& s = getContentSize();
    if (_bgLayer) _bgLayer->setContentSize(s);
    if (_bgImage) {
        _bgImage->setContentSize(s);
        _bgImage->setPosition(s.width / 2, s.height / 2);
    }
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    if (!_clipping || !renderer) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The clip quad uses the node's full transform, so the clipped area turns and scales with the
    // layout.
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    const Size& s = getContentSize();
    renderer->pushGroup(_globalZOrder);
    // The order matters: the quad between Begin and Apply marks the area, what is visited between
    // Apply and End is limited to it, and the group keeps these commands together.
    renderer->addStencilStep(StencilStep::Begin, _globalZOrder);
    Vertex v[4] = {{0, 0, 0, Color4B::WHITE, 0, 1}, {s.width, 0, 0, Color4B::WHITE, 1, 1},
                   {0, s.height, 0, Color4B::WHITE, 0, 0}, {s.width, s.height, 0, Color4B::WHITE, 1, 0}};
    drawutil::addQuad(renderer, {.node = this, .transform = transform, .color = Color4B::WHITE}, v, _globalZOrder);
    renderer->addStencilStep(StencilStep::Apply, _globalZOrder);
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer->addStencilStep(StencilStep::End, _globalZOrder);
    renderer->popGroup();
}

}  // namespace engine::ui
