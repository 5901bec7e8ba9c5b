/*
 * Prints the rows as a compilable source file: a header, one constexpr array per row, then a table
 * that refers to those arrays by name. The arrays come from the map in ascending count order,
 * while the table runs over fixed count ranges. The map therefore has to hold all counts from 7 to
 * 45, or the table would name an undeclared array.
 */
#include "tools/spawn_layout/SourceWriter.h"

#include <ostream>

namespace spawn_layout {

namespace {
constexpr int kEntriesPerLine = 20;
}

void WriteRowsSource(const std::map<int, std::vector<int>>& rows, std::ostream& out) {
    out << "// The built-in spawn order rows, one per sticker count from 7 to 45.\n"
           "// Written by the spawn_layout tool (tools/spawn_layout); run it again rather than\n"
           "// editing these numbers by hand.\n"
           "#include \"game/board/spawn_orders/SpawnOrderRows.h\"\n\n"
           "namespace kyv::spawn_orders {\n\n"
           "namespace {\n\n"
           "// clang-format off\n\n";
    for (const auto& [count, row] : rows) {
        out << "// " << count << " stickers, " << row.size() << " entries.\n";
        out << "constexpr std::int32_t kRow" << count << "[] = {";
        for (size_t i = 0; i < row.size(); ++i) {
            // Also true at i = 0, so the first entry starts on a fresh line below the brace; the
            // next breaks come at 20, 40 and so on.
            if (i % kEntriesPerLine == 0) {
                out << "\n    ";
            } else {
                out << " ";
            }
            out << row[i] << (i + 1 < row.size() ? "," : "");
        }
        out << "\n};\n\n";
    }
    out << "// In the order the table is filled: 10 to 45, then 7, 8 and 9.\n"
           "constexpr SpawnOrderRow kRows[] = {\n";
    auto writeEntry = [&](int count) { out << "    {" << count << ", kRow" << count << "},\n"; };
    for (int count = 10; count <= 45; ++count) {
        writeEntry(count);
    }
    for (int count = 7; count <= 9; ++count) {
        writeEntry(count);
    }
    out << "};\n\n"
           "// clang-format on\n\n"
           "}  // namespace\n\n"
           "std::span<const SpawnOrderRow> BuiltInSpawnOrderRows() {\n"
           "    return kRows;\n"
           "}\n\n"
           "}  // namespace kyv::spawn_orders\n";
}

}  // namespace spawn_layout
