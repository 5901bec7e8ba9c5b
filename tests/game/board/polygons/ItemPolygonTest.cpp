/*
 * Tests how a sticker's picture becomes a collider outline and how that outline is reused. The
 * geometry tests check the hull, simplification and outward push with small shapes whose results
 * can be worked out by hand. The others follow ReGeneratePolygon, which takes a cached outline if
 * there is one and otherwise builds and stores it. The cache is static, so tests remove their
 * theme before using it.
 */
#include "game/board/polygons/ItemPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/polygons/ItemPolygonCache.h"

namespace kyv {
namespace {

using eng::Vec2;

// The sprite is one unit square (100 pixels at 100 per unit), and its physics shape is replaced,
// so the outline depends on the given points and not on the blank texture.
std::shared_ptr<eng::Sprite> SpriteWithShapes(std::vector<std::vector<Vec2>> shapes) {
    auto sprite = eng::Sprite::Create(eng::Texture::Create(100, 100), 100.0f);
    sprite->OverridePhysicsShape(std::move(shapes));
    return sprite;
}

// Compares point by point, so the starting corner and the direction must match too. The size check
// returns early, which keeps the loop within `actual`.
void ExpectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "point " << i;
    }
}

class ItemPolygonTest : public ::testing::Test {
  protected:
    // Cleared on both sides: before, in case an earlier test left the theme behind, and after, so
    // that this one doesn't.
    void SetUp() override { ItemPolygonCache::RemoveTheme("sea"); }
    void TearDown() override { ItemPolygonCache::RemoveTheme("sea"); }

    ItemPolygon& Piece(float scale = 1.0f) {
        eng::GameObject& object = app.scene().CreateGameObject("piece");
        object.transform().SetLocalScale({scale, scale, 1.0f});
        // The collider is added first, so it is already on the object when ItemPolygon joins it.
        object.AddComponent<eng::PolygonCollider2D>();
        return object.AddComponent<ItemPolygon>();
    }
    std::vector<Vec2> PathOf(ItemPolygon& piece) {
        auto* poly = piece.gameObject().GetComponent<eng::PolygonCollider2D>();
        // EXPECT is used because ASSERT can't return from a function that yields a value.
        EXPECT_EQ(poly->pathCount(), 1);
        return poly->points();
    }

    eng::Application app;
};

TEST_F(ItemPolygonTest, UnitSquareIsPushedOutAlongItsDiagonalsAndKeepsFourCorners) {
    // A corner moves 0.15 along its diagonal, which is 0.15/√2, about 0.106, on each axis, so 0.5
    // becomes about 0.606.
    const float d = 0.5f + 0.15f / std::sqrt(2.0f);
    struct Case {
        float scale;
        float corner;
    };
    // At scale 2 the push in local units is halved, so it stays about 0.15 in the world.
    const float d2 = 0.5f + 0.075f / std::sqrt(2.0f);
    for (Case c : {Case{1.0f, d}, Case{2.0f, d2}}) {
        ItemPolygon& piece = Piece(c.scale);
        piece.SetSprite(
            SpriteWithShapes({{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}));
        piece.GenerateOuterPolygon();
        float k = c.corner;
        // The result starts at the lower left corner and runs counter-clockwise. At scale 2 the
        // local corner is about 0.553, or 1.106 in the world, where the unpushed corner sits at 1.
        ExpectPoints(PathOf(piece), {{-k, -k}, {k, -k}, {k, k}, {-k, k}});
    }
}

TEST_F(ItemPolygonTest, ConvexHullDropsCollinearAndInnerPointsAndRunsCounterClockwise) {
    // Three points on a line shrink to the two ends, so a hull can have fewer than three points.
    ExpectPoints(ItemPolygon::ConvexHull({{0, 0}, {1, 1}, {2, 2}}), {{0, 0}, {2, 2}});
    // (1, 1) lies inside and (1, 0) lies on the bottom edge; both go. The input is shuffled to
    // show that its order doesn't matter.
    ExpectPoints(ItemPolygon::ConvexHull({{1, 1}, {2, 0}, {0, 0}, {2, 2}, {0, 2}, {1, 0}}),
                 {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    ExpectPoints(ItemPolygon::ConvexHull({{3, 1}, {5, 7}}), {{3, 1}, {5, 7}});
    EXPECT_TRUE(ItemPolygon::ConvexHull({}).empty());
}

TEST_F(ItemPolygonTest, SimplificationKeepsEndsAndDropsPointsWithinTolerance) {
    // 0.07 from the chord is dropped, 0.08 is kept.
    ExpectPoints(ItemPolygon::RamerDouglasPeucker({{0, 0}, {1, 0.07f}, {2, 0}}, 0.07f),
                 {{0, 0}, {2, 0}});
    // Together with the case above this fixes the boundary: a point exactly at the tolerance is
    // dropped, and only a greater distance keeps it.
    ExpectPoints(ItemPolygon::RamerDouglasPeucker({{0, 0}, {1, 0.08f}, {2, 0}}, 0.07f),
                 {{0, 0}, {1, 0.08f}, {2, 0}});
    // Epsilon 0 and short lists come back unchanged.
    ExpectPoints(ItemPolygon::RamerDouglasPeucker({{0, 0}, {1, 0.01f}, {2, 0}}, 0.0f),
                 {{0, 0}, {1, 0.01f}, {2, 0}});
    ExpectPoints(ItemPolygon::RamerDouglasPeucker({{0, 0}, {1, 1}}, 0.07f), {{0, 0}, {1, 1}});
    // With both chord ends equal there is no line, so the plain distance to that point is used: 3
    // and 4 give 5.
    EXPECT_NEAR(ItemPolygon::PerpendicularDistance({3, 4}, {0, 0}, {0, 0}), 5.0f, 1e-5f);
    EXPECT_NEAR(ItemPolygon::PerpendicularDistance({1, 2}, {0, 0}, {4, 0}), 2.0f, 1e-5f);
    // Positive means a left turn, the sign that goes with a counter-clockwise hull.
    EXPECT_FLOAT_EQ(ItemPolygon::Cross({0, 0}, {1, 0}, {0, 1}), 1.0f);
}

TEST_F(ItemPolygonTest, EmptyOutlineGivesOneEmptyPathAndIsCached) {
    ItemPolygonCache::AddTheme("sea");
    ItemPolygon& piece = Piece();
    piece.ReGeneratePolygon("sea", "sea_1", SpriteWithShapes({}));
    EXPECT_TRUE(PathOf(piece).empty());
    // Filled beforehand, so finding it empty proves that the lookup overwrote it. An empty outline
    // is a cache hit, not a miss.
    std::vector<Vec2> cached{{9, 9}};
    EXPECT_TRUE(ItemPolygonCache::TryGetPolygon("sea", "sea_1", cached));
    EXPECT_TRUE(cached.empty());
}

TEST_F(ItemPolygonTest, MissingPictureWarnsAndCachesTheColliderAsItIs) {
    eng::LogCapture log;
    ItemPolygonCache::AddTheme("sea");
    ItemPolygon& piece = Piece();
    auto* poly = piece.gameObject().GetComponent<eng::PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    // With no picture the collider keeps its points, and those are stored under the sticker's id.
    piece.ReGeneratePolygon("sea", "sea_2", nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "[ItemPolygon] No Sprite assigned!"));
    std::vector<Vec2> cached;
    ASSERT_TRUE(ItemPolygonCache::TryGetPolygon("sea", "sea_2", cached));
    ExpectPoints(cached, {{0, 0}, {1, 0}, {0, 1}});
}

TEST_F(ItemPolygonTest, PiecesOfOneStickerShareTheOutlineUntilTheThemeIsRemoved) {
    ItemPolygonCache::AddTheme("sea");
    auto square = SpriteWithShapes({{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}});
    auto triangle = SpriteWithShapes({{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}});
    ItemPolygon& first = Piece();
    first.ReGeneratePolygon("sea", "sea_3", square);
    // A second piece of the same sticker takes the cached outline, whatever its picture.
    ItemPolygon& second = Piece();
    second.ReGeneratePolygon("sea", "sea_3", triangle);
    EXPECT_EQ(PathOf(second).size(), 4u);
    // The cached path returns before the picture is assigned, so the triangle never reaches the
    // second piece.
    EXPECT_EQ(second.sprite(), nullptr);

    ItemPolygonCache::RemoveTheme("sea");
    ItemPolygon& third = Piece();
    // Removing the theme forgets its outlines, so this call misses and builds from the triangle.
    // No AddTheme is needed first.
    third.ReGeneratePolygon("sea", "sea_3", triangle);
    EXPECT_EQ(PathOf(third).size(), 3u);
}

TEST(ItemPolygonCacheTest, EntriesFollowTheThemeLifeCycle) {
    ItemPolygonCache::RemoveTheme("garden");
    ItemPolygonCache::AddPolygon("garden", "garden_1", {{0, 0}, {1, 0}, {0, 1}});
    std::vector<Vec2> points{{5, 5}};
    // The first miss opens the theme; the polygon added before it was dropped.
    EXPECT_FALSE(ItemPolygonCache::TryGetPolygon("garden", "garden_1", points));
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(ItemPolygonCache::HasTheme("garden"));
    ItemPolygonCache::AddPolygon("garden", "garden_1", {{0, 0}, {1, 0}, {0, 1}});
    // Adding a theme that is already open must keep its polygons; the lookup below still finds all
    // three points.
    ItemPolygonCache::AddTheme("garden");
    EXPECT_TRUE(ItemPolygonCache::TryGetPolygon("garden", "garden_1", points));
    EXPECT_EQ(points.size(), 3u);
    ItemPolygonCache::RemoveTheme("garden");
    EXPECT_FALSE(ItemPolygonCache::HasTheme("garden"));
}

}  // namespace
}  // namespace kyv
