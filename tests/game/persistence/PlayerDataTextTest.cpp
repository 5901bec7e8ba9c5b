#include "game/persistence/save/PlayerDataText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/json/JsonText.h"
#include "game/persistence/services/JsonModule.h"
#include "tests/support/FrozenTestClock.h"

namespace KYV {
namespace {

using kyv::json::Json;
using Records = PlayerDataText::RecordTexts;

// The text the JSON service writes for the player data with the records' copies parsed
// into it: what the stored player data has always held.
std::string ServiceText(kyv::PlayerSecret player, const Records& records) {
    player.dictDatas.emplace();
    for (const auto& [key, text] : records) {
        kyv::json::ReadOutcome<Json> parsed = kyv::json::ParseText(text);
        (*player.dictDatas)[key] = parsed.value ? *parsed.value : Json(text);
    }
    return JsonModule().ToJson(player);
}

kyv::PlayerSecret Player() {
    kyv::PlayerSecret player;
    player.lastVersion = "1.2 \"beta\" \xC3\xA9\n";
    player.session = 7;
    player.dictUserVersion["1.0"] = "AB_20250101_v2";
    player.offeringIdentifier = "bad \xFF byte";
    return player;
}

class PlayerDataTextTest : public testing::Test {
  protected:
    void SetUp() override { eng::test::FreezeTestClock(); }
    void TearDown() override { eng::Clock::Unfreeze(); }
};

// One writer over saves that follow each other, as the data controller uses it: every text
// is the service's, whichever records changed, came, went or are not JSON.
TEST_F(PlayerDataTextTest, EverySaveIsTheTextTheJsonServiceWrites) {
    const std::vector<Records> saves = {
        {},
        {{"_KYV.TimeModule", R"({"Key":"_KYV.TimeModule","x":1,"f":0.1})"},
         {"_KYV.EnergyModule", R"({"energy":[1,2,3],"name":"\u00e9\u0001"})"}},
        // The same records again, one of them changed.
        {{"_KYV.TimeModule", R"({"Key":"_KYV.TimeModule","x":2,"f":0.1})"},
         {"_KYV.EnergyModule", R"({"energy":[1,2,3],"name":"\u00e9\u0001"})"}},
        // Texts that are not JSON objects, odd keys, a record gone and one new.
        {{"_KYV.EnergyModule", "not json {"},
         {"blank", "  "},
         {"null", "null"},
         {"key \"quoted\"", "[true,false]"},
         {"bad utf-8", "\"\xFF\""},
         {"_KYV.NewModule", "12.5"}},
        // A key saved twice keeps its first place with the later text.
        {{"a", "1"}, {"b", "2"}, {"a", "3"}},
        {{"_KYV.TimeModule", R"({"Key":"_KYV.TimeModule","x":1,"f":0.1})"}},
    };
    PlayerDataText writer;
    kyv::PlayerSecret player = Player();
    for (std::size_t i = 0; i < saves.size(); ++i) {
        player.session = static_cast<int>(i);
        EXPECT_EQ(writer.Make(player, saves[i]), ServiceText(player, saves[i])) << "save " << i;
    }
}

// The player data's own copy of the records, should it hold one, is not what is stored.
TEST_F(PlayerDataTextTest, TheRecordsGivenReplaceThePlayersOwnCopy) {
    kyv::PlayerSecret player = Player();
    player.dictDatas.emplace();
    (*player.dictDatas)["stale"] = Json(1);
    const Records records = {{"_KYV.TimeModule", R"({"x":1})"}};
    const std::string text = PlayerDataText().Make(player, records);
    player.dictDatas.reset();
    EXPECT_EQ(text, ServiceText(player, records));
}

}  // namespace
}  // namespace KYV
