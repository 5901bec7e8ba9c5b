/*
 * Runs the outline path from end to end with real content: the built-in theme is loaded, its first
 * sticker's outline is generated into a polygon collider, and the physics world drops that piece
 * onto a box. The outline is then measured in world space to show that it touches the floor and
 * has stopped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/content/FolderContentSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/board/catalogue/ThemeContent.h"
#include "game/board/polygons/ItemPolygon.h"
#include "game/board/polygons/ItemPolygonCache.h"

namespace kyv {
namespace {

// A generated sticker's outline, made into the piece's collider, lets the piece fall onto a
// floor and come to rest on it instead of passing through or hovering.
TEST(GeneratedStickerRestsTest, PieceWithGeneratedOutlineRestsOnTheFloor) {
    eng::Application app;
    auto& world = app.scene().AddSystem<eng::PhysicsWorld2D>();
    auto loader = ThemeContent::CreateLoader(app.dispatcher(),
                                             std::filesystem::path(MJ_CONTENT_DIR) / "builtin");
    auto catalogue = ThemeContent::LoadCatalogue(loader);
    ASSERT_NE(catalogue, nullptr);
    auto handle = catalogue->orderedThemeList.front()->GetMergeDataAsync();
    // The theme data arrives through the dispatcher, so the handle is only done once the queue has
    // been drained.
    app.dispatcher().Drain();
    ASSERT_TRUE(handle.IsDone());
    auto set = handle.Result();
    ASSERT_NE(set, nullptr);
    auto sticker = set->itemDataList.front();

    eng::GameObject& floor = app.scene().CreateGameObject("floor");
    // The box is 1 high and centred on the origin, which puts its top at y 0.5.
    floor.AddComponent<eng::BoxCollider2D>().SetSize({20.0f, 1.0f});

    eng::GameObject& piece = app.scene().CreateGameObject("piece");
    piece.transform().SetPosition({0.0f, 3.0f, 0.0f});
    piece.AddComponent<eng::Rigidbody2D>();
    auto& poly = piece.AddComponent<eng::PolygonCollider2D>();
    // The theme is opened before generation, because the cache drops polygons added to a theme it
    // doesn't hold.
    ItemPolygonCache::AddTheme(set->id);
    piece.AddComponent<ItemPolygon>().ReGeneratePolygon(set->id, sticker->id,
                                                        sticker->defaultSprite);
    ASSERT_GE(poly.points().size(), 3u);

    // 400 steps of 0.02 make 8 simulated seconds, ample for a drop from y 3 and for the piece to
    // settle.
    for (int i = 0; i < 400; ++i) {
        world.Simulate(0.02f);
    }
    // At rest, with the outline's lowest point on the floor's top (y 0.5).
    float lowest = 1e9f;
    for (eng::Vec2 p : poly.points()) {
        // Points are local to the piece, which may have tipped over while landing, so each goes
        // through the full transform.
        lowest = std::min(lowest, piece.transform().TransformPoint({p.x, p.y, 0.0f}).y);
    }
    EXPECT_NEAR(lowest, 0.5f, 0.05f);
    // The height alone could match in passing; the low speed shows the piece has really stopped.
    EXPECT_LT(piece.GetComponent<eng::Rigidbody2D>()->velocity().Length(), 0.05f);
    // The cache is static and would carry the theme into later tests.
    ItemPolygonCache::RemoveTheme(set->id);
}

}  // namespace
}  // namespace kyv
