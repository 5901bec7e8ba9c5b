/*
 * Drives the sticker gallery over the built-in catalogue: a single cell, the large preview and the
 * theme list behind them. The fixture loads the themes, builds the preview through the gallery
 * builder and wires one cell by hand, so that both views read the same gallery object. Player
 * state is changed directly in the pooled record before a view is filled. Picture loads and the
 * opening of the preview finish in later frames, so tests step frames before they check sprites or
 * tab events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/list/RecyclingListView.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/ThemeContent.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/sticker/gallery/CatalogueThemeGallery.h"
#include "game/sticker/gallery/StickerGalleryBuilder.h"
#include "game/sticker/gallery/StickerPreviewUI.h"
#include "game/sticker/gallery/TabStickerPreview.h"
#include "game/ui/art/UiArt.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

using TabData = EventList::UI::ShowScreenTabData;

// The UI tree with the gallery over the built-in themes.
class StickerGalleryTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        loader = ThemeContent::CreateLoader(app.dispatcher(),
                                            std::filesystem::path(MJ_CONTENT_DIR) / "builtin");
        catalogue = ThemeContent::LoadCatalogue(loader);
        ASSERT_NE(catalogue, nullptr);
        catalogue->InitRuntimeList(false);
        gallery = std::make_shared<CatalogueThemeGallery>(catalogue);
        // The lambda reads the fixture's flag at each call, so a test can flip boardFull between
        // cases without building the gallery again.
        gallery->isFullVisibleBox = [this] { return boardFull; };
        Build([this](eng::GameObject& root) {
            preview = AddStickerGallery(root, gallery, std::make_shared<UiArt>());
        });
        ASSERT_NE(preview, nullptr);
        // The preview's theme is recorded at the moment the event arrives. This shows that the
        // preview was already filled when the tab was asked for, which a check made afterwards
        // could not tell.
        EventDispatcher::RegisterListener<TabData>(
            this, EventList::UI::SHOW_SCREEN_HOME_TAB,
            EventDispatcher::TypedCallback<TabData>([this](const TabData& data) {
                homeTabs.push_back({data.tabIndex, preview->Data()});
            }));
        cell = &scene()
                    .CreateGameObjectWith<eng::RectTransform>("Cell")
                    .AddComponent<StickerPreviewUI>();
        cellImage = &scene()
                         .CreateGameObjectWith<eng::RectTransform>("Picture", &cell->transform())
                         .AddComponent<eng::Image>();
        // The cell is made from bare objects, so its picture and its lock group have to be
        // attached here before Init can show anything on them.
        cell->imgSticker = eng::WeakRef<eng::Image>(cellImage);
        lock = &scene().CreateGameObject("Lock", &cell->transform());
        cell->groupLocked = eng::WeakRef<eng::GameObject>(lock);
        cell->gallery = gallery;
        Frames(2);
    }

    // Starts its own load of the reference and steps three frames before it reads the result.
    // Those frames advance the whole scene, so views under test move on as well.
    std::shared_ptr<eng::Sprite> Loaded(const eng::AssetReference<eng::Sprite>& picture) {
        auto load = picture.LoadAssetAsync(*loader);
        Frames(3);
        return load.Result();
    }
    static std::shared_ptr<PlayerSecret> Player() { return Pool::Get<PlayerSecret>(); }

    // One tab request, with the index asked for and the theme that the preview held at that time.
    struct HomeTab {
        int index;
        std::shared_ptr<LevelDataSO> previewData;
    };
    std::shared_ptr<eng::ContentLoader> loader;
    std::shared_ptr<CollectionConfig> catalogue;
    std::shared_ptr<CatalogueThemeGallery> gallery;
    TabStickerPreview* preview = nullptr;
    StickerPreviewUI* cell = nullptr;
    eng::Image* cellImage = nullptr;
    eng::GameObject* lock = nullptr;
    bool boardFull = false;
    std::vector<HomeTab> homeTabs;
};

TEST_F(StickerGalleryTest, ADecoratedThemeShowsItsColourPictureInBothViews) {
    auto decorated = catalogue->runtimeThemeList[0];
    auto other = catalogue->runtimeThemeList[1];
    // The two themes differ just in their state: Decorated selects colorBg, while Done, though
    // finished on the board, still selects previewBg. The cell and the preview must make the same
    // choice.
    Player()->SetCollectionState(decorated->id, CollectionState::Decorated);
    Player()->SetCollectionState(other->id, CollectionState::Done);

    cell->Init(0, decorated);
    Frames(4);
    EXPECT_EQ(cellImage->sprite(), Loaded(decorated->colorBg));
    preview->SetData(decorated, decorated->displayName);
    Frames(4);
    EXPECT_EQ(preview->imgSticker.Get()->sprite(), Loaded(decorated->colorBg));
    EXPECT_EQ(preview->txtStickerName.Get()->text(), decorated->displayName);

    // The same cell and preview are filled again, so the colour picture of the first theme must
    // give way to the plain one of the second.
    cell->Init(1, other);
    Frames(4);
    EXPECT_EQ(cellImage->sprite(), Loaded(other->previewBg));
    preview->SetData(other, other->displayName);
    Frames(4);
    EXPECT_EQ(preview->imgSticker.Get()->sprite(), Loaded(other->previewBg));
}

TEST_F(StickerGalleryTest, TheLockFollowsTheHighestThemeAndWhetherTheBoardIsFull) {
    struct Case {
        int index;
        bool full;
        bool locked;
    };
    // With the highest index at 2, theme 1 is open even on a full board and theme 3 is locked even
    // on a free one. Theme 2, the highest itself, is the case where the board decides: locked when
    // full, open when not.
    const Case cases[] = {
        {2, true, true}, {2, false, false}, {1, true, false}, {3, false, true}, {3, true, true}};
    Player()->highestCollectionIndex = 2;
    for (const Case& c : cases) {
        boardFull = c.full;
        cell->Init(c.index, catalogue->runtimeThemeList[c.index]);
        Frames(2);
        EXPECT_EQ(lock->activeSelf(), c.locked) << c.index << " full " << c.full;
    }
}

TEST_F(StickerGalleryTest, ATappedCellFillsThePreviewAndOpensItAFrameLater) {
    auto theme = catalogue->runtimeThemeList[2];
    cell->Init(2, theme);
    // The tap fills the preview synchronously but defers the tab event, hence the check for an
    // empty list before any frame has run.
    cell->OnBtnPreview();
    EXPECT_EQ(preview->Data(), theme) << "the preview has its theme at once";
    EXPECT_TRUE(homeTabs.empty());
    Frames(2);
    ASSERT_EQ(homeTabs.size(), 1u);
    EXPECT_EQ(homeTabs[0].index, 1);
    EXPECT_EQ(homeTabs[0].previewData, theme);

    // A null theme is ignored as a whole: the name passed along with it must not replace the old
    // one either.
    preview->SetData(nullptr, "nothing");
    EXPECT_EQ(preview->Data(), theme) << "no theme keeps the previous content";
    EXPECT_EQ(preview->txtStickerName.Get()->text(), theme->displayName);

    // Emptied so that the count covers just the two button presses. Both events are expected
    // within Invoke itself, with no frame in between.
    homeTabs.clear();
    preview->btnHome.Get()->onClick().Invoke();
    preview->btnShop.Get()->onClick().Invoke();
    ASSERT_EQ(homeTabs.size(), 2u);
    EXPECT_EQ(homeTabs[0].index, 0);
    EXPECT_EQ(homeTabs[1].index, 2);
}

TEST_F(StickerGalleryTest, ThePreviewLaysItselfOutAroundThePictureHeight) {
    struct Case {
        float height;
        float nameY;
    };
    // The banner's height switches between 549 and 550: at 549 it sits at 90, from 550 on at 112.
    // The 900 case shows that it does not keep rising with the picture.
    for (const Case& c : {Case{549.0f, 90.0f}, Case{550.0f, 112.0f}, Case{900.0f, 112.0f}}) {
        preview->LayOut(c.height);
        EXPECT_FLOAT_EQ(preview->nameBanner.Get()->anchoredPosition().y, c.nameY) << c.height;
        EXPECT_EQ(preview->txtStickerName.Get()->transform().parent(),
                  &preview->nameBanner.Get()->transform())
            << "the name moves with its banner";
        // The width is read back from the mask because the layout is given a height alone; border
        // and popup are then checked against it. For a height of 550 the border is 562 high and
        // the popup 862.
        const float w = preview->mask.Get()->sizeDelta().x;
        EXPECT_EQ(preview->mask.Get()->sizeDelta(), (eng::Vec2{w, c.height}));
        EXPECT_EQ(preview->border.Get()->sizeDelta(), (eng::Vec2{w + 2, c.height + 12}));
        EXPECT_EQ(preview->popup.Get()->sizeDelta(), (eng::Vec2{900, c.height + 312}));
        EXPECT_FLOAT_EQ(preview->popup.Get()->anchoredPosition().y, -900.0f);
    }

    // A real picture: the height follows the width by its proportions, two frames later.
    auto theme = catalogue->runtimeThemeList[0];
    preview->SetData(theme, theme->displayName);
    Frames(3);
    auto sprite = Loaded(theme->previewBg);
    ASSERT_NE(sprite, nullptr);
    Frames(3);
    ASSERT_TRUE(preview->IsLaidOut());
    const float width = preview->aspectRatioFitter.Get()->rect().width;
    // Height over width of the sprite, applied to the width on screen: a 300 by 200 picture shown
    // 600 wide would have to be 400 high.
    const float expected = width * sprite->rect().height / sprite->rect().width;
    EXPECT_NEAR(preview->mask.Get()->sizeDelta().y, expected, 0.5f);
}

TEST_F(StickerGalleryTest, TheHomeListShowsTheNewestThemeFirst) {
    EXPECT_EQ(gallery->ThemeCount(), static_cast<int>(catalogue->runtimeThemeList.size()));
    EXPECT_EQ(gallery->ThemeAt(0).id, catalogue->runtimeThemeList[0]->id);
    // The index equal to the count is one past the last theme; it gives null instead of reading
    // beyond the list.
    EXPECT_EQ(gallery->ThemeDataAt(gallery->ThemeCount()), nullptr);
}

}  // namespace
}  // namespace kyv::test
