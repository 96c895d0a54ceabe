#pragma once
// The image maker with the real encoder library, as both test programs run it: the texts
// a user's roster gives, each image a whole 1-bit symbol square, and threads that make
// codes at once. What only one platform can check (the Linux decoders, a picture held by
// another Windows program) stays in that platform's own test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/Text.h"

namespace korvel::testing_support {

struct RealEncoderCase {
    const char* name;
    std::string text;      // GBK, as a roster cell holds it
    std::string expected;  // the bytes the symbol carries: at most 120, no half character
};

const std::vector<RealEncoderCase>& RealEncoderCases();

// The image is a 1-bit BMP of a square symbol with its 62-byte header, and no picture file
// was left behind for it.
void ExpectWholeSymbolSquare(const Bytes& image);

// Whether a picture file is still there, by its GBK path.
bool PictureFileLeft(const Text& path);

// threads threads make imagesEach codes at once: each keeps its own picture file, none left
// behind, and every image is the one this thread makes for the same text.
void ExpectThreadsGetTheirOwnImages(int threads, int imagesEach);

}  // namespace korvel::testing_support
