/*
 * Exercises the picture decoder with PNG data held in memory: files saved by the engine,
 * deliberately damaged copies, headers that claim too large a size, and files assembled by the
 * test fixtures. Good data must give back the exact size and colours, while bad data must give a
 * null texture. For the damaged files and those just over the limit, an error naming the picture
 * must also be logged. Saved files pass through the temporary directory, so each caller supplies a
 * name of its own.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/Texture.h"
#include "tests/support/PngFixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> PngBytes(const Texture& texture, const std::string& name) {
    const fs::path file = fs::temp_directory_path() / ("mj_decode_" + name + ".png");
    // A fatal assertion cannot be used in a function that returns a value, so a failed save is
    // recorded and the test carries on with whatever could be read.
    EXPECT_TRUE(texture.SavePng(file));
    std::ifstream stream(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    fs::remove(file);
    return bytes;
}

bool LoggedDecodeError(const LogCapture& log, const std::string& name) {
    const std::string prefix = "Cannot decode image " + name + ": ";
    for (const std::string& message : log.Messages(LogLevel::Error)) {
        // The prefix must stand at the very start, and some text must follow it, so a message that
        // gives no reason does not count.
        if (message.rfind(prefix, 0) == 0 && message.size() > prefix.size()) {
            return true;
        }
    }
    return false;
}

// Written and read back, a picture keeps every pixel, see-through ones included.
TEST(TextureDecodeTest, PngPicturesReadBackToTheirPixels) {
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> channel(0, 255);
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{1, 1}, Size{3, 2}, Size{17, 5}, Size{64, 64}, Size{1, 300}}) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // Every fifth pixel wholly see-through, others of any alpha.
            pixels[i] =
                (i % 4 == 3 && (i / 4) % 5 == 0) ? 0 : static_cast<std::uint8_t>(channel(random));
        }
        const Texture written(size.width, size.height, pixels, "written");
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        const std::vector<std::uint8_t> bytes = PngBytes(written, name);
        ASSERT_TRUE(Texture::CanDecodeOnAnyThread(bytes));
        const auto read = Texture::LoadFromMemory(bytes, name);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->width(), size.width);
        EXPECT_EQ(read->height(), size.height);
        EXPECT_EQ(read->pixels(), pixels) << name;
    }
}

TEST(TextureDecodeTest, DamagedPngIsRefusedWithItsNameLogged) {
    const Texture picture(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 90), "picture");
    const std::vector<std::uint8_t> good = PngBytes(picture, "good");
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> flipped = good;
    // A PNG ends with a 12-byte end chunk, preceded by the 4-byte check of the chunk before it.
    // Twenty bytes from the end therefore falls in that chunk's data, not in its check.
    flipped[flipped.size() - 20] ^= 0x5A;  // inside the last data chunk: its check fails
    std::vector<std::uint8_t> huge = good;
    // The header (type at 12, data 16–28, check 29–32) claims a million pixels square, with
    // a correct check, so only the size gives it away.
    for (int i : {16, 20}) {
        // PNG stores numbers with the highest byte first, so these four bytes read 0x000F4240,
        // which is 1,000,000. The loop writes them to the width at 16 and the height at 20.
        huge[i] = 0x00;
        huge[i + 1] = 0x0F;
        huge[i + 2] = 0x42;
        huge[i + 3] = 0x40;
    }
    // The check covers the 4-byte type and the 13 data bytes but not the length before them, hence
    // 17 bytes from offset 12. It must be computed after the new size is written.
    const std::uint32_t check = test::ChunkCheck(&huge[12], 17);
    for (int i = 0; i < 4; ++i) {
        huge[29 + i] = static_cast<std::uint8_t>(check >> (24 - 8 * i));
    }
    for (const auto& [name, bytes] :
         {std::pair{"truncated", truncated}, std::pair{"flipped", flipped}, std::pair{"huge", huge},
          std::pair{"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)}}) {
        // A fresh capture for each case keeps an earlier error from satisfying this one.
        LogCapture log;
        EXPECT_EQ(Texture::LoadFromMemory(bytes, name), nullptr) << name;
        EXPECT_TRUE(LoggedDecodeError(log, name)) << name;
    }
}

// The bound holds on each side: a picture at it decodes, one pixel more is refused from its
// header, and a few bytes that claim a huge picture allocate nothing.
TEST(TextureDecodeTest, PicturesOverTheSizeBoundAreRefusedFromTheirHeader) {
    struct Case {
        int width;
        int height;
        bool decodes;
    };
    for (const Case c :
         {Case{kMaxPictureSide, 1, true}, Case{1, kMaxPictureSide, true},
          Case{kMaxPictureSide + 1, 1, false}, Case{1, kMaxPictureSide + 1, false}}) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        const Texture picture(
            c.width, c.height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(c.width) * c.height * 4, 7), name);
        LogCapture log;
        const auto read = Texture::LoadFromMemory(PngBytes(picture, name), name);
        EXPECT_EQ(read != nullptr, c.decodes) << name;
        if (!c.decodes) {
            // The picture is named after its size, so the same text appears twice in the expected
            // message, as in "Cannot decode image 2049x1: picture size 2049x1".
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot decode image " + name +
                                                          ": picture size " + name +
                                                          " is over the limit of 2048x2048"))
                << name;
        }
    }
    // At four bytes a pixel, this size would need 16384 × 16384 × 4 bytes, a full gibibyte, once
    // decoded.
    const std::string bomb = test::PngClaiming(16384, 16384);
    const std::vector<std::uint8_t> bytes(bomb.begin(), bomb.end());
    ASSERT_TRUE(ReadPngSize(bytes.data(), bytes.size()));
    EXPECT_EQ(ReadPngSize(bytes.data(), bytes.size())->width, 16384);
    EXPECT_EQ(Texture::LoadFromMemory(bytes, "bomb"), nullptr);
    // The height ends at byte 24: 8 of signature, 4 of length, 4 of type, then 4 each for width
    // and height. With 23 bytes its last byte is absent.
    EXPECT_FALSE(ReadPngSize(bytes.data(), 23)) << "a header cut short states no size";
}

// The hand-written pictures of the test fixtures (and of the fuzzers' seeds) are real PNG
// files: every pixel decodes to the colour asked for, a picture over one stored block too.
TEST(TextureDecodeTest, HandWrittenPicturesDecodeToTheirColour) {
    struct Case {
        int width;
        int height;
    };
    // A stored block holds at most 65,535 bytes. The largest picture has 100 rows of 1 filter byte
    // and 800 colour bytes, 80,100 in all, so it needs a second block.
    for (const Case c : {Case{4, 3}, Case{64, 1}, Case{200, 100}}) {
        const std::string png =
            test::PngOfColour(static_cast<std::uint32_t>(c.width),
                              static_cast<std::uint32_t>(c.height), {0x10, 0x20, 0x30, 0xFF});
        const auto read =
            Texture::LoadFromMemory(std::vector<std::uint8_t>(png.begin(), png.end()), "made");
        ASSERT_NE(read, nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(read->width(), c.width);
        EXPECT_EQ(read->height(), c.height);
        // The last pixel of the largest picture lies in its second block, so it is right only if
        // the blocks are joined correctly.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{c.width - 1, c.height - 1}}) {
            EXPECT_EQ(read->GetPixel(x, y), (std::array<std::uint8_t, 4>{0x10, 0x20, 0x30, 0xFF}))
                << c.width << "x" << c.height << " at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace eng
