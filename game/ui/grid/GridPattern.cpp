/*
 * Loads grid patterns from JSON into a map keyed by type and hands out pointers into that map.
 * Read parses each entry on its own, files the good ones, then runs OnValidate so that every
 * stored layout matches its grid size. An entry may also hold no pattern, which is how a failed
 * lookup is remembered, so code walking the map has to test each optional.
 */
#include "game/ui/grid/GridPattern.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/config/ConfigReader.h"

namespace kyv {
namespace {

// A name's index is its enum value, so this order must follow GridPatternTypes.
constexpr const char* kTypeNames[] = {"None", "One", "Two",   "Three", "Four",
                                      "Five", "Six", "Seven", "Eight", "Nine"};

std::optional<GridPatternTypes> TypeFromKey(const std::string& key) {
    for (int i = 0; i < 10; ++i) {
        // The match is exact: "Five" and "5" both give Five, while "five" and "05" give nothing.
        if (key == kTypeNames[i] || key == std::to_string(i)) {
            return static_cast<GridPatternTypes>(i);
        }
    }
    return std::nullopt;
}

// On failure `out` may be partly filled, so the caller must discard it.
bool ReadPattern(const nlohmann::json& value, GridPattern& out) {
    if (!value.is_object()) {
        return false;
    }
    auto size = value.find("gridSize");
    // Only integers pass; a size written as 3.0 is a floating-point number in JSON and is refused.
    if (size == value.end() || !size->is_array() || size->size() != 2 ||
        !(*size)[0].is_number_integer() || !(*size)[1].is_number_integer()) {
        return false;
    }
    out.gridSize = {(*size)[0].get<int>(), (*size)[1].get<int>()};
    // Negative sizes must stop here because OnValidate converts them to std::size_t, where -1
    // would become an enormous row count.
    if (out.gridSize.x < 0 || out.gridSize.y < 0) {
        return false;
    }
    auto layout = value.find("layout");
    if (layout == value.end()) {
        // A pattern without a layout is accepted, and OnValidate then gives it an all-false one.
        return true;
    }
    if (!layout->is_array()) {
        return false;
    }
    // Only the kinds of the values are checked here; the number and length of the rows are
    // compared with the grid size in OnValidate.
    for (const nlohmann::json& row : *layout) {
        if (!row.is_array()) {
            return false;
        }
        std::vector<bool> squares;
        for (const nlohmann::json& square : row) {
            if (!square.is_boolean()) {
                return false;
            }
            squares.push_back(square.get<bool>());
        }
        out.layout.push_back(std::move(squares));
    }
    return true;
}

}  // namespace

int GridPattern::TrueCount() const {
    int count = 0;
    for (const auto& row : layout) {
        for (bool square : row) {
            count += square ? 1 : 0;
        }
    }
    return count;
}

GridCellPattern GridPattern::ToCellPattern() const {
    // The lambda owns a copy of the layout, so the result stays usable after this pattern is gone.
    // It takes column before row, the reverse of the storage order, and answers false outside the
    // layout.
    return {gridSize.x, gridSize.y, [layout = layout](int column, int row) {
                return row >= 0 && row < static_cast<int>(layout.size()) && column >= 0 &&
                       column < static_cast<int>(layout[static_cast<std::size_t>(row)].size()) &&
                       layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            }};
}

const GridPattern* GridPatternConfig::GetPattern(GridPatternTypes type) {
    // operator[] inserts an empty entry for an unknown type, which is why this method cannot be
    // const. Map nodes do not move, so a returned pointer survives later insertions.
    auto& entry = dictPatterns[type];
    return entry ? &*entry : nullptr;
}

const GridPattern* GridPatternConfig::GetPattern(int type) {
    // The number is not range-checked: 12 simply becomes a key with no pattern and gives nullptr.
    return GetPattern(static_cast<GridPatternTypes>(type));
}

void GridPatternConfig::OnValidate() {
    for (auto& [type, pattern] : dictPatterns) {
        if (!pattern) {
            continue;
        }
        pattern->type = type;
        const auto rows = static_cast<std::size_t>(pattern->gridSize.y);
        const auto columns = static_cast<std::size_t>(pattern->gridSize.x);
        // One wrong row condemns the whole layout. A 3 by 3 pattern with only two rows becomes
        // three rows of three false squares, so its TrueCount() is 0.
        bool fits = pattern->layout.size() == rows;
        for (const auto& row : pattern->layout) {
            fits = fits && row.size() == columns;
        }
        if (!fits) {
            pattern->layout.assign(rows, std::vector<bool>(columns, false));
        }
    }
}

void GridPatternConfig::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    const nlohmann::json* patterns = reader.Find("dictPatterns");
    if (patterns == nullptr) {
        return;
    }
    if (!patterns->is_object()) {
        reader.LogWrongKind("dictPatterns");
        return;
    }
    for (const auto& [key, value] : patterns->items()) {
        std::optional<GridPatternTypes> type = TypeFromKey(key);
        // A fresh pattern for each entry keeps the leftovers of a failed parse out of the next
        // one.
        GridPattern pattern;
        if (!type || !ReadPattern(value, pattern)) {
            reader.LogWrongKind("dictPatterns");
            // A bad entry is logged and skipped; the others still load, and a pattern already
            // filed under that type stays.
            continue;
        }
        // nlohmann::json walks object keys in sorted order, so if both "5" and "Five" are present,
        // "Five" comes later and wins.
        dictPatterns[*type] = std::move(pattern);
    }
    OnValidate();
}

}  // namespace kyv
