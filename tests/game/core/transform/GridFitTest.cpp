/*
 * Checks the geometry helpers for grids: the size of a grid with gaps, the scale that stretches a
 * sprite over it, the length of a path, and the order of a layout's children under a pattern of
 * true and false cells. The first two share their numbers, since the sprite cases scale onto the
 * first grid of the size cases. The pattern tests build a small scene, run the setup once and
 * compare the names of the children in sibling order, along with which fillers were switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/transform/TransformHelper.h"
#include "game/core/transform/VectorUtils.h"
#include "game/core/ui/UIUtils.h"
#include "tests/support/CaseNames.h"

namespace kyv {
namespace {

struct GridFitCase {
    eng::Vec2 gridSize;
    int width;
    int height;
    // A fraction of the cell size, not a length. With cells 2 wide, 4 columns and space 0.5, each
    // of the 3 gaps is 0.5 x 2 = 1, so the width is 4 x 2 + 3 = 11. The height has one gap of 0.5
    // x 3, giving 2 x 3 + 1.5 = 7.5.
    float space;
    eng::Vec3 expected;
};

class GridFitTest : public ::testing::TestWithParam<GridFitCase> {};

TEST_P(GridFitTest, CellsAndGapsAddUp) {
    const GridFitCase c = GetParam();
    const eng::Vec3 size = TransformHelper::GetSizeGridsFit(c.gridSize, c.width, c.height, c.space);
    EXPECT_FLOAT_EQ(size.x, c.expected.x);
    EXPECT_FLOAT_EQ(size.y, c.expected.y);
    EXPECT_FLOAT_EQ(size.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridFitTest,
    ::testing::Values(GridFitCase{{2.0f, 3.0f}, 4, 2, 0.5f, {11.0f, 7.5f, 0.0f}},
                      // One cell has no gap.
                      GridFitCase{{1.5f, 2.5f}, 1, 1, 0.3f, {1.5f, 2.5f, 0.0f}},
                      // No gap: the cells side by side.
                      GridFitCase{{2.0f, 2.0f}, 3, 5, 0.0f, {6.0f, 10.0f, 0.0f}},
                      GridFitCase{{1.0f, 1.0f}, 10, 3, 0.1f, {10.9f, 3.2f, 0.0f}}),
    [](const ::testing::TestParamInfo<GridFitCase>& info) {
        // A test name may hold only letters, digits and underscores, so the fraction goes through
        // NamePart and not through to_string, which would put a decimal point in it.
        return std::to_string(info.param.width) + "By" + std::to_string(info.param.height) + "Gap" +
               eng::test::NamePart(info.param.space);
    });

// A sprite of 1 x 2 world units (100 x 200 pixels at 100 pixels per unit).
std::shared_ptr<eng::Sprite> TallSprite() {
    return eng::Sprite::Create(eng::Texture::Create(100, 200), 100.0f);
}

struct SpriteFitCase {
    float angleZ;
    eng::Vec3 expected;
};

class SpriteFitTest : public ::testing::TestWithParam<SpriteFitCase> {};

// The scale is the grid size divided by the sprite size: 11 / 1 and 7.5 / 2 = 3.75. After an odd
// number of quarter turns the sprite's width lies along the grid's height, so the divisions swap
// to 7.5 / 1 and 11 / 2 = 5.5. The 45 degree case keeps the unturned result.
TEST_P(SpriteFitTest, ScalesTheSpriteOntoTheGridTurnedByQuarterTurns) {
    const SpriteFitCase c = GetParam();
    auto sprite = TallSprite();
    // The fitted grid is 11 x 7.5 (see above).
    const eng::Vec3 scale =
        TransformHelper::GetScaleSpriteFit(sprite.get(), {2.0f, 3.0f}, 4, 2, 0.5f, c.angleZ);
    EXPECT_FLOAT_EQ(scale.x, c.expected.x);
    EXPECT_FLOAT_EQ(scale.y, c.expected.y);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteFitTest,
                         ::testing::Values(SpriteFitCase{0.0f, {11.0f, 3.75f, 1.0f}},
                                           SpriteFitCase{180.0f, {11.0f, 3.75f, 1.0f}},
                                           SpriteFitCase{45.0f, {11.0f, 3.75f, 1.0f}},
                                           SpriteFitCase{90.0f, {7.5f, 5.5f, 1.0f}},
                                           SpriteFitCase{270.0f, {7.5f, 5.5f, 1.0f}},
                                           SpriteFitCase{-90.0f, {7.5f, 5.5f, 1.0f}}),
                         [](const ::testing::TestParamInfo<SpriteFitCase>& info) {
                             return "Turned" + eng::test::NamePart(info.param.angleZ);
                         });

TEST(SpriteFit, WithoutASpriteSizeTheScaleStaysOne) {
    eng::LogCapture log;
    EXPECT_EQ(TransformHelper::GetScaleSpriteFit(nullptr, {2.0f, 3.0f}, 4, 2, 0.5f, 0.0f),
              eng::Vec3::One());
    // A rectangle of zero width: dividing the grid width by it would give an infinite scale, so
    // this sprite is handled like a null one.
    auto empty = eng::Sprite::Create(eng::Texture::Create(8, 8), {0, 0, 0, 8});
    EXPECT_EQ(TransformHelper::GetScaleSpriteFit(empty.get(), {2.0f, 3.0f}, 4, 2, 0.5f, 0.0f),
              eng::Vec3::One());
    // One message for the null sprite and one for the empty one.
    EXPECT_EQ(log.Count("TransformHelper.GetScaleSpriteFit: no sprite size"), 2);
}

TEST(VectorUtils, PathLengthSumsTheLegs) {
    // The legs are 5 (a 3-4-5 triangle) and 12 along z, which add up to 17.
    const std::vector<eng::Vec3> path{{0, 0, 0}, {3, 4, 0}, {3, 4, 12}};
    EXPECT_FLOAT_EQ(VectorUtils::CalculateDistance(path), 17.0f);
    // A repeated point adds a leg of length 0. The call also shows that a plain array is accepted
    // as well as a vector.
    const eng::Vec3 array[] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 3}};
    EXPECT_FLOAT_EQ(VectorUtils::CalculateDistance(array), 2.0f);
    // A single point or an empty list has no leg, so the length is 0 and not an error.
    EXPECT_FLOAT_EQ(VectorUtils::CalculateDistance(std::vector<eng::Vec3>{{5, 5, 5}}), 0.0f);
    EXPECT_FLOAT_EQ(VectorUtils::CalculateDistance({}), 0.0f);
}

// Marks a grid child as a reward cell.
class RewardCell : public eng::Component {};

// The member order matters: the grid is created in the scene and the layout is added to the grid,
// and members are initialised in the order of their declaration.
struct GridScene {
    eng::Scene scene;
    eng::GameObject& grid;
    eng::GridLayoutGroup& layout;

    GridScene()
        : grid(scene.CreateGameObjectWith<eng::RectTransform>("Grid", nullptr)),
          layout(grid.AddComponent<eng::GridLayoutGroup>()) {}

    // Children are added in call order, so the order of these calls in a test is the sibling order
    // before the pattern is applied.
    eng::GameObject& Child(const std::string& name, bool reward, bool active = true) {
        eng::GameObject& child =
            scene.CreateGameObjectWith<eng::RectTransform>(name, &grid.transform());
        if (reward) {
            child.AddComponent<RewardCell>();
        }
        child.SetActive(active);
        return child;
    }

    // Inactive children are listed too, which lets a test see where hidden cells and unused
    // fillers end up.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (eng::Transform* child : grid.transform().children()) {
            names.push_back(child->gameObject().name());
        }
        return names;
    }
};

TEST(UIUtils, GridPatternPlacesRewardsOnTrueCellsAndFillersElsewhere) {
    GridScene s;
    // The fillers start inactive and ahead of the rewards, so both the switching on and the new
    // order must come from the setup.
    eng::GameObject& empty1 = s.Child("empty1", false, false);
    eng::GameObject& empty2 = s.Child("empty2", false, false);
    eng::GameObject& empty3 = s.Child("empty3", false, false);
    s.Child("reward1", true);
    s.Child("hidden", true, false);  // inactive: not a cell of the pattern
    s.Child("reward2", true);
    s.Child("reward3", true);

    // 2 columns x 3 rows; rewards at (0,0), (1,1) and (1,2).
    const bool layout[2][3] = {{true, false, false}, {false, true, true}};
    // The first index is the column and the second the row. With 3 rows, cell (1,1) goes to
    // sibling index 3 x 1 + 1 = 4, where reward2 is expected. The hidden child is pushed behind
    // the six cells.
    GridCellPattern pattern{2, 3, [&](int i, int j) { return layout[i][j]; }};
    UIUtils::SetupGridPattern<RewardCell>(s.layout, pattern, {&empty1, &empty2, &empty3});

    EXPECT_EQ(s.layout.constraint(), eng::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(s.layout.constraintCount(), 2);
    // Sibling index = rows x column + row.
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"reward1", "empty1", "empty2", "empty3",
                                                   "reward2", "reward3", "hidden"}));
    EXPECT_TRUE(empty1.activeSelf());
    EXPECT_TRUE(empty2.activeSelf());
    EXPECT_TRUE(empty3.activeSelf());
}

TEST(UIUtils, GridPatternSwitchesOnOnlyTheFillersItNeeds) {
    GridScene s;
    s.Child("reward1", true);
    s.Child("reward2", true);
    s.Child("reward3", true);
    eng::GameObject& spare1 = s.Child("spare1", false, false);
    eng::GameObject& spare2 = s.Child("spare2", false, false);

    // 2 x 2 with one filler cell at (1,0).
    GridCellPattern pattern{2, 2, [](int i, int j) { return !(i == 1 && j == 0); }};
    UIUtils::SetupGridPattern<RewardCell>(s.layout, pattern, {&spare1, &spare2});

    EXPECT_TRUE(spare1.activeSelf());
    EXPECT_FALSE(spare2.activeSelf());
    EXPECT_EQ(s.Order(),
              (std::vector<std::string>{"reward1", "reward2", "spare1", "reward3", "spare2"}));
}

TEST(UIUtils, AMismatchedPatternIsReportedAndTheRestPlaced) {
    GridScene s;
    s.Child("reward1", true);
    eng::GameObject& empty1 = s.Child("empty1", false, false);

    // Two reward cells wanted, one present.
    GridCellPattern pattern{1, 3, [](int, int j) { return j != 1; }};
    eng::LogCapture log;
    UIUtils::SetupGridPattern<RewardCell>(s.layout, pattern, {&empty1});

    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "UIUtils.SetupGridPattern: the pattern does not match the cells"));
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"reward1", "empty1"}));
}

}  // namespace
}  // namespace kyv
