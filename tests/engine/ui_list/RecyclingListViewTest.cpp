/*
 * Tests a scrolling list that creates cell objects just for the visible range and reuses them for
 * other indices. A counting data source stands behind each list: the list asks it for the number
 * of cells, their sizes and the cells themselves, and the source takes each cell back from the
 * list by template. Comparing how often objects were built with how often cells were filled shows
 * whether recycling works. Layout options are set before ReloadData(), which computes the layout
 * and shows the first cells.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/list/RecyclingListView.h"

namespace eng {
namespace {

// A data source of `count` cells: even indices use the "row" template, odd ones the "banner"
// template when `twoTemplates`; every build and every fill is counted.
class TestSource : public IListDataSource {
  public:
    // The builders capture this, so the source has to stay at its address while its prefabs are in
    // use. They count new objects only, which keeps built apart from filled.
    TestSource()
        : row("row",
              [this](Scene& s, Transform* parent) -> GameObject& {
                  ++built;
                  return s.CreateGameObject("row", parent);
              }),
          banner("banner", [this](Scene& s, Transform* parent) -> GameObject& {
              ++built;
              return s.CreateGameObject("banner", parent);
          }) {}

    int GetNumberOfCells(RecyclingListView&) override { return count; }
    // With no sizes given, each cell is 100 long. Otherwise sizes needs an entry for every index
    // below count, as the lookup is not range checked.
    float GetCellViewSize(RecyclingListView&, int dataIndex) override {
        return sizes.empty() ? 100.0f : sizes[static_cast<std::size_t>(dataIndex)];
    }
    ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int) override {
        if (returnNothing) {
            return nullptr;
        }
        const Prefab& prefab = twoTemplates && dataIndex % 2 == 1 ? banner : row;
        // The list may hand back a recycled cell that still carries the name and callback of its
        // earlier index, so both are set on every fill.
        ListCellView& cell = list.GetCellView(prefab);
        cell.gameObject().SetName(prefab.name() + std::to_string(dataIndex));
        // Reads the index when the refresh runs, not when the cell is filled, so the record shows
        // what the cell stands for at that moment.
        cell.onRefresh = [this, &cell] { refreshed.push_back(cell.dataIndex); };
        ++filled;
        return &cell;
    }

    Prefab row;
    Prefab banner;
    int count = 1000;
    std::vector<float> sizes;
    bool twoTemplates = false;
    bool returnNothing = false;
    int built = 0;
    int filled = 0;
    std::vector<int> refreshed;
};

class RecyclingListViewTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // Builds a scroller with its content as a child object and connects the data source. It leaves
    // ReloadData() to the test, so that spacing, padding or direction can be changed first.
    RecyclingListView& MakeList(float viewport) {
        GameObject& object = app.scene().CreateGameObject("scroller");
        GameObject& content = app.scene().CreateGameObject("content", &object.transform());
        auto& list = object.AddComponent<RecyclingListView>();
        list.SetContainer(&content.transform());
        list.SetDataSource(&source);
        list.SetViewportSize(viewport);
        return list;
    }
    std::vector<int> ShownIndices(const RecyclingListView& list) const {
        std::vector<int> out;
        for (const ListCellView* cell : list.ActiveCellViews()) {
            out.push_back(cell->dataIndex);
        }
        return out;
    }

    Application app;
    TestSource source;
};

TEST_F(RecyclingListViewTest, AThousandCellListKeepsOnlyTheVisibleCellsAlive) {
    RecyclingListView& list = MakeList(550.0f);
    list.ReloadData();
    EXPECT_FLOAT_EQ(list.ContentSize(), 100000.0f);
    // The viewport covers 0 to 550 and cell 5 starts at 500, so six cells are needed.
    EXPECT_EQ(ShownIndices(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(source.built, 6);

    // Scroll through the whole list: the same few objects serve every index.
    for (float p = 0.0f; p <= list.ScrollSize(); p += 37.0f) {
        // Steps of 37 are shorter than a cell, so no index is skipped and each is filled at least
        // once. A window of 550 can touch seven cells, for example 0 to 6 at position 74.
        list.SetScrollPosition(p);
        EXPECT_LE(list.ActiveCellCount(), 7);
    }
    list.SetNormalizedScrollPosition(1.0f);
    EXPECT_EQ(ShownIndices(list), (std::vector<int>{994, 995, 996, 997, 998, 999}));
    EXPECT_LE(source.built, 8);
    EXPECT_GE(source.filled, 1000);
    EXPECT_LE(list.ActiveCellCount() + list.RecycledCellCount(), source.built);
    // Two objects are the scroller and its content; the rest are cells, whether shown or waiting
    // for reuse.
    EXPECT_LE(app.scene().ObjectCount(), 2u + 8u);

    // Cells sit down the axis from the content's top, centred on their slot.
    const ListCellView* last = list.GetCellViewAtDataIndex(999);
    ASSERT_NE(last, nullptr);
    // Cell 999 covers 99900 to 100000, so its centre is at 99950, negative because y points up.
    // The container moves up by the scroll position to bring it into view.
    EXPECT_FLOAT_EQ(last->transform().localPosition().y, -99950.0f);
    EXPECT_FLOAT_EQ(list.container().localPosition().y, 100000.0f - 550.0f);
}

TEST_F(RecyclingListViewTest, CellsOfDifferentSizesAndTemplatesRecycleByTemplate) {
    source.count = 6;
    source.twoTemplates = true;
    source.sizes = {50, 200, 50, 200, 50, 200};
    RecyclingListView& list = MakeList(260.0f);
    list.spacing = 10.0f;
    list.paddingStart = 20.0f;
    list.ReloadData();
    // Starts: 20, 80, 290, 350, 560, 620.
    EXPECT_EQ(ShownIndices(list), (std::vector<int>{0, 1}));
    // Cell 1 ends at 280 and cell 4 starts at 560, right on the far edge, so both stay out and
    // just 2 and 3 are shown.
    list.SetScrollPosition(300.0f);  // 300..560
    EXPECT_EQ(ShownIndices(list), (std::vector<int>{2, 3}));
    for (const ListCellView* cell : list.ActiveCellViews()) {
        const std::string expected = cell->dataIndex % 2 == 1 ? "banner" : "row";
        EXPECT_EQ(cell->cellIdentifier, expected);
        EXPECT_EQ(cell->gameObject().name(), expected + std::to_string(cell->dataIndex));
    }
    EXPECT_EQ(source.built, 2);  // each template's one object was reused
    // Cell 3 starts at 350 and is 200 long, which puts its centre at 450.
    EXPECT_FLOAT_EQ(list.GetCellViewAtDataIndex(3)->transform().localPosition().y, -450.0f);
}

TEST_F(RecyclingListViewTest, ReloadKeepsTheScrollFactorAndRefreshTouchesOnlyShownCells) {
    RecyclingListView& list = MakeList(500.0f);
    list.ReloadData();
    source.count = 100;
    list.ReloadData(0.5f);
    // The content is now 100 cells of 100, so half of the scroll range of 9500 is 4750, which
    // falls inside cell 47.
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.5f * (10000.0f - 500.0f));
    EXPECT_EQ(ShownIndices(list).front(), 47);

    source.refreshed.clear();
    const int filledBefore = source.filled;
    // A refresh runs the callbacks of the cells already shown, in their order, without going back
    // to the data source.
    list.RefreshActiveCellViews();
    EXPECT_EQ(source.refreshed, ShownIndices(list));
    EXPECT_EQ(source.filled, filledBefore);  // nothing asked anew

    source.count = 3;  // fewer cells than fit: nothing to scroll
    list.ReloadData(1.0f);
    // The content of 300 is shorter than the viewport of 500. The scroll range stops at zero
    // instead of going negative, so a factor of 1 still shows the list from its start.
    EXPECT_FLOAT_EQ(list.ScrollSize(), 0.0f);
    EXPECT_EQ(ShownIndices(list), (std::vector<int>{0, 1, 2}));
}

TEST_F(RecyclingListViewTest, JumpToIndexTweensTheScrollAndRunsItsCompletion) {
    RecyclingListView& list = MakeList(500.0f);
    list.spacing = 10.0f;
    list.ReloadData();
    // Index 20 starts at 2200; with spacing its slot begins 10 earlier and is 110 long.
    EXPECT_FLOAT_EQ(list.ScrollPositionForDataIndex(20, 0.0f, 0.2f, true), 2190.0f + 22.0f);
    // The middle of index 20 (2250) in the middle of the viewport.
    EXPECT_FLOAT_EQ(list.ScrollPositionForDataIndex(20, 0.5f, 0.5f, false), 2000.0f);
    EXPECT_FLOAT_EQ(list.ScrollPositionForDataIndex(0, 0.5f, 0.0f, true), 0.0f);  // clamped

    int completed = 0;
    Tween jump =
        list.JumpToDataIndex(20, 0.0f, 0.2f, true, Ease::OutQuad, 0.5f, [&] { ++completed; });
    EXPECT_TRUE(list.IsJumping());
    app.RunFrames(4, 0.125f);  // started, then 0.375 s
    // After 0.375 of 0.5 s the progress is 0.75, which this ease turns into 0.9375, so the
    // position is about 2073.75.
    const float expected = 2212.0f * EvaluateEase(Ease::OutQuad, 0.75f);
    EXPECT_NEAR(list.ScrollPosition(), expected, 0.01f);
    // Each index takes 110 with its spacing, so this position lies in cell 18. Finding it shows
    // that cells are filled during the jump and not just at its end.
    EXPECT_TRUE(list.GetCellViewAtDataIndex(static_cast<int>(expected / 110.0f)) != nullptr);
    app.RunFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 2212.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(list.IsJumping());

    // A jump replaced by another never completes; a jump without time arrives at once.
    int first = 0;
    list.JumpToDataIndex(500, 0, 0, true, Ease::Linear, 1.0f, [&] { ++first; });
    app.RunFrames(2, 0.1f);
    list.JumpToDataIndex(3, 0, 0, false, Ease::Linear, 0.0f, [&] { ++completed; });
    // Index 3 starts at 3 times 110. The check comes before another frame runs, so a jump of zero
    // duration must move the list inside the call.
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 330.0f);
    // Two seconds would let the replaced one-second jump finish, move the list or call its
    // completion if it were still running.
    app.RunFrames(20, 0.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 330.0f);
}

TEST_F(RecyclingListViewTest, DestroyingTheListDuringAJumpStopsItSafely) {
    RecyclingListView& list = MakeList(500.0f);
    list.ReloadData();
    int completed = 0;
    list.JumpToDataIndex(50, 0, 0, true, Ease::Linear, 1.0f, [&] { ++completed; });
    app.RunFrames(3, 0.1f);
    // The jump is at most 0.3 s into its one second. The frames after it would expose a tween that
    // still scrolls the destroyed list or completes.
    app.scene().Destroy(list.gameObject());
    app.RunFrames(20, 0.1f);
    EXPECT_EQ(completed, 0);
}

TEST_F(RecyclingListViewTest, HorizontalListsRunRightwardsAndMissingCellsAreLogged) {
    RecyclingListView& list = MakeList(250.0f);
    list.direction = ListScrollDirection::Horizontal;
    list.cellPivot = 0.0f;
    list.ReloadData(0.0f);
    list.SetScrollPosition(120.0f);
    EXPECT_EQ(ShownIndices(list), (std::vector<int>{1, 2, 3}));
    // With a pivot of 0 a cell is placed by its start and not its centre, so cell 2 is at 200. The
    // container moves left by the scroll position.
    EXPECT_FLOAT_EQ(list.GetCellViewAtDataIndex(2)->transform().localPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(list.container().localPosition().x, -120.0f);

    LogCapture log;
    // Keeps the expected errors off the console while the capture records them. The setting is
    // switched back on right after the scroll.
    Log::SetConsoleEnabled(false);
    source.returnNothing = true;
    // The window of 400 to 650 needs cells 4, 5 and 6, and the source returns null for each. The
    // earlier cells have left the window, so none remain active.
    list.SetScrollPosition(400.0f);
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Recycling list scroller: no cell for data index 6"));
    EXPECT_EQ(list.ActiveCellCount(), 0);
}

}  // namespace
}  // namespace eng
