#pragma once
// Decoded pixels: 8-bit RGBA (or RGB), rows top to bottom, straight (not
// premultiplied) alpha. PNG is the one file format, read and written with libpng.
//
// An Image is plain data, not tied to the engine thread: decode on a loader
// thread, save from a capture thread, as long as one thread uses it at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Data.h"
#include "engine/Ref.h"

namespace engine {

class Image : public Ref {
public:
    enum class Format { RGBA8888, RGB888 };

    Image() = default;

    // Decodes a PNG found through the search paths; false (and logged) for a
    // missing or undecodable file.
    bool initWithImageFile(const std::string& path);
    // Decodes PNG bytes; false for anything that is not a valid PNG.
    bool initWithImageData(const uint8_t* bytes, size_t size);
    // Takes raw pixels (rows top to bottom). False for a zero or oversized size
    // or a buffer of the wrong length.
    bool initWithRawData(const uint8_t* pixels, size_t size, int width, int height, Format format = Format::RGBA8888);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Format getFormat() const { return _format; }
    bool hasAlpha() const { return _format == Format::RGBA8888; }
    int getBytesPerPixel() const { return _format == Format::RGBA8888 ? 4 : 3; }
    const uint8_t* getData() const { return _pixels.empty() ? nullptr : _pixels.data(); }
    uint8_t* getData() { return _pixels.empty() ? nullptr : _pixels.data(); }
    size_t getDataLen() const { return _pixels.size(); }
    bool isEmpty() const { return _pixels.empty(); }
    // RGBA of one pixel (x right, y down); an RGB image reads alpha 255. Zeros outside.
    uint32_t getPixel(int x, int y) const;

    // PNG bytes of the image; empty Data on failure. isToRGB drops the alpha channel.
    Data encodePNG(bool isToRGB = false) const;
    // Writes a PNG (through a temporary file and a rename). Safe from any thread.
    // Only ".png" names are written; false for other names or on failure.
    bool saveToFile(const std::string& fullPath, bool isToRGB = false) const;

    // The largest width or height accepted on decode.
    static constexpr int kMaxDimension = 8192;
    // The most pixels a decoded image may have (width x height): files come
    // from downloads, and 8192 x 8192 alone would take 256 MiB. Larger images
    // fail to decode (logged). A setting for any thread; 4096 x 4096 (64 MiB)
    // by default, far above the game's largest picture.
    static constexpr size_t kDefaultMaxDecodedPixels = size_t(4096) * 4096;
    static void setMaxDecodedPixels(size_t pixels);
    static size_t getMaxDecodedPixels();

    // Kept for compressed texture containers, which this engine does not load;
    // the flag is stored and reported only.
    static void setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);
    static bool getPVRImagesHavePremultipliedAlpha();

private:
    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    Format _format = Format::RGBA8888;
};

}  // namespace engine
