/*
 * Checks how a grid turns a pattern of true and false squares into numbered places and then puts
 * cells on them. SetupPattern comes first and fixes the mapping and cell size; SetupCells then
 * assigns the listed cells in order and hides the grid's other cells. The last two tests cover the
 * config that supplies patterns by type, first built by hand and then loaded from the shipped
 * assets.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/LogCapture.h"
#include "game/core/config/ConfigAssets.h"
#include "game/ui/grid/GridTypes.h"
#include "tests/game/ui/grid/GridFixture.h"

namespace kyv::test {
namespace {

using CustomGridLayoutTest = GridFixture;

TEST_F(CustomGridLayoutTest, TrueSquaresAreNumberedRowByRowFromTheTopLeft) {
    MakeGrid({300, 300}, {0, 0}, 5);
    const GridPattern plus =
        Pattern({{false, true, false}, {true, true, true}, {false, true, false}});
    grid->SetupPattern(&plus);
    // Each entry is index to (column, row). False squares take no number, so index 0 is the top
    // middle square (1, 0), not the corner.
    const std::map<int, std::pair<int, int>> expected{
        {0, {1, 0}}, {1, {0, 1}}, {2, {1, 1}}, {3, {2, 1}}, {4, {1, 2}}};
    EXPECT_EQ(grid->layoutMapping(), expected);
    EXPECT_EQ(grid->ListCells().size(), 5u);
    for (GridCell* cell : cells) {
        auto& rect = static_cast<eng::RectTransform&>(cell->transform());
        // With both anchors at the centre, a cell's anchored position counts from the middle of
        // the grid.
        EXPECT_EQ(rect.anchorMin(), (eng::Vec2{0.5f, 0.5f}));
        EXPECT_EQ(rect.anchorMax(), (eng::Vec2{0.5f, 0.5f}));
    }
}

TEST_F(CustomGridLayoutTest, CellsAndGapsFillTheRectangleWithCentresFromItsMiddle) {
    MakeGrid({600, 400}, {20, 20}, 6);
    const GridPattern full = Pattern({{true, true, true}, {true, true, true}});
    grid->SetupPattern(&full);
    // Gaps come off before dividing: (600 - 2 * 20) / 3 = 186.667 wide and (400 - 20) / 2 = 190
    // high.
    EXPECT_NEAR(grid->cellSize().x, 186.667f, 0.01f);
    EXPECT_NEAR(grid->cellSize().y, 190.0f, 0.01f);
    grid->SetupCells(Refs(6));
    // Column 0 lies one cell and one gap left of the middle: -(186.667 + 20) = -206.667. Row 0
    // lies half of 190 + 20 above it, at 105, since y points up.
    EXPECT_NEAR(cells[0]->Position().x, -206.667f, 0.01f);
    EXPECT_NEAR(cells[0]->Position().y, 105.0f, 0.01f);
    EXPECT_NEAR(cells[4]->Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(cells[4]->Position().y, -105.0f, 0.01f);
    EXPECT_NEAR(cells[5]->Position().x, 206.667f, 0.01f);
    EXPECT_NEAR(cells[2]->Size().x, 186.667f, 0.01f);
    for (GridCell* cell : cells) {
        EXPECT_TRUE(cell->gameObject().activeSelf());
    }
}

TEST_F(CustomGridLayoutTest, EmptyListChangesNothingAndCellsLeftOutAreHidden) {
    MakeGrid({400, 200}, {0, 0}, 4);
    const GridPattern two = Pattern({{true, true}});
    grid->SetupPattern(&two);
    grid->SetupCells({});
    for (GridCell* cell : cells) {
        EXPECT_TRUE(cell->gameObject().activeSelf()) << "an empty list hides nothing";
    }
    // Cells 2 and 3 are not in the list but are children of the grid, so the grid itself switches
    // them off.
    grid->SetupCells(Refs(2));
    EXPECT_TRUE(cells[0]->gameObject().activeSelf());
    EXPECT_TRUE(cells[1]->gameObject().activeSelf());
    EXPECT_FALSE(cells[2]->gameObject().activeSelf());
    EXPECT_FALSE(cells[3]->gameObject().activeSelf());
    EXPECT_EQ(grid->ListActiveCells().size(), 2u);

    grid->SetupPattern(nullptr);  // ignored: the previous pattern stays
    ASSERT_TRUE(grid->pattern().has_value());
    EXPECT_EQ(grid->pattern()->gridSize.x, 2);
}

TEST_F(CustomGridLayoutTest, MoreCellsThanSquaresLaysOutThoseThatFitAndHidesTheRest) {
    MakeGrid({400, 200}, {0, 0}, 4);
    const GridPattern two = Pattern({{true, true}});
    grid->SetupPattern(&two);
    eng::LogCapture log;
    grid->SetupCells(Refs(4));
    EXPECT_TRUE(cells[0]->gameObject().activeSelf());
    EXPECT_TRUE(cells[1]->gameObject().activeSelf());
    EXPECT_FALSE(cells[2]->gameObject().activeSelf());
    EXPECT_FALSE(cells[3]->gameObject().activeSelf());
    // Too many cells is logged and not fatal: the first two are still placed.
    EXPECT_EQ(log.Count("CustomGridLayout.SetupCells: 4 cells but 2 squares; 2 hidden"), 1);
    // Two columns in 400 are 200 wide each, with centres at -100 and 100.
    EXPECT_NEAR(cells[1]->Position().x, 100.0f, 0.01f);
}

// Without a pattern there are no squares, so the overflow rule hides every listed cell.
TEST_F(CustomGridLayoutTest, CellsBeforeAnyPatternStayHidden) {
    MakeGrid({400, 200}, {0, 0}, 2);
    eng::LogCapture log;
    grid->SetupCells(Refs(2));
    EXPECT_FALSE(cells[0]->gameObject().activeSelf());
    EXPECT_FALSE(cells[1]->gameObject().activeSelf());
    EXPECT_EQ(log.Count("CustomGridLayout.SetupCells: 2 cells but 0 squares; 2 hidden"), 1);
}

TEST(GridPatternConfigTest, MissFilesTheTypeWithNoPatternAndValidationFixesTheShape) {
    GridPatternConfig config;
    EXPECT_EQ(config.GetPattern(GridPatternTypes::Four), nullptr);
    // The failed lookup leaves an entry under the type, so a count of 1 does not mean a pattern
    // exists.
    EXPECT_EQ(config.dictPatterns.count(GridPatternTypes::Four), 1u);
    GridPattern wrong;
    wrong.gridSize = {3, 2};
    wrong.layout = {{true, true}};
    config.dictPatterns[GridPatternTypes::Six] = wrong;
    // Validation takes the type from the dictionary key and the shape from gridSize. The one row
    // of two does not fit 3 columns by 2 rows, so it gives way to a blank layout and its true
    // squares are lost.
    config.OnValidate();
    const GridPattern* fixed = config.GetPattern(6);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->type, GridPatternTypes::Six);
    EXPECT_EQ(fixed->layout, (std::vector<std::vector<bool>>(2, std::vector<bool>(3, false))));
}

TEST(GridPatternConfigTest, ShippedPatternsHaveOneSquarePerCell) {
    auto types = std::make_shared<ConfigTypes>();
    // The types are registered before loading, so the asset can be read as a GridPatternConfig.
    RegisterGridConfigTypes(*types);
    ConfigAssets assets(std::string(MJ_SOURCE_DIR) + "/assets/config", types);
    eng::LogCapture log;
    auto config = assets.LoadAs<GridPatternConfig>("GridPatternConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(log.Count("wrong kind"), 0);
    for (int count = 1; count <= 9; ++count) {
        const GridPattern* pattern = config->GetPattern(count);
        ASSERT_NE(pattern, nullptr) << count;
        // Patterns are looked up by cell count, so each needs exactly that many true squares;
        // fewer would hide cells.
        EXPECT_EQ(pattern->TrueCount(), count);
        EXPECT_EQ(static_cast<int>(pattern->type), count);
        const GridCellPattern cells = pattern->ToCellPattern();
        EXPECT_EQ(cells.columns, pattern->gridSize.x);
    }
}

}  // namespace
}  // namespace kyv::test
