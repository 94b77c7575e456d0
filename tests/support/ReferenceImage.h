#pragma once
// Render tests compare a frame with a committed reference picture.
//
// Software rasterisers differ in the last bits of edges and glyph coverage;
// a layout or colour fault moves whole regions. So a frame matches when few
// pixels have a colour channel far from the reference and the mean channel
// difference stays small (the limits below, the same for every render test).
// Alpha is not compared: every frame is opaque.
//
// The frame is always written into the writable path under the reference's
// file name (kept with BILLIARDS_KEEP_TEST_DIR=1). With
// BILLIARDS_UPDATE_REFERENCES=1 it is written over the reference instead of
// being compared: look at the new picture before committing it.
//
// Frames that are checked pixel by pixel instead go through keepShot, which
// writes them into the writable path when BILLIARDS_KEEP_SHOTS=1.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
class Image;
}  // namespace engine

struct ReferenceDifference {
    double farShare = 1;  // share of pixels with a channel more than kFarChannel away
    double meanChannel = 255;
};

constexpr int kFarChannel = 48;
constexpr double kMostFarShare = 0.005;
constexpr double kMostMeanChannel = 1.5;

// How far `shot` lies from `reference`; the worst values for different sizes.
ReferenceDifference differenceBetween(const engine::Image& shot, const engine::Image& reference);

// Success when `shot` matches the PNG at `referencePath` (or was written as it).
::testing::AssertionResult matchesReference(const engine::Image& shot, const std::string& referencePath);

// Writes the frame into the writable path as `name` when BILLIARDS_KEEP_SHOTS=1.
void keepShot(const engine::Image& shot, const std::string& name);

// One 8-bit channel of an RGBA pixel: shift 24 red, 16 green, 8 blue, 0 alpha.
inline int pixelChannel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }
