#pragma once

#include <vector>

namespace spawn_layout {

// The rows whose every entry is fixed in advance (7, 9 and 10 stickers); empty for other counts.
const std::vector<int>& GivenRow(int stickerCount);

}  // namespace spawn_layout
