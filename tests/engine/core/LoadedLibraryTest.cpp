#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/LoadedLibrary.h"

namespace eng {
namespace {

TEST(LoadedLibrary, FindsTheFunctionsOfALibraryOnTheSystemPath) {
    LoadedLibrary maths("libm.so.6");
    double (*cosine)(double) = nullptr;
    maths.Find(cosine, "cos");
    ASSERT_TRUE(maths.ok()) << maths.error();
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

// What a player without the library, or with an older one, gets: a reason naming what is
// missing, and null functions instead of a crash at start-up.
TEST(LoadedLibrary, AMissingLibraryOrFunctionIsReportedByName) {
    LoadedLibrary absent("libmergejar-absent.so.0");
    void (*function)() = nullptr;
    absent.Find(function, "anything");
    EXPECT_FALSE(absent.ok());
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(absent.error().find("libmergejar-absent.so.0"), std::string::npos);

    LoadedLibrary maths("libm.so.6");
    double (*cosine)(double) = nullptr;
    void (*missing)() = nullptr;
    maths.Find(missing, "mergejar_no_such_function");
    maths.Find(cosine, "cos");
    EXPECT_FALSE(maths.ok());
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(cosine, nullptr);
    EXPECT_NE(maths.error().find("mergejar_no_such_function"), std::string::npos);
}

}  // namespace
}  // namespace eng
