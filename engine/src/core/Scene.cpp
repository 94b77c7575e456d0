/*
 * Sets up the scene and layer node types, which differ from a plain node mainly in having their
 * anchor at (0, 0) and a size taken from the director. That size is read once in init and is not
 * updated when the view changes later.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    // A scene takes the visible size, whereas layers take the design size through getWinSize.
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

namespace {
template <class... Args>
LayerColor* makeLayerColor(Args&&... args)
{
    return createWith<LayerColor>([&](LayerColor* p) { return p->initWithColor(std::forward<Args>(args)...); });
}
}  // namespace

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) { return makeLayerColor(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return makeLayerColor(color, width, height);
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    // The color is split: RGB becomes the node's color and alpha its opacity, so both cascade like
    // any other node's.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Has to follow Layer::init, which sets the window size.
    setContentSize(Size(width, height));
    return true;
}

}  // namespace engine
