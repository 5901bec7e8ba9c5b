/*
 * Defines the rich-text tag functions, one macro use per tag. Each use yields three overloads that
 * take the same two steps on a builder, Append for the opening tag and PushToEnd for the closing
 * one, and differ only in who owns that builder. The header declares the same names through a
 * matching macro, so a new tag needs an entry in both places.
 */
#include "game/ui/format/RichTextExtensions.h"

#include <utility>

namespace kyv::RichTextExtensions {

// The reference form changes the caller's builder and returns it. The form for temporaries returns
// by value, since a reference to the temporary would dangle after the full expression; the move
// hands its strings on without copying. __VA_OPT__ adds the comma only for a tag that has a
// parameter, as Size does and Bold does not.
#define MJ_RICH_TEXT_DEFINE(Name, OPEN, CLOSE, ...)                                            \
    FormattedStringBuilder& Name(FormattedStringBuilder& builder __VA_OPT__(, ) __VA_ARGS__) { \
        return builder.Append(OPEN).PushToEnd(CLOSE);                                          \
    }                                                                                          \
    FormattedStringBuilder Name(FormattedStringBuilder&& builder __VA_OPT__(, ) __VA_ARGS__) { \
        builder.Append(OPEN).PushToEnd(CLOSE);                                                 \
        return std::move(builder);                                                             \
    }                                                                                          \
    FormattedStringBuilder Name(std::string value __VA_OPT__(, ) __VA_ARGS__) {                \
        FormattedStringBuilder builder(std::move(value));                                      \
        builder.Append(OPEN).PushToEnd(CLOSE);                                                 \
        return builder;                                                                        \
    }

// The opening text is pasted into each function body, so it can use the parameter named at the end
// of the line; the two names must agree.
MJ_RICH_TEXT_DEFINE(Size, "<size=" + std::to_string(size) + ">", "</size>", int size)
MJ_RICH_TEXT_DEFINE(Bold, "<b>", "</b>")
MJ_RICH_TEXT_DEFINE(Italic, "<i>", "</i>")
MJ_RICH_TEXT_DEFINE(Color, "<color=" + color + ">", "</color>", const std::string& color)

MJ_RICH_TEXT_DEFINE(Aqua, "<color=aqua>", "</color>")
MJ_RICH_TEXT_DEFINE(Black, "<color=black>", "</color>")
MJ_RICH_TEXT_DEFINE(Blue, "<color=blue>", "</color>")
MJ_RICH_TEXT_DEFINE(Brown, "<color=brown>", "</color>")
MJ_RICH_TEXT_DEFINE(Cyan, "<color=cyan>", "</color>")
MJ_RICH_TEXT_DEFINE(DarkBlue, "<color=darkblue>", "</color>")
MJ_RICH_TEXT_DEFINE(Fuchsia, "<color=fuchsia>", "</color>")
MJ_RICH_TEXT_DEFINE(Green, "<color=green>", "</color>")
MJ_RICH_TEXT_DEFINE(Grey, "<color=grey>", "</color>")
MJ_RICH_TEXT_DEFINE(LightBlue, "<color=lightblue>", "</color>")
MJ_RICH_TEXT_DEFINE(Lime, "<color=lime>", "</color>")
MJ_RICH_TEXT_DEFINE(Magenta, "<color=magenta>", "</color>")
MJ_RICH_TEXT_DEFINE(Maroon, "<color=maroon>", "</color>")
MJ_RICH_TEXT_DEFINE(Navy, "<color=navy>", "</color>")
MJ_RICH_TEXT_DEFINE(Olive, "<color=olive>", "</color>")
MJ_RICH_TEXT_DEFINE(Orange, "<color=orange>", "</color>")
MJ_RICH_TEXT_DEFINE(Purple, "<color=purple>", "</color>")
MJ_RICH_TEXT_DEFINE(Red, "<color=red>", "</color>")
MJ_RICH_TEXT_DEFINE(Silver, "<color=silver>", "</color>")
MJ_RICH_TEXT_DEFINE(Teal, "<color=teal>", "</color>")
MJ_RICH_TEXT_DEFINE(White, "<color=white>", "</color>")
MJ_RICH_TEXT_DEFINE(Yellow, "<color=yellow>", "</color>")

#undef MJ_RICH_TEXT_DEFINE

}  // namespace kyv::RichTextExtensions
