#pragma once

#include "tools/content_gen/Canvas.h"
#include "tools/content_gen/Themes.h"

namespace content_gen {

// One theme on one sheet: for every sticker its level-0, level-1 and coloured pieces, the
// coloured piece with its physics outline drawn over it, its slot outline and its slot cut
// from the coloured theme picture.
Canvas DrawContactSheet(const ThemeSpec& theme);

}  // namespace content_gen
