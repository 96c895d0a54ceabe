// The QR image maker with the real encoder library: every image it returns reads back,
// through two independent decoders, as exactly the bytes it was asked to encode.
#include <gtest/gtest.h>

#include <string>

#include "QrTestFiles.h"
#include "core/binding/Binding.h"
#include "qr/MakeQrImage.h"
#include "tests/qr/RealEncoderCases.h"
#include "tests/support/QrDecoders.h"

namespace korvel {
namespace {

using namespace testing_support;

class RealEncoder : public testing::Test {
protected:
    void SetUp() override { binding::ResetBindings(); }

    TempFolder folder_;
};

TEST_F(RealEncoder, ImagesDecodeToTheirText) {
    for (const RealEncoderCase& c : RealEncoderCases()) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = MakeQrImage(Text(c.text), 0, 0, 1.0);
        ASSERT_NO_FATAL_FAILURE(ExpectWholeSymbolSquare(bytes));

        const std::string file = (folder_.path() / "symbol.bmp").string();
        WriteFile(file, bytes.vector());
        for (QrDecoder decoder : {QrDecoder::kZXing, QrDecoder::kZbar}) {
            SCOPED_TRACE(DecoderName(decoder));
            const DecodeResult result = DecodeQrBmp(decoder, file);
            ASSERT_TRUE(result.decoded) << result.error;
            EXPECT_EQ(result.bytes, c.expected);
        }
    }
}

// Threads that make codes at the same time each keep their own encoder settings and their
// own picture file: every image is the one the window's thread makes for the same text,
// and no thread's picture file is left behind.
TEST_F(RealEncoder, ThreadsMakingCodesAtOnceGetTheirOwnImages) { ExpectThreadsGetTheirOwnImages(3, 200); }

}  // namespace
}  // namespace korvel
