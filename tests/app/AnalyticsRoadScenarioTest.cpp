#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/persistence/records/BoxState.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game, headless, played through its real input until its first theme is
// Done; then a restart. The desktop analytics service writes every event the game pushed
// to analytics.jsonl in the data folder: the road's events, in order, with their
// parameters and the hub's common ones.
class AnalyticsRoadScenarioTest : public test::AssembledGameTest {
  protected:
    AnalyticsRoadScenarioTest() : AssembledGameTest({2025, 6, 3, 8, 15, 0}) {}

    // The lines of analytics.jsonl, each read as JSON, in order.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(dataFolder.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }
    static std::vector<nlohmann::ordered_json> Named(
        const std::vector<nlohmann::ordered_json>& lines, const std::string& name) {
        std::vector<nlohmann::ordered_json> named;
        for (const auto& line : lines) {
            if (line.value("name", "") == name) {
                named.push_back(line);
            }
        }
        return named;
    }
    static std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.items()) {
            keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(AnalyticsRoadScenarioTest, ThePlayedRoadIsWrittenToTheAnalyticsFileInOrder) {
    DrawFrames();
    LaunchToBoard(41);
    ASSERT_TRUE(Level()->IsCreatedLevel());
    Frames(90);
    ASSERT_EQ(Level()->ThemeBoxes().size(), 1u);
    kyv::IBoardThemeBox& box = *Level()->ThemeBoxes().front();
    const std::string theme = box.BoxThemeId();

    // Equal pieces dragged together, one more piece from the box when none match, until
    // every sticker of the theme is finished.
    for (int step = 0; step < 3000 && box.CurrentBoxState() != kyv::BoxState::Done; ++step) {
        auto [a, b] = EqualPair();
        if (a != nullptr) {
            DragPieceOnto(*a, *b);
            Frames(60);
        } else {
            TapBoard(box.BoxPosition(), 30);
        }
    }
    Frames(240);
    ASSERT_EQ(box.CurrentBoxState(), kyv::BoxState::Done);
    EXPECT_TRUE(Picture("analytics-road-done.png"));

    Relaunch();
    ASSERT_TRUE(Level()->IsCreatedLevel());
    app_.reset();  // the quit writes the last lines

    const std::vector<nlohmann::ordered_json> lines = Lines();
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        if (line.contains("name")) {
            EXPECT_EQ(Keys(line), (std::vector<std::string>{"name", "params", "time"}));
            EXPECT_EQ(line["time"].get<std::string>().rfind("2025-06-03T08:", 0), 0u)
                << "local time of the push";
        }
    }

    // The first run's road: the box of the first theme, then the first game.
    std::vector<std::string> names;
    for (const auto& line : lines) {
        names.push_back(line.contains("name")
                            ? line["name"].get<std::string>()
                            : "property " + line["user_property"].get<std::string>());
    }
    const auto at = [&names](const std::string& name, std::size_t from = 0) {
        for (std::size_t i = from; i < names.size(); ++i) {
            if (names[i] == name) {
                return i;
            }
        }
        return names.size();
    };
    const std::size_t first = at("play_level_first_time");
    ASSERT_LT(first, names.size());
    EXPECT_LT(first, at("property Level"));
    EXPECT_LT(at("property Level"), at("play_level"));
    EXPECT_LT(at("play_level"), at("play_level_1"));
    EXPECT_LT(at("play_level_1"), at("unlocked_collection"))
        << "the board is built after the game starts";

    const auto unlocked = Named(lines, "unlocked_collection");
    ASSERT_FALSE(unlocked.empty());
    const auto& params = unlocked.front()["params"];
    EXPECT_EQ(Keys(params),
              (std::vector<std::string>{
                  "value", "currency", "collection", "gem", "energy", "completed_collection",
                  "burned_gem", "burned_energy", "no_ads", "unlocked_collection", "order_id",
                  "collection_id", "count", "Dx", "Dy", "cumulative_revenue"}));
    EXPECT_EQ(params["collection_id"], theme);
    EXPECT_EQ(params["currency"], "USD");
    EXPECT_EQ(params["count"], 1);
    EXPECT_EQ(params["Dx"], 1);

    // Both runs played level 1: the count goes on after the restart.
    const auto plays = Named(lines, "play_level");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(Keys(plays[0]["params"]),
              (std::vector<std::string>{"value", "currency", "level", "count", "Dx", "Dy",
                                        "cumulative_revenue"}));
    EXPECT_EQ(plays[0]["params"]["level"], 1);
    EXPECT_EQ(plays[0]["params"]["value"], 1.0) << "the level is the service's value";
    EXPECT_EQ(plays[0]["params"]["count"], 1);
    EXPECT_EQ(plays[1]["params"]["count"], 2);
    EXPECT_EQ(Named(lines, "play_level_first_time").size(), 1u) << "level 1 was played before";
    EXPECT_GT(logs.CountStartingWith("AnalyticMockEvent play_level: "), 0);
}

}  // namespace
}  // namespace app
