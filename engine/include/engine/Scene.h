#pragma once
// Scene, Layer and LayerColor: plain nodes with a few defaults.
//
// - Scene: the root the Director runs. Anchor (0, 0), content size = the
//   visible size when it is created.
// - Layer: a full-screen node: anchor (0, 0), content size = the design
//   (window) size.
// - LayerColor: a Layer filled with one colour; `setColor` / `setOpacity`
//   give its colour and alpha, placed by its lower left corner.

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    // Full design size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend)
    {
        _blendFunc = blend;
        requestRedraw();
    }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
