#include "ReferenceImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Image.h"

using engine::Image;

namespace {

bool switchedOn(const char* variable)
{
    const char* v = std::getenv(variable);
    return v && std::strcmp(v, "1") == 0;
}

}  // namespace

ReferenceDifference differenceBetween(const Image& shot, const Image& reference)
{
    const int w = shot.getWidth(), h = shot.getHeight();
    if (w != reference.getWidth() || h != reference.getHeight() || w <= 0 || h <= 0) return {};
    long far = 0;
    double total = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = shot.getPixel(x, y), b = reference.getPixel(x, y);
            int worst = 0;
            for (int shift : {24, 16, 8}) {
                const int d = std::abs(pixelChannel(a, shift) - pixelChannel(b, shift));
                total += d;
                worst = std::max(worst, d);
            }
            far += worst > kFarChannel;
        }
    const double pixels = static_cast<double>(w) * h;
    return {static_cast<double>(far) / pixels, total / (pixels * 3)};
}

::testing::AssertionResult matchesReference(const Image& shot, const std::string& referencePath)
{
    const std::string name = referencePath.substr(referencePath.find_last_of('/') + 1);
    const std::string drawn = engine::FileUtils::getInstance()->getWritablePath() + name;
    shot.saveToFile(drawn);
    if (switchedOn("BILLIARDS_UPDATE_REFERENCES")) {
        if (!shot.saveToFile(referencePath))
            return ::testing::AssertionFailure() << "could not write " << referencePath;
        return ::testing::AssertionSuccess() << "wrote " << referencePath;
    }
    Image reference;
    if (!reference.initWithImageFile(referencePath))
        return ::testing::AssertionFailure()
               << "no reference " << referencePath << " (BILLIARDS_UPDATE_REFERENCES=1 writes it)";
    if (reference.getWidth() != shot.getWidth() || reference.getHeight() != shot.getHeight())
        return ::testing::AssertionFailure()
               << "the reference is " << reference.getWidth() << " x " << reference.getHeight() << ", the frame "
               << shot.getWidth() << " x " << shot.getHeight();
    const ReferenceDifference d = differenceBetween(shot, reference);
    if (d.farShare < kMostFarShare && d.meanChannel < kMostMeanChannel) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d.farShare * 100 << "% of the pixels far from the reference (at most "
                                         << kMostFarShare * 100 << "%), mean channel difference " << d.meanChannel
                                         << " (at most " << kMostMeanChannel << "); compare " << drawn << " with "
                                         << referencePath;
}

void keepShot(const Image& shot, const std::string& name)
{
    if (switchedOn("BILLIARDS_KEEP_SHOTS")) shot.saveToFile(engine::FileUtils::getInstance()->getWritablePath() + name);
}
