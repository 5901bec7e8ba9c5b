#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/board/drag/ItemDragHandler.h"
#include "game/board/drag/ItemDragging.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "tests/game/board/drag/DragFixture.h"

namespace kyv::test {
namespace {

float Alpha(const Item& item) {
    return item.spriteRenderer->color().a;
}

// A drop lands where the finger is; a piece of another sticker lies close by so that the
// overlap query finds more than the partner.
TEST_F(DragTest, ADroppedPieceMergesWithTheNearerOfTwoEqualPieces) {
    Item& dragged = Piece(0, 0, {-4.0f, -4.0f});
    const float r = dragged.MergeRadius();
    ASSERT_GT(r, 0.2f);
    const eng::Vec2 drop{2.0f, -2.0f};
    Item& nearer = Piece(0, 0, drop + eng::Vec2{0.2f * r, 0.0f});
    Item& farther = Piece(0, 0, drop + eng::Vec2{-0.5f * r, 0.0f});
    Item& other = Piece(1, 0, drop + eng::Vec2{0.0f, 0.8f * r});

    PressAndMove({-4.0f, -4.0f}, drop);
    // While dragged the piece stays where it lies, see-through, and the ghost follows.
    ItemDragging* ghost = Handler(dragged).itemDragging();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(GhostsOut(), 1u);
    EXPECT_NEAR(ghost->transform().position().x, drop.x, 0.01f);
    EXPECT_NEAR(ghost->transform().position().y, drop.y, 0.01f);
    EXPECT_EQ(ghost->spriteRenderer->sprite(), dragged.CurrentSprite());
    EXPECT_NEAR(dragged.transform().position().x, -4.0f, 0.01f);
    EXPECT_FLOAT_EQ(Alpha(dragged), 0.5f);
    EXPECT_EQ(dragBoard->interactions, std::vector<bool>{true}) << "the hint timer restarts";

    Release(drop);
    EXPECT_EQ(nearer.ItemLevel(), 1);
    EXPECT_EQ(farther.ItemLevel(), 0);
    EXPECT_EQ(other.ItemLevel(), 0);
    EXPECT_EQ(board->removed, std::vector<BaseItem*>{&dragged});
    EXPECT_EQ(Handler(dragged).itemDragging(), nullptr);
    EXPECT_EQ(GhostsOut(), 0u) << "the ghost went back to the pool";
}

TEST_F(DragTest, APartnerThatIsTheOnlyHitDoesNotMergeAndTheGhostFliesBack) {
    Item& dragged = Piece(0, 0, {-4.0f, -4.0f});
    const eng::Vec2 drop{2.0f, -2.0f};
    Item& partner = Piece(0, 0, drop);
    Drag({-4.0f, -4.0f}, drop);
    EXPECT_EQ(partner.ItemLevel(), 0);
    EXPECT_TRUE(board->removed.empty());
    ASSERT_NE(Handler(dragged).itemDragging(), nullptr) << "returning";
    Seconds(0.8f);
    EXPECT_EQ(Handler(dragged).itemDragging(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(dragged), 1.0f);
}

TEST_F(DragTest, TheReturnTakesThreeQuartersOfASecondAndBlocksANewDrag) {
    Item& dragged = Piece(0, 0, {-4.0f, -4.0f});
    Drag({-4.0f, -4.0f}, {3.0f, 2.0f});
    ItemDragHandler& handler = Handler(dragged);
    ItemDragging* ghost = handler.itemDragging();
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(handler.isDraggable());
    EXPECT_EQ(&ghost->transform().parent()->gameObject(), &dragged.gameObject())
        << "it flies back under its piece";

    // A second touch on the piece during the return starts nothing.
    Seconds(0.2f);
    PressAndMove({-4.0f, -4.0f}, {0.0f, 0.0f});
    EXPECT_EQ(handler.itemDragging(), ghost);
    EXPECT_EQ(GhostsOut(), 1u);
    EXPECT_EQ(dragBoard->interactions.size(), 1u);
    Release({0.0f, 0.0f});

    Seconds(0.6f);  // 0.75 s since the release, give or take a frame
    EXPECT_EQ(handler.itemDragging(), nullptr);
    EXPECT_TRUE(handler.isDraggable());
    EXPECT_FLOAT_EQ(Alpha(dragged), 1.0f);
    EXPECT_EQ(GhostsOut(), 0u);

    // Back at rest the piece drags again, with the pooled ghost.
    PressAndMove({-4.0f, -4.0f}, {0.0f, 0.0f});
    EXPECT_NE(handler.itemDragging(), nullptr);
    EXPECT_EQ(dragBoard->interactions.size(), 2u);
    Release({0.0f, 0.0f});
}

TEST_F(DragTest, ABurningPieceDropsItsGhostAndCannotBeDragged) {
    Item& dragged = Piece(0, 0, {-4.0f, -4.0f});
    PressAndMove({-4.0f, -4.0f}, {0.0f, 0.0f});
    ASSERT_NE(Handler(dragged).itemDragging(), nullptr);
    dragged.Burn();
    Frames(1);
    EXPECT_EQ(Handler(dragged).itemDragging(), nullptr);
    EXPECT_EQ(GhostsOut(), 0u);
    EXPECT_FALSE(Handler(dragged).isDraggable());
    Release({0.0f, 0.0f});  // the end of the drag finds no ghost and changes nothing
    EXPECT_EQ(GhostsOut(), 0u);
}

// A piece taken off the board under the finger (a board clear, a bomb) takes its ghost
// along: nothing stays on the board, and the pooled piece drags again in its next life.
TEST_F(DragTest, APieceLeavingTheBoardMidDragTakesItsGhostAlong) {
    for (const bool returning : {false, true}) {
        SCOPED_TRACE(returning ? "while flying back" : "while dragged");
        Item& piece = Piece(0, 0, {-4.0f, -4.0f});
        PressAndMove({-4.0f, -4.0f}, {0.0f, 0.0f});
        if (returning) {
            Release({0.0f, 0.0f});
            Seconds(0.2f);
        }
        ASSERT_NE(Handler(piece).itemDragging(), nullptr);
        board->RemoveItem(piece);
        Frames(1);
        EXPECT_EQ(GhostsOut(), 0u);
        if (!returning) {
            Release({0.0f, 0.0f});
        }
        Seconds(1.0f);
        EXPECT_EQ(GhostsOut(), 0u);

        piece.gameObject().SetActive(true);
        piece.Setup(set->itemDataList[0], set->id, 0, false);
        Place(piece, {-4.0f, -4.0f});
        PressAndMove({-4.0f, -4.0f}, {0.0f, 0.0f});
        EXPECT_NE(Handler(piece).itemDragging(), nullptr);
        Release({0.0f, 0.0f});
        Seconds(1.0f);
        board->RemoveItem(piece);
    }
}

TEST_F(DragTest, APooledPieceKeepsItsHandlerAndDragsAgainAfterItsNextSetUp) {
    Item& piece = Piece(0, 0, {-4.0f, -4.0f});
    ItemDragHandler& handler = Handler(piece);
    EXPECT_EQ(handler.CurrentItem(), static_cast<IMerge*>(&piece));
    handler.SetDraggble(false);
    piece.Setup(set->itemDataList[2], set->id, 1, false);
    Place(piece, {-4.0f, -4.0f});
    EXPECT_TRUE(handler.isDraggable());
    EXPECT_EQ(handler.CurrentItem(), static_cast<IMerge*>(&piece));
}

}  // namespace
}  // namespace kyv::test
