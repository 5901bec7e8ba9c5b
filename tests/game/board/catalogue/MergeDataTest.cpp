/*
 * Checks a theme's sticker set, first as a plain object and then as something loaded on request.
 * The first tests fill a MergeDataSO by hand and look at its spawn queue, its frequency check and
 * its sticker lookups. The later ones let a LevelDataSO fetch its set through a loader over files
 * in memory, so a test decides whether the file exists at the time of a load. Those requests
 * complete when the dispatcher is drained.
 */
#include "game/board/catalogue/MergeDataSO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/content/ContentLoader.h"
#include "engine/content/IContentSource.h"
#include "engine/core/MainThreadDispatcher.h"
#include "game/board/catalogue/CatalogueReader.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/spawn_orders/StaticSpawnData.h"
#include "tests/game/board/catalogue/CatalogueFixture.h"

namespace kyv::test {
namespace {

// The base fixture supplies the Game flags that steer the spawn queue and the log that the
// frequency check writes to.
class MergeDataTest : public CatalogueFixture {};

// Copies the row into a vector so it compares directly with a queue. The row is read at once, so n
// must be a count that has one, such as 7.
std::vector<int> BuiltIn(int n) {
    auto row = StaticSpawnData::GetSpawnData(n);
    return std::vector<int>(row->begin(), row->end());
}

TEST_F(MergeDataTest, QueueInGameFollowsTheFlagAgainstTheAuthoredQueue) {
    MergeDataSO set;
    set.objectCount = 7;
    const std::vector<int> authored = {1, 2, 3};
    struct Case {
        bool spawnDataV2;
        bool hasAuthored;
        bool expectAuthored;
    };
    // The authored queue is expected in just one case, with the flag off and a queue present. With
    // the flag on, the built-in row wins even over an authored queue.
    for (Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, true, false},
                   Case{true, false, false}}) {
        Pool::Get<Game>()->spawnDataV2 = c.spawnDataV2;
        // An empty vector stands for a set without a queue of its own.
        set.spawnData = c.hasAuthored ? authored : std::vector<int>{};
        EXPECT_EQ(set.SpawnDataInGame(), c.expectAuthored ? authored : BuiltIn(7))
            << c.spawnDataV2 << c.hasAuthored;
    }
    // There is no built-in row for three stickers, so without an authored queue the result is
    // empty.
    set.objectCount = 3;
    set.spawnData.clear();
    EXPECT_TRUE(set.SpawnData().empty());
}

TEST_F(MergeDataTest, ItemFrequenciesReportTheFirstNumberNotSeenEightTimes) {
    MergeDataSO set;
    set.id = "sea";
    set.objectCount = 9;
    EXPECT_TRUE(set.CheckItemFrequencies());
    EXPECT_TRUE(log.Entries().empty());
    // The number 2 occurs eight times and passes. Next in the queue comes 5, seen twice, so the
    // message names 5 and the count 2. The search follows the queue and not the size of the
    // numbers, or 1 with its three entries would be reported.
    set.spawnData = {2, 2, 2, 2, 2, 2, 2, 2, 5, 5, 1, 1, 1};
    EXPECT_FALSE(set.CheckItemFrequencies());
    EXPECT_EQ(log.Messages(eng::LogLevel::Error),
              std::vector<std::string>{"sea_5 is not valid: 2"});
}

TEST_F(MergeDataTest, StickerLookUpsFallBackToTheFirstSticker) {
    MergeDataSO set;
    for (const char* id : {"sea_1", "sea_2"}) {
        auto item = std::make_shared<ItemDataSO>();
        item->id = id;
        // Separate sprites let the avatar checks tell by pointer which sticker was chosen.
        item->defaultSprite = eng::Sprite::Create(eng::Texture::Create(2, 2));
        set.itemDataList.push_back(item);
    }
    EXPECT_EQ(set.SaveGetItemData("sea_2")->id, "sea_2");
    EXPECT_EQ(set.SaveGetItemData("sea_9")->id, "sea_1");
    EXPECT_EQ(set.GetItemData("sea_9"), nullptr);
    set.collectionAvaId = "sea_2";
    EXPECT_EQ(set.GetCollectionAva(), set.itemDataList[1]->defaultSprite);
    set.collectionAvaId = "nope";
    EXPECT_EQ(set.GetCollectionAva(), set.itemDataList[0]->defaultSprite);
    // An empty set has no first sticker to fall back on, so the result is null.
    EXPECT_EQ(MergeDataSO{}.SaveGetItemData("x"), nullptr);
}

// Files held in memory; a test adds or removes them between loads.
class MemorySource : public eng::IContentSource {
  public:
    std::map<std::string, std::string> files;
    bool Contains(const std::string& address) const override { return files.contains(address); }
    // Gives nullopt for an address not in the map, which makes the load fail. The bytes are
    // copied, so later changes to files do not reach data already read.
    std::optional<std::vector<std::uint8_t>> Read(const std::string& address) const override {
        auto it = files.find(address);
        if (it == files.end()) {
            return std::nullopt;
        }
        return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
    }
    std::string Describe() const override { return "memory"; }
};

// Connects one theme to a loader whose source starts out empty. A test that wants the load to
// succeed calls Publish before its request.
class MergeDataLoadTest : public CatalogueFixture {
  protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        loader = std::make_shared<eng::ContentLoader>(dispatcher);
        source = std::make_shared<MemorySource>();
        // The loader and the test share this source, so files added after this line are still
        // found.
        loader->AddSource(source);
        CatalogueReader::RegisterDecoders(*loader, loader);
        theme = Theme("sea", 10, 10);
        theme->mergeReference.address = "themes/sea/MergeData.json";
        // The theme requests its set through this loader, so it has to be given before
        // GetMergeDataAsync is called.
        theme->SetContentLoader(loader);
    }
    void Publish() {
        // The key has to equal the address in mergeReference, or the load finds nothing.
        source->files["themes/sea/MergeData.json"] =
            R"({"id": "sea", "objectCount": 7, "scale": 0.9, "collectionAvaId": "sea_1",
                "stickerPositions": [{"name": "sea_1", "x": 1, "y": 2, "width": 3, "height": 4}]})";
    }

    eng::MainThreadDispatcher dispatcher;
    std::shared_ptr<eng::ContentLoader> loader;
    std::shared_ptr<MemorySource> source;
    std::shared_ptr<LevelDataSO> theme;
};

TEST_F(MergeDataLoadTest, ConcurrentRequestsShareOneLoad) {
    Publish();
    auto first = theme->GetMergeDataAsync();
    auto second = theme->GetMergeDataAsync();
    // Two requests but one started load: the second joined the one under way.
    EXPECT_EQ(loader->StartedLoadCount(), 1);
    EXPECT_FALSE(first.IsDone());
    int completions = 0;
    // Attached before the drain to count how often the shared load completes this handle.
    second.Completed([&](const auto&) { ++completions; });
    dispatcher.Drain();
    ASSERT_TRUE(first.IsDone());
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(theme->LoadedMergeData(), first.Result());
    EXPECT_FLOAT_EQ(first.Result()->scale, 0.9f);
    ASSERT_EQ(first.Result()->stickerPositions.size(), 1u);
    EXPECT_EQ(first.Result()->stickerPositions[0].ToString(), "sea_1 1 2 3 4");
    // Once loaded, a request answers at once and starts nothing.
    auto third = theme->GetMergeDataAsync();
    // No drain is needed here, since the set is already held by the theme.
    EXPECT_TRUE(third.IsDone());
    EXPECT_EQ(third.Result(), first.Result());
    EXPECT_EQ(loader->StartedLoadCount(), 1);
}

TEST_F(MergeDataLoadTest, FailedLoadCompletesWithNothingAndTheNextRequestRetries) {
    // Nothing has been published, so this load has no file to read.
    auto first = theme->GetMergeDataAsync();
    auto waiting = theme->GetMergeDataAsync();
    dispatcher.Drain();
    ASSERT_TRUE(first.IsDone());
    // Failure still completes the handles, with a null result, so callers have to check Result and
    // not just IsDone.
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(waiting.Result(), nullptr);
    EXPECT_EQ(theme->LoadedMergeData(), nullptr);
    EXPECT_EQ(loader->StartedLoadCount(), 1);

    Publish();
    auto retry = theme->GetMergeDataAsync();
    // The count rises to 2 because the failed attempt is not kept as the answer.
    EXPECT_EQ(loader->StartedLoadCount(), 2);
    dispatcher.Drain();
    ASSERT_NE(retry.Result(), nullptr);
    EXPECT_EQ(retry.Result()->id, "sea");
}

}  // namespace
}  // namespace kyv::test
