#pragma once

#include <string>

#include "game/ui/format/FormattedStringBuilder.h"

// Rich-text tags for the UI text component, by chained calls. Each operation comes in three
// forms: on a text (wraps a new builder around it), on a builder (adds its tags and returns
// the same builder) and on a temporary builder (returns it), so calls chain either way:
// Red(Bold("Hi")) gives "<b><color=red>Hi</color></b>".
namespace kyv::RichTextExtensions {

#define MJ_RICH_TEXT_OPERATION(Name, ...)                                                     \
    FormattedStringBuilder Name(std::string value __VA_OPT__(, ) __VA_ARGS__);                \
    FormattedStringBuilder& Name(FormattedStringBuilder& builder __VA_OPT__(, ) __VA_ARGS__); \
    FormattedStringBuilder Name(FormattedStringBuilder&& builder __VA_OPT__(, ) __VA_ARGS__);

// "<size=N>" … "</size>".
MJ_RICH_TEXT_OPERATION(Size, int size)
// "<b>" … "</b>".
MJ_RICH_TEXT_OPERATION(Bold)
// "<i>" … "</i>".
MJ_RICH_TEXT_OPERATION(Italic)
// "<color=C>" … "</color>", with a colour name or "#rrggbb".
MJ_RICH_TEXT_OPERATION(Color, const std::string& color)

// The named colours: Color with the lower-case name ("darkblue", "lightblue", …).
MJ_RICH_TEXT_OPERATION(Aqua)
MJ_RICH_TEXT_OPERATION(Black)
MJ_RICH_TEXT_OPERATION(Blue)
MJ_RICH_TEXT_OPERATION(Brown)
MJ_RICH_TEXT_OPERATION(Cyan)
MJ_RICH_TEXT_OPERATION(DarkBlue)
MJ_RICH_TEXT_OPERATION(Fuchsia)
MJ_RICH_TEXT_OPERATION(Green)
MJ_RICH_TEXT_OPERATION(Grey)
MJ_RICH_TEXT_OPERATION(LightBlue)
MJ_RICH_TEXT_OPERATION(Lime)
MJ_RICH_TEXT_OPERATION(Magenta)
MJ_RICH_TEXT_OPERATION(Maroon)
MJ_RICH_TEXT_OPERATION(Navy)
MJ_RICH_TEXT_OPERATION(Olive)
MJ_RICH_TEXT_OPERATION(Orange)
MJ_RICH_TEXT_OPERATION(Purple)
MJ_RICH_TEXT_OPERATION(Red)
MJ_RICH_TEXT_OPERATION(Silver)
MJ_RICH_TEXT_OPERATION(Teal)
MJ_RICH_TEXT_OPERATION(White)
MJ_RICH_TEXT_OPERATION(Yellow)

#undef MJ_RICH_TEXT_OPERATION

}  // namespace kyv::RichTextExtensions
