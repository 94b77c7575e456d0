#pragma once
// A texture: pixels the renderer can sample. Sizes are in pixels and, with a
// content scale of 1, in points too.
//
// A texture made from an image keeps a copy of its pixels, and the GL backend
// uploads it the first time it is drawn, and again after the GL context is made
// anew. So textures can be made before any renderer exists, and headless tests
// (the recording backend) use them without GL. Render-texture targets have no
// CPU pixels: their content lives in the GPU only.
//
// A texture decoded from a file (the texture cache sets its source file) lets
// go of its CPU copy once the GL backend has uploaded it, and decodes the file
// again when it needs the pixels back (a new GL context, updatePixels): a
// screen's sheets would otherwise sit in memory twice, once beside the
// driver's copy. Changed pixels are kept, and so are those of every other
// texture.
//
// Engine thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Image;

namespace TexFilter {
constexpr uint32_t NEAREST = 0x2600;
constexpr uint32_t LINEAR = 0x2601;
}  // namespace TexFilter
namespace TexWrap {
constexpr uint32_t REPEAT = 0x2901;
constexpr uint32_t CLAMP_TO_EDGE = 0x812F;
constexpr uint32_t MIRRORED_REPEAT = 0x8370;
}  // namespace TexWrap

// Filter and wrap modes, as GL enum values.
struct TexParams {
    uint32_t minFilter = TexFilter::LINEAR;
    uint32_t magFilter = TexFilter::LINEAR;
    uint32_t wrapS = TexWrap::CLAMP_TO_EDGE;
    uint32_t wrapT = TexWrap::CLAMP_TO_EDGE;
    bool operator==(const TexParams& o) const
    {
        return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT;
    }
};

class Texture2D : public Ref {
public:
    // RGBA8888: four bytes a pixel. GreyAlpha88: two, a grey level and an
    // alpha, sampled as (grey, grey, grey, alpha): half the memory for pictures
    // that are one colour with a varying alpha (glyphs).
    enum class PixelFormat : uint8_t { RGBA8888, GreyAlpha88 };

    Texture2D();
    ~Texture2D() override;

    // Copies the image's pixels (RGB images become RGBA). False for an empty image.
    bool initWithImage(const Image* image);
    // RGBA pixels, rows top to bottom.
    bool initWithRGBA(const uint8_t* pixels, int width, int height);
    // Grey-alpha pixels (two bytes each), rows top to bottom.
    bool initWithGreyAlpha(const uint8_t* pixels, int width, int height);
    // Replaces the w x h block at (x, y) of the CPU copy with `pixels` (in the
    // texture's format, rows top to bottom); the GL backend sends only the
    // changed rows before the next draw. False (nothing changed) when the
    // block is not inside the texture, or when its let-go pixels cannot be had
    // again. The texture then keeps its CPU copy. Asks for no redraw: whoever
    // adds what it shows does.
    bool updatePixels(int x, int y, int w, int h, const uint8_t* pixels);
    // A GPU-only texture of this size (render targets).
    bool initAsRenderTarget(int width, int height);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    Size getContentSizeInPixels() const { return getContentSize(); }

    // Linear or nearest filtering, clamp or repeat wrapping (repeat tiles a
    // texture under a texture rect larger than itself). A device limited to
    // core GLES2 repeats only power-of-two textures; Mesa's repeats any size.
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _params; }
    // Linear filtering, wrapping unchanged.
    void setAntiAliasTexParameters();
    // Nearest filtering, wrapping unchanged.
    void setAliasTexParameters();

    // PNG images decode with straight alpha, so this is false for them; sprites
    // pick their default blend from it.
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { _premultiplied = premultiplied; }

    bool isRenderTarget() const { return _renderTarget; }
    PixelFormat getPixelFormat() const { return _format; }
    int getBytesPerPixel() const { return _format == PixelFormat::GreyAlpha88 ? 2 : 4; }
    // The CPU copy (in the pixel format, top row first); empty for render
    // targets, and for a texture from a file once it was uploaded.
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // The file the pixels were decoded from ("" when they were not); an init
    // forgets it.
    const std::string& getSourceFile() const { return _sourceFile; }
    void setSourceFile(const std::string& path) { _sourceFile = path; }
    // Lets go of the CPU copy when the source file can give it back (GL backend).
    void releasePixels();
    // Decodes the source file again when the CPU copy was let go; false
    // (logged) when that fails or the file no longer has the texture's size.
    bool restorePixels();
    // The cache key it was loaded under ("" when not from the cache).
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Backend handle: the GL texture name and the context generation it belongs to.
    struct DeviceHandle {
        uint32_t name = 0;
        uint64_t generation = 0;
        bool paramsDirty = true;
        int dirtyTop = 0, dirtyBottom = 0;  // rows changed since the upload: [top, bottom)
    };
    DeviceHandle& deviceHandle() { return _device; }

private:
    bool adoptPixels(std::vector<uint8_t> pixels, int width, int height, PixelFormat format);

    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    PixelFormat _format = PixelFormat::RGBA8888;
    TexParams _params;
    bool _premultiplied = false;
    bool _renderTarget = false;
    std::string _path;
    std::string _sourceFile;
    DeviceHandle _device;
};

}  // namespace engine
