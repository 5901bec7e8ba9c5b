/*
 * Checks the generated built-in catalogue instead of hand-made themes: its orders and names, its
 * sticker sets, and the loading and release of a picture. SetUp makes a loader over the built-in
 * folder and reads the catalogue through it. The tests then request sets and pictures from the
 * themes; such a request finishes when the dispatcher is drained, so Drain has to come before a
 * result is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/content/FolderContentSource.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/render/Sprite.h"
#include "game/board/catalogue/CatalogueReader.h"
#include "game/board/catalogue/ThemeContent.h"
#include "tests/game/board/catalogue/CatalogueFixture.h"

namespace kyv::test {
namespace {

// The catalogue the content generator wrote into the build tree, read the way the game
// reads it.
class GeneratedCatalogueTest : public CatalogueFixture {
  protected:
    void SetUp() override {
        // Runs first because it puts the Game flags into the Pool, which SpawnDataInGame consults.
        CatalogueFixture::SetUp();
        loader = ThemeContent::CreateLoader(dispatcher,
                                            std::filesystem::path(MJ_CONTENT_DIR) / "builtin");
        catalogue = ThemeContent::LoadCatalogue(loader);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use catalogue without a null check.
        ASSERT_NE(catalogue, nullptr);
    }

    // Declared before the loader that is created with it, so it is destroyed after that member.
    eng::MainThreadDispatcher dispatcher;
    std::shared_ptr<eng::ContentLoader> loader;
    // Separate from the inherited config, which stays without themes here.
    std::shared_ptr<CollectionConfig> catalogue;
};

TEST_F(GeneratedCatalogueTest, SixteenBuiltInThemesSmallFirstInBothOrders) {
    ASSERT_EQ(catalogue->orderedThemeList.size(), 16u);
    ASSERT_EQ(catalogue->orderedThemeListV2.size(), 16u);
    // Compares pointers: both lists have to start with the same theme object, not just with equal
    // ids.
    EXPECT_EQ(catalogue->orderedThemeList.front(), catalogue->orderedThemeListV2.front());
    std::set<std::string> names;
    int previousOrder = 0;
    for (const auto& theme : catalogue->orderedThemeList) {
        // Strictly rising from above 0, so a zero, negative or repeated order fails.
        EXPECT_GT(theme->order, previousOrder) << theme->id;
        previousOrder = theme->order;
        EXPECT_FALSE(theme->displayName.empty());
        names.insert(theme->displayName);
        EXPECT_TRUE(loader->Exists(theme->whiteBg.address)) << theme->id;
        EXPECT_TRUE(loader->Exists(theme->colorBg.address)) << theme->id;
        EXPECT_TRUE(loader->Exists(theme->previewBg.address)) << theme->id;
    }
    // A set drops repeats, so 16 entries mean that no two themes share a display name.
    EXPECT_EQ(names.size(), 16u);
    catalogue->InitRuntimeList(false);
    EXPECT_EQ(catalogue->FirstTheme()->id, catalogue->orderedThemeList.front()->id);
}

TEST_F(GeneratedCatalogueTest, EveryStickerHasItsPicturesAnOutlineAndASlot) {
    std::vector<int> sizes;
    for (const auto& theme : catalogue->orderedThemeList) {
        auto handle = theme->GetMergeDataAsync();
        dispatcher.Drain();
        auto set = handle.Result();
        ASSERT_NE(set, nullptr) << theme->id;
        sizes.push_back(set->objectCount);
        ASSERT_EQ(static_cast<int>(set->itemDataList.size()), set->objectCount);
        ASSERT_EQ(set->stickerPositions.size(), set->itemDataList.size());
        // GetItemData gives null for an unknown id, where SaveGetItemData would hide a wrong one
        // behind the first sticker.
        EXPECT_NE(set->GetItemData(set->collectionAvaId), nullptr);
        // Eight entries for each sticker: a set of 7 needs a queue of 56.
        EXPECT_EQ(set->SpawnDataInGame().size(), static_cast<std::size_t>(8 * set->objectCount));
        std::set<std::string> ids;
        std::set<std::vector<std::pair<float, float>>> outlines;
        for (const auto& item : set->itemDataList) {
            ids.insert(item->id);
            ASSERT_TRUE(item->whiteSprite && item->blackSprite && item->defaultSprite &&
                        item->outlineSprite)
                << item->id;
            ASSERT_EQ(item->defaultSprite->PhysicsShapeCount(), 1) << item->id;
            std::vector<eng::Vec2> shape;
            // Fewer than three points would not enclose an area.
            EXPECT_GE(item->defaultSprite->GetPhysicsShape(0, shape), 3) << item->id;
            // Pairs of floats have a built-in ordering, so a whole outline can serve as a key in
            // the set.
            std::vector<std::pair<float, float>> key;
            for (eng::Vec2 p : shape) {
                key.emplace_back(p.x, p.y);
            }
            outlines.insert(key);
        }
        // Two stickers with the same outline would collapse into one entry. Outlines are compared
        // within a theme, not between themes.
        EXPECT_EQ(outlines.size(), set->itemDataList.size()) << "outlines differ in " << theme->id;
        for (const auto& slot : set->stickerPositions) {
            EXPECT_TRUE(ids.contains(slot.name)) << slot.name;
            EXPECT_GE(slot.x, 0.0f);
            EXPECT_GE(slot.y, 0.0f);
            // Slots lie in a range of 0 to 100; the extra 0.01 absorbs float rounding in the sum.
            EXPECT_LE(slot.x + slot.width, 100.01f);
            EXPECT_LE(slot.y + slot.height, 100.01f);
        }
    }
    // Themes of equal size may follow one another, but a smaller set after a larger one fails.
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    for (int size : {7, 9, 10}) {
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << size;
    }
}

TEST_F(GeneratedCatalogueTest, ThemePicturesLoadOnDemandAndAreReleased) {
    const auto& theme = catalogue->orderedThemeList.front();
    auto handle = theme->colorBg.LoadAssetAsync(*loader);
    // The request has been made, but it cannot finish before the dispatcher is drained.
    EXPECT_FALSE(handle.IsDone());
    dispatcher.Drain();
    ASSERT_EQ(handle.Status(), eng::AsyncOperationStatus::Succeeded);
    EXPECT_EQ(handle.Result()->texture()->width(), 1024);
    EXPECT_TRUE(loader->IsLoaded(theme->colorBg.address));
    // This handle is the one load of the picture in the test, so a single release both invalidates
    // it and unloads the picture.
    loader->Release(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(loader->IsLoaded(theme->colorBg.address));
}

}  // namespace
}  // namespace kyv::test
