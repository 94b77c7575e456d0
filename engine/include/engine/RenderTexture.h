#pragma once
// RenderTexture: an offscreen target to draw nodes into, shown by its sprite.
//
//     rt->beginWithClear(1, 1, 1, 0);
//     rt->renderNode(node);            // or node->visit(renderer, Mat4::IDENTITY, 0)
//     rt->end();
//     Image* img = rt->newImage();     // the caller releases it
//
// Inside begin/end, node coordinates (0, 0) to (width, height) cover the
// target. Called outside a frame (from an update, a timer), the pass is drawn
// at end(), so the content can be read back right away; inside a frame it is
// drawn with the frame, in order. The Director's renderer does the drawing;
// with none, newImage gives an image of the clear colour.
//
// The node itself draws its sprite (the target's texture, flipped to show
// upright) at its position; anchor (0, 0). The target holds premultiplied
// colour (its sprite blends accordingly); newImage gives straight alpha.

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Image;
class Sprite;

class RenderTexture : public Node {
public:
    enum class Format { RGBA8888 };

    // null for a size that is not positive or too large.
    static RenderTexture* create(int width, int height, Format format = Format::RGBA8888);
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Visits `node` into the pass begun (nothing outside begin/end).
    void renderNode(Node* node);
    // Clears the target now (its own short pass).
    void clear(float r, float g, float b, float a);
    void setClearColor(const Color4F& c) { _clearColor = c; }
    const Color4F& getClearColor() const { return _clearColor; }

    Sprite* getSprite() const { return _sprite; }
    int getPixelsWide() const { return _target.width; }
    int getPixelsHigh() const { return _target.height; }
    RenderTarget* getRenderTarget() { return &_target; }

    // The content read back (top row first when flipImage); the caller owns it.
    Image* newImage(bool flipImage = true);
    // PNG into the writable path (a relative name) or the given full path.
    bool saveToFile(const std::string& fileName, bool isRGB = false);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    RenderTarget _target;
    Sprite* _sprite = nullptr;
    Color4F _clearColor{0, 0, 0, 0};
    bool _began = false;
    Renderer* _passRenderer = nullptr;
};

}  // namespace engine
