#pragma once

#include <cstdint>
#include <span>

namespace kyv::spawn_orders {

// One built-in row: a sticker count N and its 8·N sticker numbers in dispense order.
struct SpawnOrderRow {
    std::int32_t stickerCount;
    std::span<const std::int32_t> entries;
};

// The 39 built-in rows (sticker counts 7 to 45), in the order the table is filled: 10 to 45,
// then 7, 8 and 9. Static data; never changes.
std::span<const SpawnOrderRow> BuiltInSpawnOrderRows();

}  // namespace kyv::spawn_orders
