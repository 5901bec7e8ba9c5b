/*
 * Formats a slot's authored values as text, without worldPosition and size.
 */
#include "game/board/catalogue/StickerPlacementData.h"

#include <fmt/format.h>

namespace kyv {

std::string StickerPlacementData::ToString() const {
    return fmt::format("{0} {1} {2} {3} {4}", name, x, y, width, height);
}

}  // namespace kyv
