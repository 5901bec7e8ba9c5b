/*
 * Checks that a time record ends up as the same JSON text however it is stored. The fixture
 * supplies the game services and one record with its day set; the tests write it directly, through
 * the data services or through the controller's save cycle, then compare the stored string with
 * one constant. Writes made through the controller need SaveData before the read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/time/TimeModule.h"
#include "game/core/time/TimeSaveData.h"
#include "tests/game/persistence/SaveCycleSupport.h"

namespace KYV::test {
namespace {

// Compared character by character, so member order counts too: lastDayTick comes first and Key
// last, with no spaces.
constexpr const char* kRecordText = R"({"lastDayTick":638500000000000000,"Key":"_KYV.TimeModule"})";

// One module record written through each path that stores JSON: every path must store the
// text GetValue gives, its "Key" included, so a record reads the same whichever path wrote
// it last.
class ModuleRecordJsonTest : public testing::Test {
  protected:
    ModuleRecordJsonTest() { record->SetLastDay(638500000000000000); }

    SaveCycleFixture game;
    std::shared_ptr<kyv::TimeSaveData> record = std::make_shared<kyv::TimeSaveData>();
};

TEST_F(ModuleRecordJsonTest, EveryWritePathStoresTheSameTextWithTheKey) {
    struct WritePath {
        const char* name;
        std::function<std::string()> write;
    };
    // The lambdas run only in the loop below, and the storing ones use separate keys, so none can
    // read another's text.
    const std::vector<WritePath> paths{
        {"GetValue", [&] { return record->GetValue(); }},
        {"the JSON service", [&] { return game.services().Json().ToJson(*record); }},
        {"SetObject, plain",
         [&] {
             IDataService& normal = game.services().DataNormal();
             normal.SetObject("record.plain", *record);
             return normal.GetString("record.plain", "");
         }},
        {"SetObject, secure",
         [&] {
             game.secure().SetObject("record.secure", *record);
             return game.secure().GetString("record.secure", "");
         }},
        {"SetAutoSaveObject",
         [&] {
             game.controller->SetAutoSaveObject("record.auto", record);
             game.controller->SaveData();
             return game.secure().GetString("record.auto", "");
         }},
    };
    for (const WritePath& path : paths) {
        EXPECT_EQ(path.write(), kRecordText) << path.name;
    }
}

TEST_F(ModuleRecordJsonTest, TheSaveCycleStoresAModuleRecordInTheSameForm) {
    eng::GameObject& object = game.app->scene().CreateGameObject("_KYV.TimeModule");
    kyv::TimeModule& time = object.AddComponent<kyv::TimeModule>();
    time.Init(nullptr);
    ASSERT_NE(time.saveData(), nullptr);
    // Set after Init and with no explicit write, so the text checked below shows that SaveData
    // picks up the live record.
    time.saveData()->SetLastDay(638500000000000000);

    game.controller->SaveData();

    EXPECT_EQ(game.secure().GetString("_KYV.TimeModule", ""), kRecordText);
    const auto stored = game.secure().GetObject("PlayerData", kyv::PlayerSecret{});
    ASSERT_TRUE(stored.dictDatas.has_value());
    // The copy inside PlayerData is a parsed object; a record kept as a JSON string would dump
    // with outer quotes and fail here.
    EXPECT_EQ(stored.dictDatas->at("_KYV.TimeModule").dump(), kRecordText);
    // And the JSON service writes the module's live record as the save cycle did.
    EXPECT_EQ(game.services().Json().ToJson(*time.saveData()), kRecordText);
}

TEST_F(ModuleRecordJsonTest, ARecordWrittenBySetObjectReadsBack) {
    game.secure().SetObject("record.secure", *record);
    const kyv::TimeSaveData read = game.secure().GetObject("record.secure", kyv::TimeSaveData{});
    EXPECT_EQ(read.lastDayTick, 638500000000000000);
}

}  // namespace
}  // namespace KYV::test
