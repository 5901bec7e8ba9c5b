#pragma once

#include <iosfwd>
#include <map>
#include <vector>

namespace spawn_layout {

// Writes the rows (keyed by sticker count, entries in dispense order) as the C++ source of the
// built-in spawn orders table.
void WriteRowsSource(const std::map<int, std::vector<int>>& rows, std::ostream& out);

}  // namespace spawn_layout
