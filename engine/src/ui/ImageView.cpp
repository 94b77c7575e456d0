/*
 * Shows one image through an inner NineSliceSprite, which init adds at z -1 and onSizeChanged
 * keeps as large as the widget and centred in it.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create()
{
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& image, TextureResType type)
{
    ImageView* v = create();
    if (v) v->loadTexture(image, type);
    return v;
}

bool ImageView::init()
{
    if (!Widget::init()) return false;
    _renderer = NineSliceSprite::create();
    if (!_renderer) return false;
    addChild(_renderer, -1);
    return true;
}

void ImageView::loadTexture(const std::string& image, TextureResType type)
{
    _imageName = image;
    _imageType = type;
    _renderer->setImage(image, type);
    if (_ignoreSize)
        setAdaptedContentSize(_renderer->getOriginalSize());
    // Needed even when the size was not adapted, because the sprite must still be given the
    // widget's present size.
    onSizeChanged();
}

void ImageView::setScale9Enabled(bool enabled)
{
    _renderer->setScale9Enabled(enabled);
}

void ImageView::onSizeChanged()
{
    const Size& s = getContentSize();
    _renderer->setContentSize(s);
    _renderer->setPosition(s.width / 2, s.height / 2);
}

}  // namespace engine::ui
