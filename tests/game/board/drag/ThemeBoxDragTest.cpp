/*
 * Plays whole drags of theme boxes with a scripted finger: when a box may be dragged, what its
 * ghost shows, how the ghost gets home and how a drop on the trash ends in a paid deletion. A test
 * first opens the gate with Allow(), places a box with Box() and then moves the finger through
 * DragScene. Outcomes are read from the box's handler, the host's records, the pool and the
 * wallet. A returning ghost needs about 0.75 s, so tests wait 0.8 s or more before they expect it
 * gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/box/ThemeBoxTemplate.h"
#include "game/board/drag/DragPrefabs.h"
#include "game/board/drag/ItemDragHandler.h"
#include "game/board/drag/ThemeBoxDragging.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/popups/RemoveThemePanel.h"
#include "tests/game/board/box/BoxFixture.h"
#include "tests/game/board/drag/DragFixture.h"
#include "tests/game/board/drag/DragScene.h"

namespace kyv::test {
namespace {

// Theme boxes made from the game's box template wrapped with the drag handler, on the
// laid-out jar, with the economy, the boosters' popups and the object pool of BoxTest.
class ThemeBoxDragTest : public BoxTest {
  protected:
    void SetUp() override {
        BoxTest::SetUp();
        // Set after the base set-up and before the first box, since Handler() dereferences the
        // component without a check and needs it on each box.
        box_template =
            DragPrefabs::WithDragHandler(ThemeBoxTemplate(), DragPrefabs::ThemeBoxDragging());
        s = std::make_unique<DragScene>(app());
        ASSERT_TRUE(s->LayOut());
    }

    // `n` is the total on the box's counter, the 10 in "3/10". Transform and body are moved
    // together, and one frame runs before a test can press on the box.
    ThemeBox& Box(eng::Vec2 at, int n = 7, int themeIndex = 0) {
        ThemeBox& box = MakeBox(themeIndex, n);
        box.transform().SetPosition({at.x, at.y, 0.0f});
        box.rb2D->SetPosition(at);
        box.rb2D->SetVelocity({});
        s->Frames(1);
        return box;
    }
    // Both conditions of the gate at once: the number of decorated themes and the upgrade.
    void Allow(int decorated, bool upgrade) {
        Player()->decoratedCollectionCount = decorated;
        game->isHaveTrashBinUpgrade = upgrade;
    }
    static ItemDragHandler& Handler(ThemeBox& box) { return *box.GetComponent<ItemDragHandler>(); }
    // Looks at this box's handler alone and so gives 0 or 1; a ghost the handler has let go of
    // shows up only in the pool's count.
    std::size_t GhostsOut(const ThemeBox& box) const {
        return box.GetComponent<ItemDragHandler>()->itemDragging() != nullptr ? 1u : 0u;
    }
    // Corners 0 and 2 lie opposite each other, so their mean is the centre. The canvas turns it
    // into screen pixels, and the button must therefore sit under one.
    static eng::Vec2 ScreenOf(const eng::Button& button) {
        auto& rt = static_cast<const eng::RectTransform&>(button.transform());
        const auto corners = rt.GetWorldCorners();
        const eng::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        return button.GetComponentInParent<eng::Canvas>()->WorldToScreenPoint(centre).xy();
    }

    std::unique_ptr<DragScene> s;
};

TEST_F(ThemeBoxDragTest, ABoxDragsOnlyAfterTheFirstDecoratedThemeWithTheUpgrade) {
    struct Case {
        const char* name;
        int decorated;
        bool upgrade;
        bool drags;
    };
    const Case cases[] = {
        {"no theme decorated yet", 0, true, false},
        {"no usable upgrade", 3, false, false},
        {"a decorated theme and the upgrade", 1, true, true},
    };
    const eng::Vec2 at{-3.0f, 4.0f};
    ThemeBox& box = Box(at);
    ASSERT_TRUE(box.IsDraggable()) << "an open box";
    const std::size_t spawned = host.spawned.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Allow(c.decorated, c.upgrade);
        // The host's count runs on through the cases, so each case compares with its own start.
        const int interactions = host.interactions;
        s->PressAndMove(at, {1.0f, 1.0f});
        EXPECT_EQ(Handler(box).itemDragging() != nullptr, c.drags);
        EXPECT_EQ(box.IsInteractable(), !c.drags) << "a dragged box takes no taps";
        EXPECT_EQ(host.interactions - interactions, c.drags ? 1 : 0);
        // The finger comes back and lets go over the box it started on.
        s->Move({1.0f, 1.0f}, at + eng::Vec2{0.2f, 0.0f});
        s->Release(at + eng::Vec2{0.2f, 0.0f});
        s->Seconds(0.9f);  // any return ends
        EXPECT_EQ(GhostsOut(box), 0u);
        EXPECT_TRUE(box.IsInteractable());
        // Press and release fall on the same box, which could pass for a tap. Nothing may be
        // dispensed, not even in the two cases where no ghost appears.
        EXPECT_EQ(host.spawned.size(), spawned) << "a drag is never a tap as well";
    }
    // A tap still dispenses.
    s->Tap(at);
    s->Frames(2);
    EXPECT_EQ(host.spawned.size(), spawned + 1);
}

TEST_F(ThemeBoxDragTest, ALockedBoxDoesNotDragAndABoxDroppedOnAnotherFliesBack) {
    Allow(1, true);
    ThemeBox& box = Box({-3.0f, 4.0f});
    ThemeBox& other = Box({3.0f, 4.0f}, 7, 1);
    other.ChangeBoxState(BoxState::Lock, false);
    s->PressAndMove({3.0f, 4.0f}, {0.0f, 0.0f});
    EXPECT_EQ(Handler(other).itemDragging(), nullptr);
    s->Release({0.0f, 0.0f});

    s->Drag({-3.0f, 4.0f}, {3.0f, 4.0f});
    // The ghost is still out right after the drop because it is on its way back; the box itself is
    // neither removed nor recycled.
    ASSERT_NE(Handler(box).itemDragging(), nullptr);
    s->Seconds(0.8f);
    EXPECT_EQ(Handler(box).itemDragging(), nullptr);
    EXPECT_TRUE(host.removedBoxes.empty());
    EXPECT_TRUE(host.recycled.empty());
}

// The board can lock a box while its ghost is under the finger (a box spawned by a finished
// sticker fills the board): the ghost must still go home, and the box stays undraggable.
TEST_F(ThemeBoxDragTest, ABoxLockedDuringItsDragStillTakesItsGhostBack) {
    Allow(1, true);
    ThemeBox& box = Box({-3.0f, 4.0f});
    s->PressAndMove({-3.0f, 4.0f}, {0.0f, 0.0f});
    ASSERT_NE(Handler(box).itemDragging(), nullptr);
    box.ChangeBoxState(BoxState::Lock, false);
    s->Release({0.0f, 0.0f});
    s->Seconds(0.8f);
    EXPECT_EQ(Handler(box).itemDragging(), nullptr);
    // The pool is asked as well, because the handler could have forgotten its ghost while the
    // ghost was still out.
    EXPECT_EQ(pools->ActiveCount(), 0u) << "no ghost left on the board";
    EXPECT_FALSE(Handler(box).isDraggable());
    // The lock stops dragging only; taps are taken again once the drag is over.
    EXPECT_TRUE(box.IsInteractable());

    // Opened again while a later ghost flies back, it drags once the ghost is home.
    box.ChangeBoxState(BoxState::Open, false);
    s->Drag({-3.0f, 4.0f}, {0.0f, 0.0f});
    // Locked and opened within the same flight: opening must not allow a drag while the ghost is
    // out, and the box must become draggable without a further state change when it lands.
    box.ChangeBoxState(BoxState::Lock, false);
    box.ChangeBoxState(BoxState::Open, false);
    EXPECT_FALSE(Handler(box).isDraggable()) << "still flying back";
    s->Seconds(0.8f);
    EXPECT_TRUE(Handler(box).isDraggable());
}

TEST_F(ThemeBoxDragTest, TheGhostShowsTheBoxAsItIsNow) {
    Allow(1, true);
    for (const bool bombBox : {false, true}) {
        SCOPED_TRACE(bombBox ? "bomb box" : "ordinary box");
        // Set before the box is made. Index 4 is the fifth theme counted from 0, so the same theme
        // gives an ordinary box in the first round and a bomb box in the second.
        game->isHaveBomb = bombBox;
        // With bombs on, every fifth theme's box drops them.
        ThemeBox& box = Box({-3.0f, 4.0f}, 10, 4);
        ASSERT_EQ(box.IsBombBox(), bombBox);
        box.UpdateDoneSticker(3, false);
        s->PressAndMove({-3.0f, 4.0f}, {0.0f, 0.0f});
        // The handler holds the ghost by its base type. The cast gives null for a missing ghost as
        // well as for one of another kind, so the assertion covers both.
        auto* ghost = dynamic_cast<ThemeBoxDragging*>(Handler(box).itemDragging());
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->spriteRenderer->sprite(), box.CurrentSprite());
        EXPECT_EQ(ghost->txt->text(), "3/10");
        EXPECT_EQ(ghost->energyIcon->activeSelf(), !bombBox);
        EXPECT_EQ(ghost->bombIcon->activeSelf(), bombBox);
        // The box keeps its icons as sprite renderers, the ghost as game objects, hence the
        // component lookup before the sprites are compared.
        const eng::SpriteRenderer* own = bombBox ? box.bombIcon : box.energyIcon;
        eng::GameObject* shown = bombBox ? ghost->bombIcon : ghost->energyIcon;
        EXPECT_EQ(shown->GetComponent<eng::SpriteRenderer>()->sprite(), own->sprite());
        EXPECT_EQ(ghost->transform().localScale(), box.transform().localScale());
        EXPECT_EQ(ghost->themeIcon->sprite(), box.ThemeIconSprite());
        s->Release({0.0f, 0.0f});
        s->Seconds(0.9f);
        // The box leaves the host's list and is switched off once its ghost is home, so that the
        // next round's box is the only one at this place.
        host.boxes.pop_back();
        box.gameObject().SetActive(false);
    }
}

// Over the trash field the box asks its price; paying deletes it through the board.
TEST_F(ThemeBoxDragTest, ABoxDroppedOnTheTrashIsDeletedForItsPrice) {
    Allow(1, true);
    ThemeBox& box = Box({-3.0f, 4.0f});
    // Tops the wallet up to exactly the price plus 10, whatever it held. With a price of 50 and 20
    // gems in hand it adds 40, and paying leaves the 10 checked at the end.
    wallet_->AddCurrency(CurrencyTypes::Gem, box.RemovePrice() + 10 - Gems(), "test");
    s->Drag({-3.0f, 4.0f}, s->TrashCentre());
    Settle(60);
    auto* confirm = layer()->GetPopup<PopupConfirmDelete>();
    ASSERT_TRUE(IsTopPopup<PopupConfirmDelete>());
    RemoveThemePanel* panel = confirm->removeThemePanel.Get();
    ASSERT_TRUE(panel->gameObject().activeInHierarchy()) << "a box gets the priced panel";
    ASSERT_NE(Handler(box).itemDragging(), nullptr) << "the ghost waits on the trash field";

    // The button lies on a canvas, not in the jar, so its place is given in screen pixels and does
    // not pass through the board camera.
    s->TapScreen(ScreenOf(*panel->btnGem.Get()));
    Settle(60);
    // Paying has to show in each place: the host recycles this one box, the price is gone, the bin
    // gets one sprite and the waiting ghost is released.
    EXPECT_EQ(host.recycled, std::vector<ThemeBox*>{&box});
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(s->bin.sprites.size(), 1u);
    EXPECT_EQ(Handler(box).itemDragging(), nullptr);
}

}  // namespace
}  // namespace kyv::test
