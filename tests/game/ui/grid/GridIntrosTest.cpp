/*
 * Checks two intro animations by stepping frames of 0.05 s and looking at cells at chosen times.
 * Both follow the same order: SetupAnim moves the cells to the start position, PlayAnim sends them
 * back one after another, and StopAnim may cut this short. Either way the cells must end at their
 * stored Position. The grid intro also scales its cells from zero, while the vertical one keeps
 * the layout group off during the move.
 */
#include "game/ui/grid/GridIntros.h"

#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "tests/game/ui/grid/GridFixture.h"

namespace kyv::test {
namespace {

class GridIntrosTest : public GridFixture {
  protected:
    // Cells and pattern are both handed over before the caller runs SetupAnim, which needs the
    // final places to return to.
    GridMoveAndScaleAnimUI& MakeIntro(int cellCount) {
        MakeGrid({600, 600}, {10, 10}, cellCount);
        start = &app.scene().CreateGameObjectWith<eng::RectTransform>("Start").transform();
        start->SetPosition({0, -500, 0});
        intro = &grid->gameObject().AddComponent<GridMoveAndScaleAnimUI>();
        intro->grid = eng::WeakRef<CustomGridLayout>(grid);
        intro->startPos = eng::WeakRef<eng::Transform>(start);
        intro->SetCells(Refs(static_cast<std::size_t>(cellCount)));
        const GridPattern nine = Pattern(std::vector<std::vector<bool>>(3, {true, true, true}));
        intro->SetPattern(&nine);
        return *intro;
    }
    // Compares where the cell is now with the place the grid gave it, and asks for full size as
    // well.
    bool InPlace(GridCell& cell) {
        const eng::Vec2 at = Anchored(cell);
        return std::abs(at.x - cell.Position().x) < 0.01f &&
               std::abs(at.y - cell.Position().y) < 0.01f &&
               cell.transform().localScale() == eng::Vec3{1, 1, 1};
    }
    void RunTo(double seconds, double from) {
        // The small margin absorbs rounding in the summed frame times. Without it a clock at
        // 0.5499999 would run one frame too many for 0.55.
        while (eng::Time::time() - from + 1e-6 < seconds) {
            app.RunFrames(1, 0.05f);
        }
    }

    eng::Transform* start = nullptr;
    GridMoveAndScaleAnimUI* intro = nullptr;
};

TEST_F(GridIntrosTest, NineCellsFlyOutOneAfterAnotherTheLastInPlaceAt2Point1) {
    MakeIntro(9);
    intro->SetupAnim({});
    for (GridCell* cell : cells) {
        EXPECT_EQ(cell->transform().localScale(), (eng::Vec3{0, 0, 0}));
        EXPECT_NEAR(cell->transform().position().y, -500.0f, 0.01f);
    }
    int done = 0;
    intro->PlayAnim([&] { ++done; });
    // The sequence starts in the tween pass of the next frame; times count from there.
    app.RunFrames(1, 0.05f);
    const double t0 = eng::Time::time();
    // Each cell starts 0.2 s after the one before and takes 0.5 s. At 0.55 s the first has landed
    // and the second is under way.
    RunTo(0.55, t0);
    EXPECT_TRUE(InPlace(*cells[0]));
    EXPECT_GT(cells[1]->transform().localScale().x, 0.0f) << "the second started at 0.2 s";
    // The ninth cell starts at 8 * 0.2 = 1.6 s, so its scale is still zero here, and it lands at
    // 1.6 + 0.5 = 2.1 s.
    RunTo(1.6, t0);
    EXPECT_EQ(cells[8]->transform().localScale(), (eng::Vec3{0, 0, 0}));
    RunTo(1.7, t0);
    EXPECT_GT(cells[8]->transform().localScale().x, 0.0f);
    EXPECT_FALSE(InPlace(*cells[8]));
    RunTo(2.1, t0);
    for (GridCell* cell : cells) {
        EXPECT_TRUE(InPlace(*cell)) << cell->gameObject().name();
    }
    // A count instead of a flag shows the callback ran once, not repeatedly.
    EXPECT_EQ(done, 1);
}

TEST_F(GridIntrosTest, StopHalfwayPutsEveryCellInPlaceAtFullSize) {
    MakeIntro(9);
    intro->SetupAnim({});
    intro->PlayAnim({});
    // 16 frames are 0.8 s, well before the last cell's start at 1.6 s, so the stop catches both
    // landed and waiting cells.
    app.RunFrames(16, 0.05f);
    ASSERT_FALSE(InPlace(*cells[8]));
    intro->StopAnim();
    for (GridCell* cell : cells) {
        EXPECT_TRUE(InPlace(*cell)) << cell->gameObject().name();
    }
    // Stopping also removes the sequence, so no later frame can move the cells again.
    EXPECT_EQ(TweenUtils::SequenceCount(&intro->transform()), 0u);
}

TEST_F(GridIntrosTest, VerticalListSlidesBackRowByRowWithTheLayoutOffMeanwhile) {
    eng::GameObject& list = app.scene().CreateGameObjectWith<eng::RectTransform>("List");
    auto& layout = list.AddComponent<eng::VerticalLayoutGroup>();
    std::vector<GridCell*> rows;
    for (int i = 0; i < 5; ++i) {
        eng::GameObject& row = app.scene().CreateGameObjectWith<eng::RectTransform>(
            "Row" + std::to_string(i), &list.transform());
        // The rows get their places by hand, 100 apart, and these are the places the intro has to
        // restore.
        static_cast<eng::RectTransform&>(row.transform()).SetAnchoredPosition({0, -100.0f * i});
        rows.push_back(&row.AddComponent<GridCell>());
    }
    eng::GameObject& hidden =
        app.scene().CreateGameObjectWith<eng::RectTransform>("Hidden", &list.transform());
    hidden.AddComponent<GridCell>();
    hidden.SetActive(false);
    eng::Transform& from = app.scene().CreateGameObjectWith<eng::RectTransform>("From").transform();
    from.SetPosition({0, -2000, 0});
    auto& intro = list.AddComponent<VerticalMoveUpAnimUI>();
    intro.startPos = eng::WeakRef<eng::Transform>(&from);
    intro.layoutGroup = eng::WeakRef<eng::VerticalLayoutGroup>(&layout);

    intro.SetupAnim({});
    // The layout group and the animation would both set row positions, so the group is off from
    // setup until the end.
    EXPECT_FALSE(layout.enabled());
    ASSERT_EQ(intro.ActiveCells().size(), 5u) << "hidden rows are left out";
    // Position keeps the row's place in the list while its transform already waits at the start.
    EXPECT_EQ(rows[4]->Position(), (eng::Vec2{0, -400}));
    EXPECT_NEAR(rows[4]->transform().position().y, -2000.0f, 0.01f);

    int done = 0;
    intro.PlayAnim([&] { ++done; });
    app.RunFrames(1, 0.05f);
    const double t0 = eng::Time::time();
    const eng::Vec2 waiting = Anchored(*rows[4]);
    // The fifth row waits 0.2 s, which fits a delay of 4 * 0.05 s. Its position at that moment
    // must still be the one read after the first frame.
    while (eng::Time::time() - t0 + 1e-6 < 0.2) {
        app.RunFrames(1, 0.05f);
    }
    EXPECT_EQ(Anchored(*rows[4]), waiting) << "the last row starts at 0.2 s";
    EXPECT_FALSE(layout.enabled());
    while (eng::Time::time() - t0 + 1e-6 < 0.5) {
        app.RunFrames(1, 0.05f);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Anchored(*rows[static_cast<std::size_t>(i)]), (eng::Vec2{0, -100.0f * i}));
    }
    EXPECT_TRUE(layout.enabled());
    EXPECT_EQ(done, 1);

    // The same intro is set up again after a full run. Two frames are at most 0.1 s, so the last
    // row has not started when StopAnim must put it home and switch the layout back on.
    intro.SetupAnim({});
    intro.PlayAnim({});
    app.RunFrames(2, 0.05f);
    intro.StopAnim();
    EXPECT_TRUE(layout.enabled());
    EXPECT_EQ(Anchored(*rows[4]), (eng::Vec2{0, -400}));
}

}  // namespace
}  // namespace kyv::test
