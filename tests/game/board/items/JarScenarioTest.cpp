/*
 * Drops pieces into a jar run by the physics engine and checks where they come to rest, merge or
 * get lifted. SetUp ties a GamePlayGroup to fixed rectangles, walls, a floor body and a trigger
 * area, and runs two frames until the group reports its walls as set up. The tests create pieces
 * with Drop, let time pass through app.RunFrames and compare positions with the corners of
 * MainRect. Frame counts are written as seconds times 60, so 5 * 60 is five seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/board/field/BoardPhysicsConfig.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/core/registry/Pool.h"
#include "tests/game/board/items/BoardFixture.h"
#include "tests/support/FixedIngameRects.h"

namespace kyv {
namespace {

// The jar as a new game lays it out, with the reference rectangles and the jar's physics,
// driven by real frames.
class JarScenarioTest : public test::BoardFixture {
  protected:
    GamePlayGroup* group = nullptr;
    std::shared_ptr<FixedIngameRects> rects = std::make_shared<FixedIngameRects>();
    BoardPhysicsConfig physics;

    void SetUp() override {
        BoardFixture::SetUp();
        // With a fixed seed the engine's random draws repeat from run to run, so a physics result
        // that depends on them can be reproduced.
        eng::Random::Seed(11);
        eng::Screen::SetSize(1080, 1920);
        physics.ApplyToWorld(*world);
        eng::GameObject& root = app.scene().CreateGameObject("GamePlay");
        group = &root.AddComponent<GamePlayGroup>();
        // The group and the test share this object, so a later SetMainRect by the test changes
        // what the group reads.
        group->SetScreenRects(rects);
        group->mainCamera = &app.scene().CreateGameObject("camera").AddComponent<eng::Camera>();
        group->upperBox = &Wall("upper");
        group->upperBox->SetIsTrigger(true);
        group->leftBox = &Wall("left");
        group->rightBox = &Wall("right");
        eng::GameObject& ground = app.scene().CreateGameObject("ground");
        group->groundRb = &ground.AddComponent<eng::Rigidbody2D>();
        // A kinematic floor is not moved by gravity or by the weight of the pile, yet its own
        // motion pushes the pieces lying on it.
        group->groundRb->SetBodyType(eng::RigidbodyType2D::Kinematic);
        group->bottomBox = &ground.AddComponent<eng::BoxCollider2D>();
        physics.ApplyToCollider(*group->bottomBox);

        // The validation area: the jar below the full line.
        eng::GameObject& area = app.scene().CreateGameObject("validate");
        area.SetTag(Item::kValidateTag);
        const WorldCorners main = rects->MainRect();
        // Corner 0 gives the bottom left of the jar and corner 2 the top right. The centre is
        // halfway between floor and full line: with a floor at -8 and a line at 4 it would be -2,
        // with a sensor height of 12.
        area.transform().SetPosition({0.0f, (main[0].y + rects->FullRect()[2].y) / 2.0f, 0.0f});
        auto& sensor = area.AddComponent<eng::BoxCollider2D>();
        sensor.SetSize({main[2].x - main[0].x, rects->FullRect()[2].y - main[0].y});
        sensor.SetIsTrigger(true);

        group->SetNewLevel(1);
        app.RunFrames(2);
        ASSERT_TRUE(group->isDoneSetupWall);
    }

    eng::BoxCollider2D& Wall(const char* name) {
        auto& box = app.scene().CreateGameObject(name).AddComponent<eng::BoxCollider2D>();
        physics.ApplyToCollider(box);
        return box;
    }

    // A piece dispensed from a box: set up, dropped from the spawn line.
    Item& Drop(int sticker, int level) {
        eng::GameObject& object = app.scene().CreateGameObject("item");
        app.scene()
            .CreateGameObject("visual", &object.transform())
            .AddComponent<eng::SpriteRenderer>();
        auto& body = object.AddComponent<eng::Rigidbody2D>();
        physics.ApplyToBody(body);
        physics.ApplyToCollider(object.AddComponent<eng::PolygonCollider2D>());
        object.AddComponent<ItemPolygon>();
        Item& item = object.AddComponent<Item>();
        item.SetBoardHost(board.get());
        // The sticker is a zero-based index into the set, so Drop(2, 1) makes the third sticker at
        // level 1.
        item.Setup(set->itemDataList[static_cast<std::size_t>(sticker)], set->id, level, false);
        return item;
    }
};

TEST_F(JarScenarioTest, DroppedPieceFallsIntoTheJarAndRests) {
    Item& piece = Drop(0, 0);
    const eng::Vec3 start = piece.transform().position();
    EXPECT_FLOAT_EQ(start.y, group->SpawnPosY());
    EXPECT_GE(start.x, group->spawnPosXMin());
    EXPECT_LE(start.x, group->spawnPosXMax());

    app.RunFrames(5 * 60);
    const WorldCorners main = rects->MainRect();
    const eng::Rect bounds = piece.col2D->bounds();
    EXPECT_NEAR(bounds.y, main[0].y, 0.1f);  // on the floor
    EXPECT_GE(bounds.x, main[0].x - 0.05f);
    EXPECT_LE(bounds.x + bounds.width, main[2].x + 0.05f);
    EXPECT_LT(piece.rb2D->velocity().Length(), 0.01f);
    EXPECT_TRUE(piece.IsInGameplayField());
    // One piece does not fill the jar.
    EXPECT_FALSE(group->CheckIsFull());
}

TEST_F(JarScenarioTest, TwoEqualPiecesMergeIntoTheNextLevel) {
    Item& first = Drop(1, 0);
    // The first piece gets half a second to fall before the second one appears.
    app.RunFrames(30);
    Item& second = Drop(1, 0);
    app.RunFrames(3 * 60);
    // The merge below presupposes equal pieces, so the test stops here if they differ.
    ASSERT_TRUE(second.IsSameTypeItem(&first));

    // What the drag handler does on a drop onto an equal piece.
    first.Merge(false);
    second.Remove(false);
    app.RunFrames(60);

    EXPECT_EQ(first.ItemLevel(), 1);
    EXPECT_EQ(first.CurrentSprite(), set->itemDataList[1]->blackSprite);
    ASSERT_EQ(board->removed.size(), 1u);
    EXPECT_EQ(board->removed.front(), &second);
    EXPECT_FALSE(second.IsSameTypeItem(&first));  // different levels now
    EXPECT_TRUE(first.gameObject().activeSelf());
}

TEST_F(JarScenarioTest, BannerRaisesTheFloorAndTheFloorLiftsThePile) {
    Item& piece = Drop(2, 1);
    app.RunFrames(4 * 60);
    const float restingY = piece.transform().position().y;
    WorldCorners main = rects->MainRect();
    const float oldBottom = main[0].y;
    // Corners 0 and 3 are the two bottom corners. Raising both by the same amount keeps the edge
    // level and leaves the top of the jar where it was.
    main[0].y += 1.5f;
    main[3].y += 1.5f;
    rects->SetMainRect(main);
    // The rectangle is replaced before the event is raised, so listeners that react at once
    // already read the new floor.
    EventDispatcher::RaiseEvent(nullptr, EventList::Ads::ON_BANNER_LOADED_AND_SHOWED);
    app.RunFrames(2 * 60);
    // The floor body sits 5 units below the edge it stands for: an old bottom of -8 becomes -6.5,
    // which puts the body at -11.5.
    EXPECT_NEAR(group->groundRb->position().y, oldBottom + 1.5f - 5.0f, 1e-3f);
    // The tolerance is wider than for the floor, because the piece is carried by contacts and
    // settles again after the lift.
    EXPECT_NEAR(piece.transform().position().y, restingY + 1.5f, 0.1f);
}

TEST_F(JarScenarioTest, PileOfDroppedPiecesStaysInsideTheJar) {
    std::vector<Item*> pieces;
    const int stickers = static_cast<int>(set->itemDataList.size());
    for (int i = 0; i < 60; ++i) {
        // Stickers cycle through the set and levels through 0, 1 and 2. One piece every 6 frames
        // makes six seconds of dropping for 60 pieces.
        pieces.push_back(&Drop(i % stickers, i % 3));
        app.RunFrames(6);
    }
    app.RunFrames(6 * 60);
    const WorldCorners main = rects->MainRect();
    int slow = 0;
    for (Item* piece : pieces) {
        const eng::Vec3 p = piece->transform().position();
        // Positions are compared here, not outlines, so the bounds can be strict without a
        // tolerance.
        EXPECT_GT(p.x, main[0].x);
        EXPECT_LT(p.x, main[2].x);
        EXPECT_GT(p.y, main[0].y);
        slow += piece->rb2D->velocity().Length() < 0.05f ? 1 : 0;
    }
    // The pile has come to rest (whether Box2D lets it sleep is the physics layer's matter).
    EXPECT_EQ(slow, static_cast<int>(pieces.size()));
}

}  // namespace
}  // namespace kyv
