#pragma once

#include <map>
#include <optional>
#include <vector>

#include "game/core/config/BaseConfig.h"
#include "game/core/ui/UIUtils.h"

namespace kyv {

// A pattern per cell count; callers pick the one whose value is their count.
enum class GridPatternTypes { None = 0, One, Two, Three, Four, Five, Six, Seven, Eight, Nine };

// Where the cells of a count go: `gridSize.x` columns by `gridSize.y` rows, true where a
// cell sits, indexed layout[row][column].
struct GridPattern {
    struct Size {
        int x = 0;
        int y = 0;
    };
    GridPatternTypes type = GridPatternTypes::None;
    Size gridSize;
    std::vector<std::vector<bool>> layout;

    // How many squares take a cell.
    int TrueCount() const;
    // The pattern as the grid-layout helpers read it.
    GridCellPattern ToCellPattern() const;
};

// The reward patterns, one per cell count. Written as
// {"dictPatterns": {"Five": {"gridSize": [3, 3], "layout": [[false, true, false], …]}, …}},
// keyed by the type's name or number.
class GridPatternConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(GridPatternConfig, "_KYV.GridPatternConfig")

    std::map<GridPatternTypes, std::optional<GridPattern>> dictPatterns;

    // The pattern filed under the type, or nullptr; a miss files the type with no pattern.
    const GridPattern* GetPattern(GridPatternTypes type);
    const GridPattern* GetPattern(int type);

    // Every pattern takes its key as its type; a layout not of the pattern's shape becomes
    // all false in that shape.
    void OnValidate();
    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
