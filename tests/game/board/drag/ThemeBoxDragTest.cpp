#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/board/drag/IDraggableThemeBox.h"
#include "game/board/drag/ItemDragHandler.h"
#include "game/board/drag/ThemeBoxDragging.h"
#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "game/economy/boosters/trashbin/TrashBinModuleConfig.h"
#include "game/persistence/records/PlayerSecret.h"
#include "tests/game/board/drag/DragFixture.h"

namespace kyv::test {
namespace {

std::shared_ptr<eng::Sprite> Picture(const char* name, int w, int h) {
    eng::PixelCanvas canvas(w, h, eng::Color::White());
    return canvas.ToSprite(name, 100.0f);
}

// A theme box as the drag handler meets it: tapped (a click) and dragged on one object,
// never merging, with its count, bomb mark, icon and price.
class TestThemeBox : public BaseItem,
                     public IMerge,
                     public IDraggableThemeBox,
                     public eng::IPointerClickHandler {
  public:
    int clicks = 0;
    int begun = 0;
    int ended = 0;
    bool bombBox = false;
    std::shared_ptr<eng::Sprite> picture = Picture("box", 200, 200);
    std::shared_ptr<eng::Sprite> icon = Picture("icon", 60, 80);

    void Setup() { GetComponent<ItemDragHandler>()->Setup(this); }

    void OnPointerClick(eng::PointerEventData&) override { ++clicks; }
    void OnBeginDrag() override { ++begun; }
    void OnEndDrag() override { ++ended; }
    void Merge(bool) override {}
    void Remove(bool) override {}
    void RecybleBinRemove() override {}
    bool IsSameTypeItem(IMerge*) override { return false; }
    bool IsMergeable() const override { return false; }
    std::shared_ptr<eng::Sprite> CurrentSprite() const override { return picture; }

    std::string CompletedCountText() const override { return "3/7"; }
    bool IsBombBox() const override { return bombBox; }
    std::shared_ptr<eng::Sprite> ThemeIconSprite() const override { return icon; }
    int RemovePrice() const override { return 34; }
};

class ThemeBoxDragTest : public DragTest {
  protected:
    void SetUp() override {
        DragTest::SetUp();
        eng::GameObject& module = app.scene().CreateGameObject(TrashBinModule::kTypeName);
        trashBin = &module.AddComponent<TrashBinModule>();
        auto config = std::make_shared<TrashBinModuleConfig>();
        config->moduleName = TrashBinModule::kTypeName;
        trashBin->Init(config);
        Frames(1);
    }

    TestThemeBox& Box(eng::Vec2 at) {
        eng::GameObject& object = app.scene().CreateGameObject("ThemeBox");
        object.transform().SetPosition({at.x, at.y, 0.0f});
        object.AddComponent<eng::SpriteRenderer>();
        object.AddComponent<eng::BoxCollider2D>().SetSize({2.0f, 2.0f});
        DragPrefabs::AddHandler(object, DragPrefabs::ThemeBoxDragging());
        auto& box = object.AddComponent<TestThemeBox>();
        box.SetBoardHost(board.get());
        box.Setup();
        return box;
    }
    static void Allow(int decorated, bool upgrade) {
        Pool::Get<PlayerSecret>()->decoratedCollectionCount = decorated;
        Pool::Get<kyv::Game>()->isHaveTrashBinUpgrade = upgrade;
    }

    TrashBinModule* trashBin = nullptr;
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
    TestThemeBox& box = Box(at);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Allow(c.decorated, c.upgrade);
        ASSERT_EQ(trashBin->IsTrashBinUpgradeUsable(), c.upgrade);
        const int begun = box.begun;
        PressAndMove(at, {1.0f, 1.0f});
        EXPECT_EQ(Handler(box).itemDragging() != nullptr, c.drags);
        EXPECT_EQ(box.begun - begun, c.drags ? 1 : 0);
        Release({1.0f, 1.0f});
        Seconds(0.9f);  // any return ends
        EXPECT_EQ(GhostsOut(), 0u);
        EXPECT_EQ(box.clicks, 0) << "a drag is never a tap as well";
    }
    // A tap still taps.
    input->InjectPointerDown(Screen(at));
    Frames(1);
    input->InjectPointerUp(Screen(at));
    Frames(1);
    EXPECT_EQ(box.clicks, 1);
}

TEST_F(ThemeBoxDragTest, ABoxDroppedOnAnotherBoxOrAPieceFliesBack) {
    Allow(1, true);
    TestThemeBox& box = Box({-3.0f, 4.0f});
    Box({3.0f, 4.0f});
    Piece(0, 0, {3.0f, 2.5f});
    Drag({-3.0f, 4.0f}, {3.0f, 3.6f});
    ASSERT_NE(Handler(box).itemDragging(), nullptr);
    Seconds(0.8f);
    EXPECT_EQ(Handler(box).itemDragging(), nullptr);
    EXPECT_EQ(box.ended, 1);
    EXPECT_TRUE(board->removed.empty());
}

TEST_F(ThemeBoxDragTest, TheGhostShowsTheBoxAsItIsNow) {
    Allow(1, true);
    struct Case {
        bool bombBox;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.bombBox ? "bomb box" : "ordinary box");
        TestThemeBox& box = Box({-3.0f, 4.0f});
        box.bombBox = c.bombBox;
        box.transform().SetLocalScale({0.8f, 0.8f, 1.0f});
        PressAndMove({-3.0f, 4.0f}, {0.0f, 0.0f});
        auto* ghost = dynamic_cast<ThemeBoxDragging*>(Handler(box).itemDragging());
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->spriteRenderer->sprite(), box.picture);
        EXPECT_EQ(ghost->txt->text(), "3/7");
        EXPECT_EQ(ghost->energyIcon->activeSelf(), !c.bombBox);
        EXPECT_EQ(ghost->bombIcon->activeSelf(), c.bombBox);
        EXPECT_EQ(ghost->transform().localScale(), (eng::Vec3{0.8f, 0.8f, 1.0f}));
        EXPECT_EQ(ghost->themeIcon->sprite(), box.icon);
        // The 0.8-unit icon fits the 1.2-unit frame: 1.2 / 0.8.
        EXPECT_NEAR(ghost->themeIcon->transform().localScale().x, 1.5f, 1e-4f);
        EXPECT_NEAR(ghost->themeIcon->transform().localScale().y, 1.5f, 1e-4f);
        Release({0.0f, 0.0f});
        Seconds(0.9f);
        box.gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace kyv::test
