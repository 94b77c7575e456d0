#pragma once
// NineSliceSprite: an image drawn into the node's content size, either
// stretched or as a nine-slice. The renderer node of image views, buttons,
// layout backgrounds.
//
// - The image comes from a file or a sprite frame (TextureResType). The node
//   keeps a Sprite of that image, reachable with getSprite() (null while no
//   image is loaded), for its frame, texture and blend; the sprite itself is
//   not drawn and is not a child. Loading a name that does not load leaves
//   the node empty (logged); an empty name just empties it.
// - Content size: set to the image's size when an image is loaded; change it
//   to stretch. Anchor (0.5, 0.5).
// - Nine-slice (setScale9Enabled): cap insets are the centre rectangle in
//   image pixels (x from the left edge, y down from the top edge, width,
//   height); a zero rect means the middle thirds. The four corners keep their
//   pixel size, the edges stretch along one direction and the centre both
//   ways. When the content is smaller than the two caps of a direction, the
//   caps shrink in proportion. A trimmed frame is sliced as its stored
//   region.
// - Without nine-slice the whole original image is stretched to the content
//   size (a trimmed frame's region at its place inside it).
// - Colour: the displayed colour and opacity tint the image; cascading of
//   both is on, so decorations added as children follow the node.
// - State GRAY draws through the grayscale program (a button's disabled look
//   when it has no disabled image).

#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace engine::ui {

class NineSliceSprite : public Node {
public:
    enum class State { NORMAL, GRAY };

    static NineSliceSprite* create();
    // null when the image does not load.
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame);

    NineSliceSprite();
    ~NineSliceSprite() override;
    bool init() override;

    // False (and empty) when the image does not load; an empty name empties.
    bool setImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool setSpriteFrame(SpriteFrame* frame);
    void clearImage();
    bool hasImage() const { return _sprite != nullptr; }
    Sprite* getSprite() const { return _sprite; }
    // The name of the sprite frame shown when setImage took it from the
    // sprite-frame cache; empty for a file, a frame given directly or none.
    const std::string& getFrameName() const { return _frameName; }
    // The loaded image's (untrimmed) size; zero when empty.
    Size getOriginalSize() const;
    // Back to the image's own size.
    void resetToOriginalSize();

    void setScale9Enabled(bool enabled)
    {
        _scale9 = enabled;
        requestRedraw();
    }
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& insets)
    {
        _capInsets = insets;
        requestRedraw();
    }
    const Rect& getCapInsets() const { return _capInsets; }

    void setState(State state);
    State getState() const { return _state; }

    void setBlendFunc(const BlendFunc& blend);
    BlendFunc getBlendFunc() const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void adopt(Sprite* sprite);

    RefPtr<Sprite> _sprite;
    std::string _frameName;
    bool _scale9 = false;
    Rect _capInsets;
    State _state = State::NORMAL;
    bool _blendSet = false;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    struct Geometry;
    Geometry* _geometry = nullptr;
};

}  // namespace engine::ui
