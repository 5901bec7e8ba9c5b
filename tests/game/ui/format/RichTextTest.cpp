/*
 * Checks how rich text tags are collected and written around a text. The helpers can be chained,
 * starting from a plain string or from an existing builder, and the finished string comes from
 * ToString, a conversion or Apply.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/format/FormattedStringBuilder.h"
#include "game/ui/format/RichTextExtensions.h"

namespace kyv {
namespace {

using namespace RichTextExtensions;

TEST(RichTextTest, TagsNestInTheOrderTheyWereAdded) {
    // The tag added first ends up outermost: Bold runs before Red, so b encloses color.
    EXPECT_EQ(std::string(Red(Bold("Hi"))), "<b><color=red>Hi</color></b>");
    EXPECT_EQ(Italic(Size("x", 40)).ToString(), "<size=40><i>x</i></size>");
    FormattedStringBuilder builder("Go");
    // The results are dropped on purpose: given a named builder, the helpers change it in place.
    Color(Bold(builder), "#ff0000");
    EXPECT_EQ(builder.ToString(), "<b><color=#ff0000>Go</color></b>");
    EXPECT_EQ(builder.Apply("Other"), "<b><color=#ff0000>Other</color></b>");
    EXPECT_EQ(FormattedStringBuilder().ToString(), "");
}

TEST(RichTextTest, EveryNamedColourWritesItsLowerCaseName) {
    struct Named {
        // This pointer type selects the overload that takes a string.
        FormattedStringBuilder (*make)(std::string);
        const char* name;
    };
    const Named colours[] = {
        {Aqua, "aqua"},           {Black, "black"},   {Blue, "blue"},
        {Brown, "brown"},         {Cyan, "cyan"},     {DarkBlue, "darkblue"},
        {Fuchsia, "fuchsia"},     {Green, "green"},   {Grey, "grey"},
        {LightBlue, "lightblue"}, {Lime, "lime"},     {Magenta, "magenta"},
        {Maroon, "maroon"},       {Navy, "navy"},     {Olive, "olive"},
        {Orange, "orange"},       {Purple, "purple"}, {Red, "red"},
        {Silver, "silver"},       {Teal, "teal"},     {White, "white"},
        {Yellow, "yellow"},
    };
    for (const Named& colour : colours) {
        EXPECT_EQ(colour.make("t").ToString(), std::string("<color=") + colour.name + ">t</color>");
    }
}

}  // namespace
}  // namespace kyv
