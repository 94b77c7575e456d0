/*
 * Decodes PNG bytes or takes raw RGB/RGBA pixels into one tightly packed buffer, and encodes that
 * buffer back to PNG. Loading a file runs from FileUtils through initWithImageData; saving runs
 * through encodePNG and back to FileUtils. Both in-memory init methods check their input before
 * they touch the members, so a failed call leaves the earlier image as it was. The decode limit
 * and the PVR flag are process-wide atomics, not state of one image.
 */
#include "engine/Image.h"

#include <atomic>
#include <cctype>
#include <cstring>
#include <png.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::atomic<bool> s_pvrPremultiplied{false};
std::atomic<size_t> s_maxDecodedPixels{Image::kDefaultMaxDecodedPixels};

// Compares the last four characters without regard to case, so "a.PNG" passes and "a.png.bak" does
// not.
bool endsWithPng(const std::string& path)
{
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

}  // namespace

bool Image::initWithImageFile(const std::string& path)
{
    Data data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.isNull()) {
        logMessage(LogLevel::Warning, "image: cannot read '%s'", path.c_str());
        return false;
    }
    if (!initWithImageData(data.getBytes(), data.getSize())) {
        logMessage(LogLevel::Warning, "image: cannot decode '%s'", path.c_str());
        return false;
    }
    return true;
}

// Accepts PNG only, told by the 8-byte signature, and converts whatever colour type the file has
// to 4-byte RGBA.
bool Image::initWithImageData(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes, size)) return false;
    // The header is read by now but no pixel is decoded, so a bad size is refused before the large
    // allocation below. From here on each early return has to release what libpng holds in img.
    if (img.width == 0 || img.height == 0 || img.width > kMaxDimension || img.height > kMaxDimension) {
        png_image_free(&img);
        return false;
    }
    // Widened to 64 bits first, since the product of two 32-bit sizes could wrap and slip under
    // the limit.
    if (uint64_t(img.width) * img.height > s_maxDecodedPixels.load()) {
        logMessage(LogLevel::Warning, "image: %u x %u is more than the %zu pixels an image may have", img.width,
                   img.height, s_maxDecodedPixels.load());
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    // The format must be set before this line: PNG_IMAGE_SIZE derives from it, here width * height
    // * 4.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    // Members change only once decoding has succeeded.
    _pixels = std::move(pixels);
    _width = static_cast<int>(img.width);
    _height = static_cast<int>(img.height);
    _format = Format::RGBA8888;
    return true;
}

// The size must match exactly, with no row padding: a 3 x 2 image takes 24 bytes as RGBA8888 and
// 18 otherwise. The decoded-pixel limit is not applied here, only the dimension limit.
bool Image::initWithRawData(const uint8_t* pixels, size_t size, int width, int height, Format format)
{
    if (!pixels || width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
    size_t bpp = format == Format::RGBA8888 ? 4 : 3;
    if (size != bpp * static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
    _pixels.assign(pixels, pixels + size);
    _width = width;
    _height = height;
    _format = format;
    return true;
}

// Packs the pixel as 0xRRGGBBAA; a stored RGB pixel 10 20 30 (hex) gives 0x102030FF. Outside the
// image or without pixels the answer is 0, which a fully transparent black pixel gives too.
uint32_t Image::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) return 0;
    size_t bpp = static_cast<size_t>(getBytesPerPixel());
    const uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * bpp;
    uint32_t a = bpp == 4 ? p[3] : 255;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | a;
}

Data Image::encodePNG(bool isToRGB) const
{
    if (_pixels.empty()) return {};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(_width);
    img.height = static_cast<png_uint_32>(_height);
    img.format = _format == Format::RGBA8888 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    // Dropping alpha is done here rather than through libpng so that the
    // colour stays as stored instead of being composed over a background.
    std::vector<uint8_t> rgb;
    const uint8_t* src = _pixels.data();
    if (isToRGB && _format == Format::RGBA8888) {
        size_t n = static_cast<size_t>(_width) * static_cast<size_t>(_height);
        rgb.resize(n * 3);
        for (size_t i = 0; i < n; ++i) std::memcpy(&rgb[i * 3], &_pixels[i * 4], 3);
        src = rgb.data();
        img.format = PNG_FORMAT_RGB;
    }
    png_alloc_size_t size = 0;
    // With no output buffer libpng only works out the byte count, so the image is encoded twice:
    // once to measure, once to write.
    if (!png_image_write_get_memory_size(img, size, 0, src, 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, src, 0, nullptr)) return {};
    // The write call stores the number of bytes it really used in size.
    out.resize(size);
    return Data(std::move(out));
}

bool Image::saveToFile(const std::string& fullPath, bool isToRGB) const
{
    if (!endsWithPng(fullPath)) {
        logMessage(LogLevel::Warning, "image: only PNG is written, not '%s'", fullPath.c_str());
        return false;
    }
    Data png = encodePNG(isToRGB);
    if (png.isNull()) return false;
    return FileUtils::getInstance()->writeDataToFile(png, fullPath);
}

void Image::setMaxDecodedPixels(size_t pixels) { s_maxDecodedPixels = pixels; }

size_t Image::getMaxDecodedPixels() { return s_maxDecodedPixels; }

void Image::setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    s_pvrPremultiplied = haveAlphaPremultiplied;
}

bool Image::getPVRImagesHavePremultipliedAlpha()
{
    return s_pvrPremultiplied;
}

}  // namespace engine
