// Fuzzes the PNG decoder (libpng through Image). A decoded image must hold
// exactly its width x height pixels, within the decode limit.
#include "engine/Image.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Image image;
    if (image.initWithImageData(data, size)) {
        const size_t pixels = size_t(image.getWidth()) * size_t(image.getHeight());
        if (pixels == 0 || pixels > engine::Image::getMaxDecodedPixels())
            fuzz::fail("png_fuzz", "decoded an image of a refused size");
        if (image.getDataLen() != pixels * size_t(image.getBytesPerPixel()))
            fuzz::fail("png_fuzz", "pixel buffer does not match the size");
        image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    }
    return 0;
}
