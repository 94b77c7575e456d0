#pragma once
// ImageView: a widget that shows one image (file or sprite frame), stretched
// or nine-sliced to its content size (NineSliceSprite.h has the rules).
//
// - Content size follows the image until a size is set; after that a new
//   image is drawn at the set size.
// - Touch is off by default; turn it on to get taps.
// - The renderer (getVirtualRenderer) is a child at local z -1, centred and
//   sized like the widget, so children added to the view draw above it.

#include <string>

#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    // An image that does not load gives an empty view (logged), not null.
    static ImageView* create(const std::string& image, TextureResType type = TextureResType::LOCAL);

    bool init() override;
    void loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    const std::string& getImageName() const { return _imageName; }
    TextureResType getImageResType() const { return _imageType; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _renderer->isScale9Enabled(); }
    void setCapInsets(const Rect& insets) { _renderer->setCapInsets(insets); }
    const Rect& getCapInsets() const { return _renderer->getCapInsets(); }

    NineSliceSprite* getVirtualRenderer() const { return _renderer; }
    // The image's own size (zero without one).
    Size getVirtualRendererSize() const { return _renderer->getOriginalSize(); }

protected:
    void onSizeChanged() override;

    NineSliceSprite* _renderer = nullptr;
    std::string _imageName;
    TextureResType _imageType = TextureResType::LOCAL;
};

}  // namespace engine::ui
