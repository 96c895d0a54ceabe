/*
 * Shared pieces for tests that drive the real encoder: a table of texts with the message each must
 * become, a check that an image is a whole 1-bit square symbol with no temporary file left, and a
 * threaded run. In that run each thread makes its images inside its own picture folder, and every
 * image is then made again on the calling thread and must match byte for byte.
 */
#include "tests/qr/RealEncoderCases.h"

#include <filesystem>
#include <set>
#include <thread>

#include "core/CodePage.h"
#include "qr/MakeQrImage.h"
#include "qr/TemporaryImagePath.h"
#include "tests/support/BmpPixels.h"

namespace korvel::testing_support {

const std::vector<RealEncoderCase>& RealEncoderCases() {
    // Both statics are built on the first call and shared by later ones.
    static const std::string lead = "中"_gbk.str();
    static const std::vector<RealEncoderCase> cases = {
        {"personal code", "djxh12345678901", "djxh12345678901"},
        {"import code", "http://localhost:81/kv/ck.asp?id=20240611", "http://localhost:81/kv/ck.asp?id=20240611"},
        {"GBK text", "张三-李四"_gbk.str(), "张三-李四"_gbk.str()},
        {"130 bytes cut to 120", std::string(130, 'Q'), std::string(120, 'Q')},
        {"lead byte at 120", std::string(119, 'a') + lead, std::string(119, 'a') + lead.substr(0, 1)},
    };
    return cases;
}

void ExpectWholeSymbolSquare(const Bytes& image) {
    ASSERT_GT(image.size(), 62);
    EXPECT_EQ(image.data()[0], 'B');
    EXPECT_EQ(image.data()[1], 'M');
    std::string error;
    const std::optional<BmpPixels> pixels = ReadBmpBytes(image.vector(), &error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->bitsPerPixel, 1);
    EXPECT_EQ(pixels->height, pixels->width);
    const int32_t side = pixels->width;
    EXPECT_GT(side, 20);
    EXPECT_LE(side, 399);
    // Whole file size: 62 bytes of headers and table plus side rows, each padded to a multiple of
    // 4 bytes.
    EXPECT_EQ(image.size(), 62 + (side + 31) / 32 * 4 * side);
    EXPECT_FALSE(PictureFileLeft(TemporaryImagePath())) << "temporary file left behind";
}

bool PictureFileLeft(const Text& path) { return std::filesystem::exists(std::filesystem::path(GbkToUtf16(path))); }

void ExpectThreadsGetTheirOwnImages(int threads, int imagesEach) {
    // Personal codes of real student numbers, "G" and 18 digits: 23 bytes, past the inline
    // buffer a short string keeps, so the encoder's per-thread message owns memory.
    const auto textOf = [](int thread, int image) {
        // For thread 2 and image 5 the number is 350201200000002005, giving
        // djxhG350201200000002005.
        return "djxhG" + std::to_string(350201200000000000LL + thread * 1000 + image);
    };
    std::vector<std::vector<Bytes>> made(threads);
    std::vector<Text> paths(threads);
    // Binding happens once, on this thread, before any worker starts.
    BindQrImageMaker();
    {
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t) {
            // Each thread writes only its own slot of made and paths, both sized before any thread
            // starts, so no lock is needed.
            running.emplace_back([&, t] {
                const ThreadPictureFolder pictureFolder;
                paths[t] = TemporaryImagePath();
                for (int i = 0; i < imagesEach; ++i) made[t].push_back(MakeQrImage(Text(textOf(t, i)), 0, 0, 1.0));
            });
        }
        for (std::thread& thread : running) thread.join();
    }
    std::set<std::string> distinct;
    for (const Text& path : paths) distinct.insert(path.str());
    // One distinct path per thread shows that no two threads shared a folder.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        EXPECT_FALSE(PictureFileLeft(paths[t])) << "picture file left behind: " << GbkToUtf8(paths[t]);
        for (int i = 0; i < imagesEach; ++i) {
            // Made again on this thread, each image must equal its threaded copy, so no thread's
            // output was mixed with another's.
            ASSERT_EQ(made[t][i], MakeQrImage(Text(textOf(t, i)), 0, 0, 1.0)) << textOf(t, i);
        }
    }
}

}  // namespace korvel::testing_support
