/*
 * Shared base for the grid tests: it builds a grid with child cells in a scene and gives short
 * ways to make patterns and cell references. Tween state is static, so it is cleared around each
 * test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/TweenUtils.h"
#include "game/ui/grid/CustomGridLayout.h"
#include "game/ui/grid/GridCell.h"

namespace kyv::test {

// The outer vector holds rows from the top, so its length is gridSize.y and the first row's length
// is gridSize.x. At least one row is needed, since front() is undefined on an empty vector.
inline GridPattern Pattern(std::vector<std::vector<bool>> layout) {
    GridPattern pattern;
    pattern.gridSize = {static_cast<int>(layout.front().size()), static_cast<int>(layout.size())};
    pattern.layout = std::move(layout);
    return pattern;
}

// A grid rectangle with `cellCount` cells as its children, awake.
class GridFixture : public ::testing::Test {
  protected:
    void SetUp() override { TweenUtils::Clear(); }
    void TearDown() override { TweenUtils::Clear(); }

    CustomGridLayout& MakeGrid(eng::Vec2 size, eng::Vec2 spacing, int cellCount) {
        eng::GameObject& object = app.scene().CreateGameObjectWith<eng::RectTransform>("Grid");
        // The object stays off until size, children and spacing are set, so it is complete when
        // switched on.
        object.SetActive(false);
        static_cast<eng::RectTransform&>(object.transform()).SetSizeDelta(size);
        for (int i = 0; i < cellCount; ++i) {
            eng::GameObject& child = app.scene().CreateGameObjectWith<eng::RectTransform>(
                "Cell" + std::to_string(i), &object.transform());
            // Cells are appended, so a second MakeGrid call in one test would keep the earlier
            // ones in front.
            cells.push_back(&child.AddComponent<GridCell>());
        }
        grid = &object.AddComponent<CustomGridLayout>();
        grid->spacing = spacing;
        object.SetActive(true);
        return *grid;
    }
    // Takes the first cells in creation order; count must not exceed cells.size().
    std::vector<GridCellRef> Refs(std::size_t count) {
        std::vector<GridCellRef> refs;
        for (std::size_t i = 0; i < count; ++i) {
            refs.emplace_back(cells[i]);
        }
        return refs;
    }
    static eng::Vec2 Anchored(GridCell& cell) {
        return static_cast<eng::RectTransform&>(cell.transform()).anchoredPosition();
    }

    eng::Application app;
    CustomGridLayout* grid = nullptr;
    std::vector<GridCell*> cells;
};

}  // namespace kyv::test
