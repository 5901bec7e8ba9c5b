/*
 * Drives the trash gesture end to end: a piece is dragged onto the trash field, a confirmation
 * popup opens, and its buttons either give the piece back or throw it away. Fingers are simulated
 * through the drag fixture, so a tap passes through the same screen-point path as a drag. The
 * popup opens and closes over time, which is why the tests run a second of frames before they look
 * at it. What the game did is read from the fixture's recording board, bin and sounds. The last
 * test turns to pointer order, with the popup lying over another piece.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/drag/ItemDragHandler.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/economy/boosters/popups/BoosterPopupsBuilder.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/popups/RemoveOtherPanel.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/scene/UISceneBuilder.h"
#include "game/ui/standin/StandInThemeGallery.h"
#include "tests/game/board/drag/DragFixture.h"

namespace kyv::test {
namespace {

// The drag board with the game's UI tree and the trash confirmation popup in its global
// layer, the UI module made as the module provider makes it.
class TrashFieldTest : public DragTest {
  protected:
    // The base set-up comes first because it readies the scene used here. The popups join the UI
    // tree before the module is added and initialised, and one frame runs before the popup is
    // looked up. A null popup stops the test here, since the helpers dereference it.
    void SetUp() override {
        DragTest::SetUp();
        eng::PrefabLibrary prefabs;
        RegisterUIPrefabs(prefabs, std::make_shared<StandInThemeGallery>());
        eng::GameObject& root = eng::Instantiate(app.scene(), *prefabs.Find(kUIModulePrefab));
        AddBoosterPopups(app.scene(), root);
        ui = &root.AddComponent<UIModule>();
        auto config = std::make_shared<BaseModuleConfig>();
        config->moduleName = UIModule::kTypeName;
        ui->Init(config);
        Frames(1);
        confirm = ui->GetPopupController(ScreenGroupTypes::Global)->GetPopup<PopupConfirmDelete>();
        ASSERT_NE(confirm, nullptr);
    }

    // Asks for activity in the hierarchy, so a popup under an inactive parent counts as hidden
    // even when its own flag is on.
    bool ConfirmShown() const { return confirm->gameObject().activeInHierarchy(); }
    // The screen point at the centre of a button, where a finger taps it.
    static eng::Vec2 ScreenOf(const eng::Button& button) {
        auto& rt = static_cast<const eng::RectTransform&>(button.transform());
        const auto corners = rt.GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 50) and (300,
        // 150) give (200, 100).
        const eng::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        return button.GetComponentInParent<eng::Canvas>()->WorldToScreenPoint(centre).xy();
    }

    UIModule* ui = nullptr;
    PopupConfirmDelete* confirm = nullptr;
};

TEST_F(TrashFieldTest, ReleasingOverTheTrashAsksAndNoFliesTheGhostBack) {
    Item& piece = Piece(0, 0, {-4.0f, -4.0f});
    // The same point serves for the move, the release and the later ghost check, so the ghost must
    // rest where the finger let go.
    const eng::Vec2 trash = s->TrashCentre();
    PressAndMove({-4.0f, -4.0f}, trash);
    // Checked before the release, because letting go turns the field off again.
    EXPECT_TRUE(s->field->IsTrashFieldActive()) << "the field lights while the finger is over it";
    Release(trash);
    EXPECT_FALSE(s->field->IsTrashFieldActive());
    Seconds(1.0f);
    ASSERT_TRUE(ConfirmShown());
    RemoveOtherPanel* panel = confirm->removeOtherPanel.Get();
    ASSERT_TRUE(panel->gameObject().activeInHierarchy()) << "a piece gets the plain panel";
    // The ghost waits on the trash field while the popup asks.
    ItemDragging* ghost = Handler(piece).itemDragging();
    ASSERT_NE(ghost, nullptr);
    EXPECT_NEAR(ghost->transform().position().x, trash.x, 0.01f);
    EXPECT_NEAR(ghost->transform().position().y, trash.y, 0.01f);

    s->TapScreen(ScreenOf(*panel->btnNo.Get()));
    Seconds(1.0f);
    EXPECT_FALSE(ConfirmShown());
    // After No there must be no trace of the drag: no ghost, full opacity on the piece, and
    // nothing recorded as removed or binned.
    EXPECT_EQ(Handler(piece).itemDragging(), nullptr);
    EXPECT_EQ(GhostsOut(), 0u);
    EXPECT_FLOAT_EQ(piece.spriteRenderer->color().a, 1.0f);
    EXPECT_TRUE(board->removed.empty());
    EXPECT_TRUE(s->bin.sprites.empty());
}

TEST_F(TrashFieldTest, ConfirmingSendsThePictureToTheBinAndTheUnitsBackToTheBox) {
    Item& piece = Piece(3, 1, {-4.0f, -4.0f});
    // Taken before the drag, so the bin is compared with the very sprite the piece showed. Shared
    // pointers compare by identity, so an equal-looking copy would fail.
    const auto sprite = piece.CurrentSprite();
    Drag({-4.0f, -4.0f}, s->TrashCentre());
    Seconds(1.0f);
    ASSERT_TRUE(ConfirmShown());
    s->TapScreen(ScreenOf(*confirm->removeOtherPanel.Get()->btnConfirm.Get()));
    Seconds(1.0f);
    EXPECT_FALSE(ConfirmShown());
    EXPECT_EQ(s->bin.sprites, std::vector<std::shared_ptr<eng::Sprite>>{sprite});
    ASSERT_EQ(board->addedBack.size(), 1u);
    EXPECT_EQ(board->addedBack[0].itemId, piece.ItemId());
    EXPECT_EQ(board->addedBack[0].count, 2) << "a level-1 piece is two dispensed units";
    EXPECT_EQ(board->removed, std::vector<BaseItem*>{&piece});
    EXPECT_EQ(sounds->Count("Audio.TRASH"), 1);
    EXPECT_EQ(GhostsOut(), 0u);
}

// The popup is drawn over the board: a finger on a piece under it reaches the popup, never
// the piece.
TEST_F(TrashFieldTest, APopupOverAPieceTakesThePointer) {
    Piece(0, 0, {-4.0f, -4.0f});
    Item& covered = Piece(1, 0, {0.0f, 0.0f});
    Drag({-4.0f, -4.0f}, s->TrashCentre());
    Seconds(1.0f);
    ASSERT_TRUE(ConfirmShown());
    // The popup's own drag has already been recorded, so the later check compares with this count
    // and not with zero.
    const std::size_t interactions = dragBoard->interactions.size();
    const auto top = s->events->Raycast(s->Screen({0.0f, 0.0f}));
    ASSERT_TRUE(top.has_value());
    EXPECT_TRUE(top->raycaster->IsUserInterface());
    EXPECT_NE(top->hit.object, &covered.gameObject());

    // The finger is still down for the checks below. A drag that had wrongly begun would show a
    // ghost now, while after the release it might be gone.
    PressAndMove({0.0f, 0.0f}, {2.0f, 2.0f});
    EXPECT_EQ(Handler(covered).itemDragging(), nullptr);
    EXPECT_EQ(dragBoard->interactions.size(), interactions);
    EXPECT_FLOAT_EQ(covered.spriteRenderer->color().a, 1.0f);
    Release({2.0f, 2.0f});
}

}  // namespace
}  // namespace kyv::test
