/*
 * Checks the two bomb tables, how they are read from JSON, and the bomb module's save record. The
 * table tests build a configuration in memory and look only at which row a lookup picks, including
 * sizes and indexes outside the list. The module test launches twice over the same in-memory data
 * source, with process state reset between, to show that a saved record survives a restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "game/board/bombs/BombModule.h"
#include "game/board/bombs/BombModuleConfig.h"
#include "game/core/config/ConfigReader.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/modules/ModuleProvider.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

// Takes both lists by value and moves them in, so a test can pass braced rows. Without bomb rows
// the second table stays empty.
BombModuleConfig Tables(std::vector<ThemeBombMax> maxRows, std::vector<BombConfig> rows = {}) {
    BombModuleConfig config;
    config.themeBombMaxList = std::move(maxRows);
    config.bombConfigList = std::move(rows);
    return config;
}

// The scan stops at the first match and does not look for the closest one, so the order of the
// rows in the asset decides the result. An empty table gives 0.
TEST(BombTablesTest, GetBombMaxTakesTheFirstRowInAuthoredOrderBelowTheThemeSize) {
    struct Case {
        std::vector<ThemeBombMax> rows;
        int themeStickers;
        int bombMax;
    };
    const std::vector<Case> cases = {
        // (10, 1) is listed first and is below 30, so it wins over the closer (25, 2).
        {{{10, 1}, {25, 2}}, 30, 1},
        {{{25, 2}, {10, 1}}, 30, 2},
        {{{25, 2}, {10, 1}}, 20, 1},
        // Strictly below: a theme of exactly 25 does not match (25, 2).
        {{{25, 2}, {10, 1}}, 25, 1},
        // No row below the size: the first row's count.
        {{{25, 2}, {10, 1}}, 8, 2},
        {{}, 30, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tables(c.rows).GetBombMax(c.themeStickers), c.bombMax)
            << "theme of " << c.themeStickers << " stickers, " << c.rows.size() << " rows";
    }
}

TEST(BombTablesTest, BombRowsBeyondTheListReuseTheLastRow) {
    BombConfig first;
    first.stickerSpawn = 5;
    BombConfig last;
    last.stickerSpawn = 12;
    const BombModuleConfig config = Tables({}, {first, last});
    EXPECT_EQ(config.GetBombConfig(0).stickerSpawn, 5);
    EXPECT_EQ(config.GetBombConfig(1).stickerSpawn, 12);
    // The index is held within the list: with two rows, 7 becomes 1, and -1 below becomes 0.
    EXPECT_EQ(config.GetBombConfig(7).stickerSpawn, 12);
    // The shortcut lookup follows the same rule, so 3 also reads the last row.
    EXPECT_EQ(config.StickerSpawnOf(3), 12);
    EXPECT_EQ(config.GetBombConfig(-1).stickerSpawn, 5);
}

TEST(BombTablesTest, TheAssetReadsBothTablesAndRaisesAZeroMergeCountToOne) {
    // The second bomb row leaves out the three sticker fields and has a mergeDefuse of 0, which is
    // read as 1, so at least one merge is needed.
    const nlohmann::json asset = nlohmann::json::parse(R"({
        "moduleName": "_KYV.BombModule",
        "themeBombMaxList": [{"themeSticker": 10, "bombMax": 1}, {"themeSticker": 25, "bombMax": 2}],
        "bombConfigList": [
            {"stickerSpawn": 8, "mergeDefuse": 3, "time": 30,
             "stickerLv0": 3, "stickerLv1": 2, "stickerLv2": 1},
            {"stickerSpawn": 20, "mergeDefuse": 0, "time": 25}
        ]})");
    BombModuleConfig config;
    config.Read(ConfigReader(asset, nullptr, "BombModuleConfig"));
    EXPECT_EQ(config.moduleName, "_KYV.BombModule");
    ASSERT_EQ(config.themeBombMaxList.size(), 2u);
    EXPECT_EQ(config.themeBombMaxList[1].themeSticker, 25);
    EXPECT_EQ(config.themeBombMaxList[1].bombMax, 2);
    ASSERT_EQ(config.bombConfigList.size(), 2u);
    const BombConfig& row = config.bombConfigList[0];
    EXPECT_EQ(row.stickerSpawn, 8);
    EXPECT_EQ(row.mergeDefuse, 3);
    EXPECT_EQ(row.time, 30);
    EXPECT_EQ(row.stickerLv0, 3);
    EXPECT_EQ(row.stickerLv1, 2);
    EXPECT_EQ(row.stickerLv2, 1);
    EXPECT_EQ(config.bombConfigList[1].mergeDefuse, 1);
}

class BombModuleTest : public test::ProcessStateTest {
  protected:
    // Kept in the fixture and not in the application, so what is stored outlives the first launch.
    std::shared_ptr<InMemoryModuleDataSource> data = std::make_shared<InMemoryModuleDataSource>();
    std::unique_ptr<eng::Application> app;

    // The data source is set before Init, which is when the module needs its saved record. One
    // default row keeps the bomb table from being empty.
    BombModule& Launch() {
        app = std::make_unique<eng::Application>();
        ModuleDataSource::Set(data);
        auto config = std::make_shared<BombModuleConfig>();
        config->moduleName = BombModule::kTypeName;
        config->bombConfigList.push_back({});
        BombModule& module = app->scene().CreateGameObject("Bomb").AddComponent<BombModule>();
        module.Init(config);
        return module;
    }
};

TEST_F(BombModuleTest, TheRecordIsSetUpSavedUnderItsKeyAndReadBack) {
    BombModule& first = Launch();
    EXPECT_EQ(ModuleProvider::Get<BombModule>(), &first);
    EXPECT_EQ(first.ThisConfig()->bombConfigList.size(), 1u);
    auto record = first.GetSaveData();
    EXPECT_EQ(record->Key(), "_KYV.BombModule");
    EXPECT_TRUE(first.saveData()->isInit);
    const std::string text = record->GetValue();
    // Compares the exact text, so the field names, their order and the spacing are all part of the
    // check.
    EXPECT_EQ(text, R"({"isInit":true,"Key":"_KYV.BombModule"})");
    data->Store(record->Key(), text);

    // The application is destroyed before the process state is reset, and from here on the
    // reference to the first module is dead. ResetAll also explains why Launch sets the data
    // source on each call.
    app.reset();
    ResetAll();
    BombModule& second = Launch();
    EXPECT_TRUE(second.saveData()->isInit);
    EXPECT_EQ(second.GetSaveData()->GetValue(), text);

    BombSaveData read;
    read.SetValue(R"({"isInit":false})");
    EXPECT_FALSE(read.isInit);
    // Text that does not parse must neither throw nor switch the flag on.
    read.SetValue("not json");
    EXPECT_FALSE(read.isInit);
}

}  // namespace
}  // namespace kyv
