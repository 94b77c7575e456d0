#pragma once
// LoadingBar: a widget that shows `percent` (0..100) of its image across its
// width, growing from the left (Direction::LEFT) or from the right.
//
// - The image (file or sprite frame) fills the content size; the shown part
//   is cut from it: percent 50 from the left shows the left half of the
//   image in the left half of the bar. With scale9 on, the whole image is
//   nine-sliced into the shown part instead (its caps stay whole).
// - setPercent clamps into [0, 100]; getPercent returns the clamped value.
// - Content size follows the image until a size is set. Touch is off.

#include <string>

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, TextureResType type = TextureResType::LOCAL,
                              float percent = 0);
    LoadingBar();
    ~LoadingBar() override;
    bool init() override;

    void loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    // The loaded image as a sprite (not drawn itself), null without one.
    Sprite* getVirtualRenderer() const { return _sprite; }

    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction)
    {
        _direction = direction;
        requestRedraw();
    }
    Direction getDirection() const { return _direction; }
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

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    RefPtr<Sprite> _sprite;
    float _percent = 0;
    Direction _direction = Direction::LEFT;
    bool _scale9 = false;
    Rect _capInsets;
    struct Geometry;
    Geometry* _geometry = nullptr;
};

}  // namespace engine::ui
