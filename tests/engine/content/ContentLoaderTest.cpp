#include "engine/content/ContentLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/FolderContentSource.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class ContentLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("mj_content_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "pics");
        loader.AddSource(std::make_shared<FolderContentSource>(root));
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& address, const std::string& text) {
        fs::create_directories((root / address).parent_path());
        std::ofstream(root / address, std::ios::binary) << text;
    }

    LogCapture log;
    fs::path root;
    MainThreadDispatcher dispatcher;
    ContentLoader loader{dispatcher};
};

TEST_F(ContentLoaderTest, LoadFinishesOnTheNextDrainAndIsHeldUntilEveryHandleIsReleased) {
    Write("notes/a.json", "{\"a\": 1}");
    auto first = loader.LoadAssetAsync<TextAsset>("notes/a.json");
    auto second = loader.LoadAssetAsync<TextAsset>("notes/a.json");
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(first.PercentComplete(), 0.0f);
    EXPECT_EQ(first.Status(), AsyncOperationStatus::None);
    bool called = false;
    first.Completed([&](const AsyncOperationHandle<TextAsset>& h) { called = h.IsDone(); });
    dispatcher.Drain();
    EXPECT_TRUE(called);
    EXPECT_EQ(first.PercentComplete(), 1.0f);
    ASSERT_EQ(first.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(first.Result()->text, "{\"a\": 1}");
    EXPECT_EQ(first.Result(), second.Result());

    loader.Release(first);
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(loader.IsLoaded("notes/a.json"));
    loader.Release(second);
    EXPECT_FALSE(loader.IsLoaded("notes/a.json"));
    loader.Release(second);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Content: release of an invalid handle"));
}

TEST_F(ContentLoaderTest, MissingUnreadableAndEscapingAddressesFail) {
    Write("pics/broken.png", "not a picture");
    struct Case {
        std::string address;
        std::string error;
    };
    for (const Case& c : {Case{"pics/none.png", "no content at pics/none.png"},
                          Case{"pics/broken.png", "not a picture: pics/broken.png"},
                          Case{"../outside.json", "invalid address: ../outside.json"},
                          Case{"/etc/hostname", "invalid address: /etc/hostname"}}) {
        auto handle = loader.LoadAssetAsync<Sprite>(c.address);
        dispatcher.Drain();
        EXPECT_TRUE(handle.IsDone()) << c.address;
        EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed) << c.address;
        EXPECT_EQ(handle.Result(), nullptr) << c.address;
        EXPECT_EQ(handle.OperationException(), c.error);
    }
    EXPECT_EQ(loader.LoadedCount(), 0);
    EXPECT_FALSE(IsSafeContentAddress("a/../../b"));
    EXPECT_FALSE(IsSafeContentAddress(""));
    EXPECT_TRUE(IsSafeContentAddress("themes/sea/MergeData.json"));
}

TEST_F(ContentLoaderTest, SpriteTakesItsSettingsAndPhysicsShapeFromItsSidecar) {
    auto texture = Texture::Create(40, 20);
    ASSERT_TRUE(texture->SavePng(root / "pics/piece.png"));
    Write("pics/piece.sprite.json",
          R"({"pixelsPerUnit": 20, "pivot": [0.5, 0.5],
              "physicsShape": [[[-1, -0.5], [1, -0.5], [0, 0.5]]]})");
    ASSERT_TRUE(texture->SavePng(root / "pics/plain.png"));

    auto piece = loader.LoadAssetAsync<Sprite>("pics/piece.png");
    auto plain = loader.LoadAssetAsync<Sprite>("pics/plain.png");
    dispatcher.Drain();
    ASSERT_NE(piece.Result(), nullptr);
    EXPECT_FLOAT_EQ(piece.Result()->size().x, 2.0f);
    ASSERT_EQ(piece.Result()->PhysicsShapeCount(), 1);
    std::vector<Vec2> shape;
    EXPECT_EQ(piece.Result()->GetPhysicsShape(0, shape), 3);
    EXPECT_FLOAT_EQ(shape[2].y, 0.5f);
    // Without a sidecar: 100 pixels per unit and no outline.
    ASSERT_NE(plain.Result(), nullptr);
    EXPECT_FLOAT_EQ(plain.Result()->size().x, 0.4f);
    EXPECT_EQ(plain.Result()->PhysicsShapeCount(), 0);
}

// A batch gives, address by address, what loading each sprite alone gives: the same
// pixels and settings in order, an empty entry where one fails, and the first failure.
TEST_F(ContentLoaderTest, SpritesLoadedTogetherMatchSpritesLoadedOneByOne) {
    std::vector<std::string> addresses;
    for (int i = 0; i < 24; ++i) {
        auto texture = Texture::Create(3 + i, 2 + i % 5);
        texture->SetPixel(i % 3, 1, {static_cast<std::uint8_t>(10 * i), 200, 30, 128});
        const std::string address = "pics/p" + std::to_string(i) + ".png";
        ASSERT_TRUE(texture->SavePng(root / address));
        addresses.push_back(address);
    }
    Write("pics/p5.sprite.json", R"({"pixelsPerUnit": 4})");
    Write("pics/broken.png", "not a picture");
    addresses.insert(addresses.begin() + 7, "pics/none.png");
    addresses.insert(addresses.begin() + 9, "pics/broken.png");
    addresses.push_back("../outside.png");

    std::string error;
    const std::vector<std::shared_ptr<Sprite>> batch = loader.LoadSpritesNow(addresses, error);
    EXPECT_EQ(error, "no content at pics/none.png");
    ASSERT_EQ(batch.size(), addresses.size());
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        std::string why;
        const std::shared_ptr<Sprite> alone = loader.LoadNow<Sprite>(addresses[i], why);
        ASSERT_EQ(batch[i] == nullptr, alone == nullptr) << addresses[i];
        if (alone == nullptr) {
            continue;
        }
        EXPECT_EQ(batch[i]->name(), addresses[i]);
        EXPECT_EQ(batch[i]->pixelsPerUnit(), alone->pixelsPerUnit()) << addresses[i];
        EXPECT_EQ(batch[i]->texture()->pixels(), alone->texture()->pixels()) << addresses[i];
    }
    EXPECT_FLOAT_EQ(batch[5]->pixelsPerUnit(), 4.0f);
    EXPECT_EQ(loader.LoadedCount(), 0);  // outside the cache, like LoadNow
}

TEST_F(ContentLoaderTest, LaterSourcesServeWhatEarlierOnesLack) {
    fs::path second = root / "second";
    fs::create_directories(second);
    std::ofstream(second / "only.json") << "second";
    Write("both.json", "first");
    std::ofstream(second / "both.json") << "second";
    loader.AddSource(std::make_shared<FolderContentSource>(second));
    auto only = loader.LoadAssetAsync<TextAsset>("only.json");
    auto both = loader.LoadAssetAsync<TextAsset>("both.json");
    dispatcher.Drain();
    EXPECT_EQ(only.Result()->text, "second");
    EXPECT_EQ(both.Result()->text, "first");
}

TEST_F(ContentLoaderTest, LoadReleasedBeforeItRanFails) {
    Write("a.json", "{}");
    auto handle = loader.LoadAssetAsync<TextAsset>("a.json");
    loader.Release(handle);
    dispatcher.Drain();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(loader.LoadedCount(), 0);
}

}  // namespace
}  // namespace eng
