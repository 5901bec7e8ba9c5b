#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv::test {

// A catalogue of themes "t0", "t1", … with orders 10, 20, … (order set 2 reversed after the
// first), a fresh player and fresh flags in the Pool, and a set of themes that have a box.
class CatalogueFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Pool::Set(std::make_shared<PlayerSecret>());
        Pool::Set(std::make_shared<Game>());
        config.SetHasThemeBox(
            [this](const LevelDataSO& theme) { return boxed.contains(theme.id); });
    }
    void TearDown() override { Pool::ClearAll(); }

    static std::shared_ptr<LevelDataSO> Theme(const std::string& id, int order, int orderV2) {
        auto theme = std::make_shared<LevelDataSO>();
        theme->id = id;
        theme->order = order;
        theme->orderV2 = orderV2;
        return theme;
    }
    // `count` built-in themes, live list built from order set 1.
    void Build(int count) {
        for (int i = 0; i < count; ++i) {
            config.orderedThemeList.push_back(
                Theme("t" + std::to_string(i), (i + 1) * 10, i == 0 ? 10 : (count - i + 1) * 10));
        }
        config.orderedThemeListV2 = config.orderedThemeList;
        std::sort(config.orderedThemeListV2.begin(), config.orderedThemeListV2.end(),
                  [](const auto& a, const auto& b) { return a->orderV2 < b->orderV2; });
        config.InitRuntimeList(false);
    }
    std::vector<std::string> Ids(const std::vector<CollectionConfig::ThemePtr>& themes) const {
        std::vector<std::string> ids;
        for (const auto& theme : themes) {
            ids.push_back(theme ? theme->id : "<none>");
        }
        return ids;
    }
    std::vector<std::string> LiveIds() const { return Ids(config.runtimeThemeList); }
    PlayerSecret& player() { return *Pool::Get<PlayerSecret>(); }
    void Decorate(const std::string& id) {
        player().SetCollectionState(id, CollectionState::Decorated);
    }

    eng::LogCapture log;
    CollectionConfig config;
    std::set<std::string> boxed;
};

}  // namespace kyv::test
