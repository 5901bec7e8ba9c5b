/*
 * Checks how vectors become text: a lone vector gives one bracketed string without trailing zeros,
 * while a labelled one goes to the log, first the label and then one entry per component.
 */
#include "game/core/utils/LogHelper.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"

namespace kyv {
namespace {

struct Vec2 {
    float x = 0;
    float y = 0;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

TEST(LogHelperTest, VectorTexts) {
    EXPECT_EQ(LogHelper::Log(Vec2{1.5f, -2.0f}), "(1.5, -2)");
    EXPECT_EQ(LogHelper::Log(Vec3{0.25f, 3.0f, -7.5f}), "(0.25, 3, -7.5)");
}

TEST(LogHelperTest, LabelledVectorWritesThreeInformationLines) {
    // Created before the call so that its entries are captured.
    eng::LogCapture capture;
    LogHelper::Log(Vec2{1.5f, 4.0f}, "drop point");
    EXPECT_EQ(capture.Messages(eng::LogLevel::Info),
              (std::vector<std::string>{"drop point", "x: 1.5", "y: 4"}));
}

}  // namespace
}  // namespace kyv
