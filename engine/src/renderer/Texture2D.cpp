/*
 * Keeps a texture's pixels in main memory beside a handle to its device copy. The pixel inits
 * check their input and end in adoptPixels, which deletes the old device texture and starts from a
 * blank handle. Later edits go through updatePixels, which widens a range of dirty rows. A texture
 * with a source file can drop its pixels in releasePixels and read them again when an edit needs
 * them.
 */
#include "engine/Texture2D.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "renderer/GLDevice.h"

namespace engine {

namespace {

// RGB images get an opaque alpha.
std::vector<uint8_t> rgbaPixels(const Image& image)
{
    const uint8_t* src = image.getData();
    const size_t n = static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight());
    if (image.getFormat() == Image::Format::RGBA8888) return std::vector<uint8_t>(src, src + n * 4);
    std::vector<uint8_t> rgba(n * 4);
    for (size_t i = 0; i < n; ++i) {
        // Three bytes in, four out: pixel 1 is read from src[3..5] and written to rgba[4..7]. Any
        // format but RGBA8888 takes this path, so it must hold three bytes per pixel.
        rgba[i * 4] = src[i * 3];
        rgba[i * 4 + 1] = src[i * 3 + 1];
        rgba[i * 4 + 2] = src[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D()
{
    gldevice::deleteTexture(_device.name, _device.generation);
}

bool Texture2D::initWithImage(const Image* image)
{
    if (!image || image->isEmpty()) return false;
    return adoptPixels(rgbaPixels(*image), image->getWidth(), image->getHeight(), PixelFormat::RGBA8888);
}

bool Texture2D::initWithRGBA(const uint8_t* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0) return false;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return adoptPixels(std::vector<uint8_t>(pixels, pixels + bytes), width, height, PixelFormat::RGBA8888);
}

bool Texture2D::initWithGreyAlpha(const uint8_t* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0) return false;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 2;
    return adoptPixels(std::vector<uint8_t>(pixels, pixels + bytes), width, height, PixelFormat::GreyAlpha88);
}

bool Texture2D::adoptPixels(std::vector<uint8_t> pixels, int width, int height, PixelFormat format)
{
    // Read before _width is overwritten, so that a first init asks for no redraw.
    const bool replacing = _width > 0;
    gldevice::deleteTexture(_device.name, _device.generation);
    _device = DeviceHandle{};
    _pixels = std::move(pixels);
    _width = width;
    _height = height;
    _format = format;
    _renderTarget = false;
    // The new pixels need not match any file. A caller that loaded them from one has to call
    // setSourceFile after the init.
    _sourceFile.clear();
    if (replacing) Director::getInstance()->requestRedraw();  // new pixels for whoever shows it
    return true;
}

bool Texture2D::updatePixels(int x, int y, int w, int h, const uint8_t* pixels)
{
    // Comparing x with _width - w avoids the overflow that x + w could have. With _width 8 and w
    // 4, x may be at most 4.
    if (!pixels || _renderTarget || x < 0 || y < 0 || w <= 0 || h <= 0 || x > _width - w || y > _height - h)
        return false;
    // Has to come before _sourceFile is cleared, since released pixels are read back from that
    // file.
    if (!restorePixels()) return false;
    _sourceFile.clear();  // no longer the file's pixels
    const size_t bpp = static_cast<size_t>(getBytesPerPixel());
    const size_t row = static_cast<size_t>(_width) * bpp, blockRow = static_cast<size_t>(w) * bpp;
    for (int r = 0; r < h; ++r)
        std::copy_n(pixels + static_cast<size_t>(r) * blockRow, blockRow,
                    _pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + r) * row + static_cast<size_t>(x) * bpp));
    // dirtyBottom is exclusive, and a bottom not past the top means nothing is dirty yet.
    // Otherwise the ranges merge into one span: 2 to 5 and then 10 to 12 give 2 to 12, untouched
    // rows included.
    if (_device.dirtyBottom <= _device.dirtyTop) {
        _device.dirtyTop = y;
        _device.dirtyBottom = y + h;
    } else {
        _device.dirtyTop = std::min(_device.dirtyTop, y);
        _device.dirtyBottom = std::max(_device.dirtyBottom, y + h);
    }
    return true;
}

void Texture2D::releasePixels()
{
    // Without a source file the pixels could not be rebuilt, so they stay. Swapping with a fresh
    // vector frees the memory, which clear() would not.
    if (_sourceFile.empty() || _renderTarget) return;
    std::vector<uint8_t>().swap(_pixels);
}

bool Texture2D::restorePixels()
{
    // True also when there is no file to read from, so success does not promise that _pixels is
    // filled.
    if (!_pixels.empty() || _sourceFile.empty()) return true;
    Image image;
    if (!image.initWithImageFile(_sourceFile) || image.getWidth() != _width || image.getHeight() != _height) {
        logMessage(LogLevel::Warning, "texture: '%s' no longer gives its %d x %d pixels", _sourceFile.c_str(), _width,
                   _height);
        return false;
    }
    _pixels = rgbaPixels(image);
    return true;
}

bool Texture2D::initAsRenderTarget(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    gldevice::deleteTexture(_device.name, _device.generation);
    _device = DeviceHandle{};
    _pixels.clear();
    _sourceFile.clear();
    _width = width;
    _height = height;
    _format = PixelFormat::RGBA8888;
    _renderTarget = true;
    return true;
}

void Texture2D::setTexParameters(const TexParams& params)
{
    if (_width > 0) Director::getInstance()->requestRedraw();
    _params = params;
    _device.paramsDirty = true;
}

void Texture2D::setAntiAliasTexParameters()
{
    if (_width > 0) Director::getInstance()->requestRedraw();
    _params.minFilter = TexFilter::LINEAR;
    _params.magFilter = TexFilter::LINEAR;
    _device.paramsDirty = true;
}

void Texture2D::setAliasTexParameters()
{
    if (_width > 0) Director::getInstance()->requestRedraw();
    _params.minFilter = TexFilter::NEAREST;
    _params.magFilter = TexFilter::NEAREST;
    _device.paramsDirty = true;
}

}  // namespace engine
